import QtQuick
import Korvel

// Stands in for the message bubble until the message views' issue lands: the author header of
// a group and the reply quote as plain text, the text through the message markdown view
// (`formattedContent`, the body after the formatting pre-pass) and the attachments; hovering
// shows the reply, edit and delete actions it was given.
// It keeps every input the real bubble takes, so the wiring can be checked now.
// Lists build it for every row they scroll past, so what few rows show (the author header, the
// reply quote, the edited mark, attachments, the hover actions) is made only where it shows, and
// the body is painted until the pointer comes over the row.
Rectangle {
    id: root

    property var message
    property string messageId: ""
    property string authorName: ""
    property string content: ""
    // The body after the formatting pre-pass; the content as written when none was given.
    property string formattedContent: content
    property var createdAt
    property bool isEdited: false
    // Attachment records; none (null) or empty shows no cards.
    property var attachments: null
    property bool isOwn: false
    property bool isGroupHead: true
    property bool authorOwnsAcademy: false
    property var authorMember: null
    property var badgeRoles: []
    property var author: null
    property var currentUser: null
    property var repliedMessage: null
    property bool isHighlighted: false
    property var members: []
    property var channels: []
    property var events: []
    // Callbacks; an absent one hides its action. The reply, edit and delete actions get the
    // message, the reply quote's the message's reply id, so one function can serve every row.
    property var editAction: null
    property var deleteAction: null
    property var replyAction: null
    property var reactionAction: null
    property var replyQuoteAction: null
    property var authorAction: null
    property var academyLinkAction: null
    property var mentionAction: null
    property var channelMentionAction: null
    property var messageLinkAction: null
    property var postLinkAction: null
    property var callBackAction: null

    readonly property bool hovered: hover.hovered

    objectName: "messageBubble"
    implicitWidth: 400
    implicitHeight: column.implicitHeight + (isGroupHead ? 14 : 4)
    color: isHighlighted ? Theme.colors.highlightBg : hovered ? Theme.colors.rowHoverBg : "transparent"
    Behavior on color { ColorAnimation { duration: Theme.motion.duration(150) } }

    HoverHandler { id: hover }

    Column {
        id: column
        x: 16
        y: root.isGroupHead ? 10 : 2
        width: root.width - 32
        spacing: 3

        // The author header only heads a group: made for the rows that show it.
        Loader {
            active: root.isGroupHead
            visible: active
            sourceComponent: Row {
                spacing: 8
                Text {
                    id: authorText
                    objectName: "bubbleAuthor"
                    textFormat: Text.PlainText
                    text: root.authorName !== "" ? root.authorName : L10n.t.someone
                    color: root.isOwn ? Theme.colors.primary : Theme.colors.textPrimary
                    font: KitFont.of(14, 700)
                }
                Text {
                    anchors.baseline: authorText.baseline
                    textFormat: Text.PlainText
                    text: root.createdAt ? root.createdAt.toLocaleTimeString(Qt.locale(L10n.language), Locale.ShortFormat) : ""
                    color: Theme.colors.textMuted
                    font: KitFont.of(11.5, 400)
                }
            }
        }
        Loader {
            active: root.repliedMessage !== null && root.repliedMessage !== undefined
            visible: active
            width: parent.width
            sourceComponent: Text {
                objectName: "bubbleReplyQuote"
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: root.repliedMessage ? "↪ " + (root.repliedMessage.authorName || L10n.t.someone) + ": " + root.repliedMessage.content : ""
                color: Theme.colors.textSecondary
                font: KitFont.of(12.5, 400)
                TapHandler {
                    onTapped: if (typeof root.replyQuoteAction === "function")
                                  root.replyQuoteAction(root.message ? root.message.replyToId : "")
                }
            }
        }
        // The body is painted until the pointer comes over the row; the markdown views it swaps
        // in select within one text block at a time. `text` is the body as written.
        Item {
            objectName: "bubbleText"
            readonly property string text: root.content
            visible: text !== ""
            width: parent.width
            height: markdown.height + (editedMark.item ? editedMark.height + 2 : 0)
            MessageBody {
                id: markdown
                objectName: "bubbleMarkdown"
                width: parent.width
                content: root.formattedContent
                hovered: root.hovered
            }
            Loader {
                id: editedMark
                y: markdown.height + 2
                active: root.isEdited
                sourceComponent: Text {
                    objectName: "bubbleEditedMark"
                    textFormat: Text.PlainText
                    text: L10n.t.messageEditedMark
                    color: Theme.colors.textMuted
                    font: KitFont.of(11.5, 400)
                }
            }
        }
        Loader {
            active: root.attachments ? root.attachments.length > 0 : false
            visible: active
            width: parent.width
            sourceComponent: Flow {
                spacing: 6
                Repeater {
                    model: root.attachments
                    UniversalAttachmentCard { required property var modelData; record: modelData }
                }
            }
        }
    }

    Loader {
        objectName: "bubbleActions"
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.top: parent.top
        anchors.topMargin: 2
        active: root.hovered
        visible: active
        sourceComponent: Row {
            spacing: 2
            AppIconButton {
                objectName: "replyButton"
                visible: typeof root.replyAction === "function"
                icon: AppIcons.fromCodePoint(0xE024)
                tooltip: L10n.t.replyAction
                onPressed: root.replyAction(root.message)
            }
            AppIconButton {
                objectName: "editButton"
                visible: typeof root.editAction === "function"
                icon: AppIcons.fromCodePoint(0xE3B4)
                tooltip: L10n.t.editMessageAction
                onPressed: root.editAction(root.message)
            }
            AppIconButton {
                objectName: "deleteButton"
                visible: typeof root.deleteAction === "function"
                isDestructive: true
                icon: AppIcons.fromCodePoint(0xE4A6)
                tooltip: L10n.t.deleteMessageAction
                onPressed: root.deleteAction(root.message)
            }
        }
    }
}
