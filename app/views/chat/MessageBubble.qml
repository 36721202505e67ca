import QtQuick
import Korvel

// One message of a chat list: for a group's head the avatar, name and time, then the reply
// quote, the body (painted markup, big emoji, a sticker or a call line) and the attachments.
// What to show is decided by MessageBubbleController; this file only draws.
// Lists build it for every row they scroll past, so what few rows show (avatar, header, quote,
// accent bar, big emoji, sticker, attachments, the hover actions) is made only where it shows,
// and the body is painted until the pointer comes over the row.
HoverFloatingActionsHost {
    id: root

    property var message
    property string messageId: ""
    // The list's name for the author; the bubble's own choice (member nickname, user) wins.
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
    // The signed-in user's id as text.
    property string currentUserId: ""
    // The answered message (a Message or a map with its author name and content), when loaded.
    property var repliedMessage: null
    property bool isHighlighted: false
    property bool mobile: false
    // Phone windows that are not short take the action sheet in place of the menu.
    property bool sheetActions: false
    // The names the mention test reads (the reader's nickname, the academy's groups).
    property var markupContext: null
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
    // A link tapped in the body: the list's one dispatcher.
    property var linkTapAction: null
    // The conversation's partner, whom a call record's call back calls; empty in channels.
    property string callPartnerId: ""

    // Deleting asks first; the dialog keeps the focus off its destructive button.
    function askDelete() {
        if (typeof root.deleteAction !== "function")
            return
        AppDialog.confirm(root, L10n.t.deleteMessageAction, L10n.t.deleteMessageQuestion, L10n.t.deleteConfirmAction,
                          {isDestructive: true}, (result, dismissed) => {
                              if (!dismissed && result === true && typeof root.deleteAction === "function")
                                  root.deleteAction(root.message)
                          })
    }
    // Others' messages can be reported; the report names no reporter.
    function report() {
        if (!root.isOwn)
            MessageSheetsStandIn.showReport(root, root.message)
    }

    // Toggles the reader's reaction: removes it when given, else adds it.
    function react(emoji) {
        if (typeof root.reactionAction === "function")
            root.reactionAction(root.message, emoji, !ctl.hasReaction(emoji))
    }
    // The picker may both report the choice and close with it: it is applied once.
    function showInlineEmojiPicker(anchor) {
        let applied = false
        const apply = function(emoji) {
            if (applied || !emoji)
                return
            applied = true
            root.react(emoji)
        }
        ReactionEmojiPicker.show(anchor, { onEmojiSelected: apply }, apply)
    }
    function openReactionDetails(emoji) {
        ReactionDetailsSheet.show(root, {
            message: root.message,
            members: root.members,
            currentUser: root.currentUser,
            currentUserId: root.currentUserId,
            initialEmoji: emoji,
            onToggleReaction: (chosen, add) => {
                if (typeof root.reactionAction === "function")
                    root.reactionAction(root.message, chosen, add)
            }
        }, null)
    }
    readonly property alias controller: ctl
    readonly property string shownAuthorName: ctl.authorName !== "Unknown" || authorName === "" ? ctl.authorName : authorName

    // The message's actions at a point of the window, or at the bubble's centre for a long
    // press (no point); phones take the action sheet.
    function showContextMenu(scenePoint) {
        if (root.sheetActions || root.width <= 0 || root.height <= 0) {
            showActionSheet()
            return
        }
        const at = scenePoint ? scenePoint : root.mapToItem(null, root.width / 2, root.height / 2)
        const entries = ctl.menuEntries(typeof root.replyAction === "function", typeof root.editAction === "function",
                                        typeof root.deleteAction === "function", false)
        for (const entry of entries) {
            if (entry.value === "quick_reactions")
                entry.component = quickReactionsComponent
        }
        AppContextMenu.show(root, entries, {globalPosition: at}, (value) => root.handleMenuChoice(value))
    }
    function showActionSheet() {
        const entries = ctl.menuEntries(typeof root.replyAction === "function", typeof root.editAction === "function",
                                        typeof root.deleteAction === "function", true)
        AppBottomSheet.show(root, actionSheetComponent, {properties: {entries: entries}},
                            (value, dismissed) => { if (!dismissed) root.handleMenuChoice(value) })
    }
    function handleMenuChoice(value) {
        if (value === undefined || value === null || !root.visible)
            return
        const text = String(value)
        if (text.startsWith("react:")) {
            root.react(text.slice(6))
            return
        }
        switch (text) {
        case "reply": if (typeof root.replyAction === "function") root.replyAction(root.message); break
        case "edit": if (typeof root.editAction === "function") root.editAction(root.message); break
        case "delete": root.askDelete(); break
        case "copy_text": ctl.copyText(root); break
        case "copy_attachments": ctl.copyAttachments(root); break
        case "copy_link": ctl.copyLink(root); break
        case "copy_id": ctl.copyId(root); break
        case "profile": if (typeof root.authorAction === "function" && ctl.author) root.authorAction(ctl.author); break
        case "view_reactions": root.openReactionDetails(""); break
        case "report": root.report(); break
        case "select_text": root.showSelectTextSheet(); break
        case "pick_reaction": root.showInlineEmojiPicker(root); break
        }
    }
    function showSelectTextSheet() {
        if (root.content.trim() === "")
            return
        AppBottomSheet.show(root, selectTextComponent, {properties: {text: root.content}},
                            (value, dismissed) => { if (!dismissed && value === "copy_all" && root.visible) ctl.copyText(root) })
    }

    // How far a swipe to reply has moved the message left.
    readonly property real swipeOffset: swipe.item ? swipe.item.offset : 0

    objectName: "messageBubble"
    implicitWidth: 400
    implicitHeight: column.y + column.implicitHeight + 2
    itemKey: root.messageId
    clip: root.swipeOffset > 0
    barEnabled: !root.mobile
    bar: Component {
        MessageActionsBar {
            controller: ctl
            isOwnMessage: root.isOwn
            editAction: typeof root.editAction === "function" ? function() { root.editAction(root.message) } : null
            deleteAction: typeof root.deleteAction === "function" ? root.askDelete : null
            replyAction: typeof root.replyAction === "function" ? function() { root.replyAction(root.message) } : null
            reportAction: root.isOwn ? null : root.report
            copyLinkAction: function() { ctl.copyLink(root) }
            reactAction: function(emoji, add) { if (typeof root.reactionAction === "function") root.reactionAction(root.message, emoji, add) }
            lockAction: function(open) { root.setLock(open) }
        }
    }

    Rectangle {
        objectName: "bubbleBackground"
        anchors.fill: parent
        radius: 12
        color: ctl.accent === "jump" ? Theme.colors.highlightBg
             : ctl.accent === "mention" ? Theme.colors.mentionBg
             : root.hovered ? Theme.colors.rowHoverBg : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.motion.duration(150) } }
    }
    // A right click opens the actions at the pointer; a long press at the bubble's centre.
    // The reaction chips answer both gestures themselves.
    TapHandler {
        id: menuTap
        function overReactions(position) {
            return reactions.item !== null && reactions.contains(reactions.mapFromItem(root, position.x, position.y))
        }
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        gesturePolicy: TapHandler.DragThreshold
        onTapped: (point, button) => {
            if (button === Qt.RightButton && !overReactions(point.position))
                root.showContextMenu(point.scenePosition)
        }
        onLongPressed: if (!overReactions(menuTap.point.position)) root.showContextMenu(null)
    }

    MessageBubbleController {
        id: ctl
        message: root.message
        markupContext: root.markupContext
        currentUser: root.currentUser
        currentUserId: root.currentUserId
        authorMember: root.authorMember
        authorUser: root.author
        replyToMessage: root.repliedMessage
        isOwn: root.isOwn
        isHighlighted: root.isHighlighted
        mobile: root.mobile
    }

    // The accent bar of a jump target or a message that mentions the reader.
    Loader {
        active: ctl.accent !== ""
        x: 4
        y: 2
        height: root.height - 4
        sourceComponent: Rectangle {
            objectName: "bubbleAccentBar"
            width: 3.5
            height: parent ? parent.height : 0
            radius: 1.75
            color: ctl.accent === "jump" ? Theme.colors.primary : Theme.colors.warning
        }
    }

    // Phones answer with a leftward drag in place of the hover bar.
    Loader {
        id: swipe
        anchors.fill: parent
        active: root.mobile && typeof root.replyAction === "function"
        sourceComponent: SwipeToReplyWrapper {
            replyAction: function() { root.replyAction(root.message) }
        }
    }

    // The avatar column of a group's head.
    Loader {
        active: root.isGroupHead && ctl.author !== undefined
        x: (ctl.accent !== "" ? 15 : 12) - root.swipeOffset
        y: column.y + (quote.item ? quote.height : 0)
        sourceComponent: UserAvatar {
            objectName: "bubbleAvatar"
            user: ctl.author
            size: 40
            TapHandler {
                onTapped: if (typeof root.authorAction === "function") root.authorAction(ctl.author)
            }
        }
    }

    Column {
        id: column
        x: (ctl.accent !== "" ? 15 : 12) + 40 + 12 - root.swipeOffset
        y: root.isGroupHead ? 10 : 2
        width: root.width - (ctl.accent !== "" ? 15 : 12) - 40 - 12 - 14
        spacing: 3

        // The quote of the answered message, or a placeholder while it is not loaded.
        Loader {
            id: quote
            active: ctl.replyQuote !== "none"
            visible: active
            width: parent.width
            sourceComponent: Rectangle {
                readonly property bool placeholder: ctl.replyQuote === "placeholder"
                readonly property string name: ctl.replyAuthorName !== "" ? ctl.replyAuthorName : L10n.t.someone
                // The quote as one line, for readouts.
                readonly property string text: placeholder ? L10n.t.replyingToMessage : name + ": " + ctl.replyPreview
                readonly property bool tappable: typeof root.replyQuoteAction === "function"
                objectName: "bubbleReplyQuote"
                width: parent ? parent.width : 0
                height: quoteRow.implicitHeight + 10
                radius: 12
                color: quoteHover.hovered && tappable && !root.mobile ? Theme.colors.rowHoverBg : Theme.colors.quoteBg
                Rectangle {
                    width: 3
                    height: parent.height
                    radius: 1.5
                    color: parent.placeholder ? Theme.colors.textMuted : Theme.colors.primary
                }
                Row {
                    id: quoteRow
                    x: 11
                    y: 5
                    width: parent.width - 18
                    spacing: 6
                    AppIcon {
                        icon: AppIcons.fromCodePoint(0xE024)
                        size: 14
                        color: Theme.colors.textSecondary
                    }
                    Text {
                        visible: !parent.parent.placeholder
                        width: Math.min(implicitWidth, root.mobile ? 110 : 140)
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: parent.parent.name
                        color: Theme.colors.textPrimary
                        font: KitFont.of(12, 600)
                    }
                    AppIcon {
                        visible: ctl.replyIcon !== ""
                        icon: AppIcons.fromCodePoint(ctl.replyIcon === "image" ? 0xE2CA : 0xE230)
                        size: 14
                        color: Theme.colors.textSecondary
                    }
                    Text {
                        width: Math.max(0, quoteRow.width - x)
                        elide: Text.ElideRight
                        maximumLineCount: parent.parent.placeholder ? 2 : 1
                        wrapMode: parent.parent.placeholder ? Text.Wrap : Text.NoWrap
                        textFormat: Text.PlainText
                        text: parent.parent.placeholder ? L10n.t.replyingToMessage : ctl.replyPreview
                        font.italic: parent.parent.placeholder || ctl.replyItalic
                        font.pixelSize: 12
                        color: Theme.colors.textSecondary
                    }
                }
                HoverHandler {
                    id: quoteHover
                    cursorShape: parent.tappable && !root.mobile ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
                TapHandler {
                    enabled: parent.tappable
                    onTapped: root.replyQuoteAction(root.message ? root.message.replyToId : "")
                }
            }
        }
        // The name row, time and edited mark head a group only.
        Loader {
            active: root.isGroupHead
            visible: active
            width: parent.width
            sourceComponent: Row {
                spacing: 8
                AccentNameText {
                    id: authorText
                    objectName: "bubbleAuthor"
                    name: root.shownAuthorName
                    user: ctl.author
                    font: KitFont.of(root.mobile ? 15 : 14, 600)
                    TapHandler {
                        onTapped: if (typeof root.authorAction === "function") root.authorAction(ctl.author)
                    }
                }
                UserAcademyOwnerBadge {
                    visible: root.authorOwnsAcademy
                    anchors.verticalCenter: authorText.verticalCenter
                }
                Text {
                    anchors.verticalCenter: authorText.verticalCenter
                    textFormat: Text.PlainText
                    text: root.createdAt ? ctl.timestampText(root.createdAt) : ""
                    color: Theme.colors.textMuted
                    font: KitFont.of(root.mobile ? 12 : 11.5, 400)
                }
                Text {
                    objectName: "bubbleEditedMark"
                    visible: root.isEdited
                    anchors.verticalCenter: authorText.verticalCenter
                    textFormat: Text.PlainText
                    text: L10n.t.messageEditedMark
                    color: Theme.colors.textMuted
                    font.italic: true
                    font.pixelSize: 11
                }
            }
        }
        // Markup and plain bodies are painted until the pointer comes over the row; the markdown
        // views it swaps in select within one text block at a time. `text` is the body as written.
        Item {
            objectName: "bubbleText"
            readonly property string text: root.content
            visible: ctl.bodyKind === "plain" || ctl.bodyKind === "markdown"
            width: parent.width
            height: visible ? markdown.height : 0
            MessageBody {
                id: markdown
                objectName: "bubbleMarkdown"
                width: parent.width
                content: parent.visible ? root.formattedContent : ""
                mobile: root.mobile
                hovered: root.hovered
                onLinkTapped: (target) => {
                    if (typeof root.linkTapAction === "function")
                        root.linkTapAction(target)
                }
            }
        }
        Loader {
            active: ctl.bodyKind === "bigEmoji" || ctl.bodyKind === "sticker" || ctl.bodyKind === "call"
            visible: active
            width: parent.width
            sourceComponent: ctl.bodyKind === "bigEmoji" ? bigEmojiComponent
                           : ctl.bodyKind === "sticker" ? stickerComponent : callComponent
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
        // Kept once shown, so that the last reaction's removal shrinks it away.
        Loader {
            id: reactions
            active: ctl.showsReactions
            visible: active
            width: parent.width
            height: item ? item.implicitHeight + 4 : 0
            clip: true
            Behavior on height { NumberAnimation { duration: Theme.motion.duration(250); easing.type: Easing.OutCubic } }
            sourceComponent: Item {
                implicitHeight: ctl.reactionChips.length > 0 ? row.implicitHeight : 0
                MessageReactionsRow {
                    id: row
                    y: 4
                    width: parent.width
                    visible: ctl.reactionChips.length > 0
                    controller: ctl
                    mobile: root.mobile
                    onReact: (emoji) => root.react(emoji)
                    onOpenDetails: (emoji) => root.openReactionDetails(emoji)
                    onAddReaction: (anchor) => root.showInlineEmojiPicker(anchor)
                }
            }
        }
    }

    Component {
        id: bigEmojiComponent
        Flow {
            objectName: "bubbleBigEmoji"
            spacing: 8
            Repeater {
                model: ctl.bigEmoji
                AppEmoji {
                    required property string modelData
                    emoji: modelData
                    size: ctl.bigEmojiSize
                    mobile: root.mobile
                }
            }
        }
    }
    Component {
        id: stickerComponent
        MessageSticker {
            objectName: "bubbleSticker"
            content: root.content
            mobile: root.mobile
        }
    }
    // The card keeps its own width; the loader spans the bubble.
    Component {
        id: callComponent
        Item {
            implicitHeight: callCard.implicitHeight
            CallRecordCard {
                id: callCard
                objectName: "bubbleCallRecord"
                width: implicitWidth
                content: root.content
                isOwn: root.isOwn
                partnerId: root.callPartnerId
                callBackAction: root.callBackAction
            }
        }
    }

    Component {
        id: quickReactionsComponent
        MessageQuickReactions {
            controller: ctl
            onChosen: (emoji) => root.react(emoji)
        }
    }
    Component {
        id: actionSheetComponent
        MessageActionSheet {
            controller: ctl
        }
    }
    Component {
        id: selectTextComponent
        MessageSelectTextSheet {}
    }
}
