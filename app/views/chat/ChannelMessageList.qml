import QtQuick
import Korvel

// The selected channel's messages, newest at the bottom: a bottom-to-top list over the channel's
// message model, grouped under author headers with a divider at each local day. The main
// window's controller follows the list: it is attached while the list exists and reads and sets
// its scroll position (arrivals, paging, the jump pill, jumps). A new channel makes a new list.
// Rows are built and dropped by the thousand when the list is flung, so each row holds only its
// bubble: what every row would compute alike is computed here once, the actions are this
// list's own functions (no closures per row), and the divider and editor are made only for the
// rows that show them.
Item {
    id: root

    property var controller: null
    // The pane's view of the stores (ChannelPaneState or a stand-in with the same names).
    property var paneState: null
    // The names message bodies resolve markup with (a ChannelMarkupContext); none leaves the text as written.
    property var markupContext: null
    property string channelId: ""
    property bool canSend: paneState ? paneState.canSend : false
    property MessageListModel messageModel: controller && controller.messageProvider && channelId !== ""
                               ? controller.messageProvider.modelFor(channelId) : null
    readonly property alias listView: list

    // Ids are canonical decimal text; an empty one matches nothing.
    readonly property string selfId: paneState ? idText(paneState.selfId) : ""
    readonly property string academyOwnerId: paneState ? idText(paneState.academyOwnerId) : ""
    readonly property bool canManageMessages: paneState ? paneState.canManageMessages === true : false
    readonly property string highlightedId: controller ? idText(controller.highlightedMessageId) : ""
    readonly property string editingId: controller && controller.editingMessage ? idText(controller.editingMessage.id) : ""
    // Phones get the action sheet and swipe to reply in place of the hover bar.
    readonly property bool mobile: ResponsiveContext.isMobile
    readonly property bool sheetActions: ResponsiveContext.shouldUseBottomSheet
    readonly property var currentUser: controller && controller.authProvider ? controller.authProvider.currentUser : null

    function idText(id) {
        return id === undefined || id === null ? "" : String(id)
    }
    function call(name) {
        const args = Array.prototype.slice.call(arguments, 1)
        if (root.controller && typeof root.controller[name] === "function")
            return root.controller[name].apply(root.controller, args)
        return undefined
    }
    // The bubbles' actions; each gets the row's message (the reply quote its reply id).
    function startEdit(message) { call("startEdit", message) }
    function deleteMessage(message) { call("deleteMessage", message) }
    function startReply(message) { call("startReply", message) }
    function jumpToMessage(messageId) { call("jumpToMessage", messageId) }
    function jumpToMessageInChannel(channelId, messageId) { call("jumpToMessageInChannel", channelId, messageId) }
    // A link tapped in a message body: the window's one dispatcher, over this list.
    function handleLinkTap(target) { call("handleLinkTap", target, root) }
    function react(message, emoji, add) { call("reactToMessage", message, emoji, add) }

    objectName: "channelMessageList"

    // Made inside a row's loader, whose `rowItem` is the row.
    Component {
        id: dividerComponent
        ChatDateDivider { time: parent ? parent.rowItem.createdAt : undefined }
    }
    Component {
        id: editingComponent
        EditingBubble {
            readonly property Item row: parent ? parent.rowItem : null
            message: row ? row.message : undefined
            groupHeadFlag: row ? row.groupStart : true
            authorName: row ? row.authorName : ""
            initialText: root.controller && root.controller.editText !== undefined && root.controller.editText !== ""
                         ? root.controller.editText : row ? row.content : ""
            author: row && row.message && row.isOwn ? root.currentUser : null
            mobile: root.mobile
            saving: root.controller ? root.controller.isSavingEdit === true : false
            saveAction: function(text) { root.call("saveEdit", text) }
            cancelAction: function() { root.call("cancelEdit") }
        }
    }

    ListView {
        id: list
        objectName: "channelMessageListView"
        anchors.fill: parent
        clip: true
        verticalLayoutDirection: ListView.BottomToTop
        cacheBuffer: 900
        bottomMargin: root.canSend ? 8 : 12
        boundsBehavior: Flickable.StopAtBounds
        model: MessageGroupingProxy { messages: root.messageModel }

        Component.onCompleted: root.call("attachMessageScrollController", list, root.channelId)
        Component.onDestruction: root.call("detachMessageScrollController", list)

        // The divider above the bubble, or above the editor while the message is edited.
        delegate: Item {
            id: row

            required property string messageId
            required property string authorId
            required property string authorName
            required property string content
            required property var createdAt
            required property bool isEdited
            required property string replyToId
            required property var message
            required property bool groupStart
            required property bool showsDateDivider

            readonly property bool isOwn: root.selfId !== "" && authorId === root.selfId
            readonly property bool isEditing: root.editingId !== "" && messageId === root.editingId

            objectName: "messageRow_" + messageId
            width: ListView.view.width
            height: divider.height + (editor.item ? editor.height : bubble.height)

            Loader {
                id: divider
                readonly property Item rowItem: row
                width: row.width
                active: row.showsDateDivider
                sourceComponent: dividerComponent
            }
            MessageBubble {
                id: bubble
                y: divider.height
                width: row.width
                visible: !editor.item
                message: row.message
                messageId: row.messageId
                authorName: row.authorName
                content: row.content
                formattedContent: {
                    if (!root.markupContext)
                        return row.content
                    root.markupContext.revision
                    return root.markupContext.formatted(row.messageId, row.content)
                }
                createdAt: row.createdAt
                isEdited: row.isEdited
                attachments: row.message && row.message.hasAttachments ? row.message.attachments : null
                isOwn: row.isOwn
                isGroupHead: row.groupStart
                authorOwnsAcademy: root.academyOwnerId !== "" && row.authorId === root.academyOwnerId
                currentUser: root.currentUser
                currentUserId: root.selfId
                markupContext: root.markupContext
                repliedMessage: row.replyToId !== "" && root.paneState ? (root.paneState.repliedMessageFor(row.messageId) || null) : null
                isHighlighted: root.highlightedId !== "" && row.messageId === root.highlightedId
                editAction: row.isOwn && root.canSend ? root.startEdit : null
                deleteAction: row.isOwn || root.canManageMessages ? root.deleteMessage : null
                replyAction: root.canSend ? root.startReply : null
                replyQuoteAction: row.replyToId !== "" ? root.jumpToMessage : null
                messageLinkAction: root.jumpToMessageInChannel
                reactionAction: root.react
                linkTapAction: root.handleLinkTap
                mobile: root.mobile
                sheetActions: root.sheetActions
            }
            Loader {
                id: editor
                readonly property Item rowItem: row
                y: divider.height
                width: row.width
                active: row.isEditing
                sourceComponent: editingComponent
            }
        }
    }
}
