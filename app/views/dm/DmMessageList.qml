import QtQuick
import Korvel

// The open conversation's messages, newest at the bottom: the channel list's twin over the
// direct-message store. The main window's controller follows it while it exists (arrivals,
// paging, the jump pill, jumps). A new conversation makes a new list.
Item {
    id: root

    property var controller: null
    property var threadState: null
    property string partnerId: ""
    property MessageListModel messageModel: controller && controller.dmProvider && partnerId !== ""
                               ? controller.dmProvider.modelFor(partnerId) : null
    readonly property alias listView: list

    // Ids are canonical decimal text; an empty one matches nothing.
    readonly property string selfId: threadState ? idText(threadState.selfId) : ""
    readonly property string highlightedId: controller ? idText(controller.highlightedMessageId) : ""
    readonly property string editingId: controller && controller.editingMessage ? idText(controller.editingMessage.id) : ""
    // Phones get the action sheet and swipe to reply in place of the hover bar.
    readonly property bool mobile: ResponsiveContext.isMobile
    readonly property bool sheetActions: ResponsiveContext.shouldUseBottomSheet
    readonly property var currentUser: controller && controller.authProvider ? controller.authProvider.currentUser : null
    readonly property bool interactive: !threadState || threadState.interactionAllowed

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
    function deleteMessage(message) { call("deleteDmMessage", message) }
    function startReply(message) { call("startReply", message) }
    function jumpToMessage(messageId) { call("jumpToDmMessage", messageId) }
    function jumpToMessageInChannel(channelId, messageId) { call("jumpToMessageInChannel", channelId, messageId) }
    // A link tapped in a message body: the window's one dispatcher, over this list.
    function handleLinkTap(target) { call("handleLinkTap", target, root) }
    // A call record's call back: a voice call to this conversation's partner.
    function callBack(partnerId, isVideo) { call("startDirectCall", partnerId, isVideo === true) }
    function react(message, emoji, add) { call("reactToDmMessage", message, emoji, add) }

    objectName: "dmMessageList"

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
            author: row && row.isOwn ? root.currentUser : null
            mobile: root.mobile
            saving: root.controller ? root.controller.isSavingEdit === true : false
            saveAction: function(text) { root.call("saveEdit", text) }
            cancelAction: function() { root.call("cancelEdit") }
        }
    }

    ListView {
        id: list
        objectName: "dmMessageListView"
        anchors.fill: parent
        clip: true
        verticalLayoutDirection: ListView.BottomToTop
        cacheBuffer: 900
        bottomMargin: 8
        boundsBehavior: Flickable.StopAtBounds
        model: MessageGroupingProxy { messages: root.messageModel }

        Component.onCompleted: root.call("attachDmMessageScrollController", list, root.partnerId)
        Component.onDestruction: root.call("detachDmMessageScrollController", list)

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

            objectName: "dmMessageRow_" + messageId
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
                createdAt: row.createdAt
                isEdited: row.isEdited
                attachments: row.message && row.message.hasAttachments ? row.message.attachments : null
                isOwn: row.isOwn
                isGroupHead: row.groupStart
                authorOwnsAcademy: false
                currentUser: root.currentUser
                currentUserId: root.selfId
                repliedMessage: row.replyToId !== "" && root.threadState ? (root.threadState.repliedMessageFor(row.messageId) || null) : null
                isHighlighted: root.highlightedId !== "" && row.messageId === root.highlightedId
                // Only one's own messages are edited or deleted; while the composer is read-only
                // (a blocked or deleted partner, a restricted reader) nothing is edited or answered.
                editAction: row.isOwn && root.interactive ? root.startEdit : null
                deleteAction: row.isOwn ? root.deleteMessage : null
                replyAction: root.interactive ? root.startReply : null
                replyQuoteAction: row.replyToId !== "" ? root.jumpToMessage : null
                messageLinkAction: root.jumpToMessageInChannel
                reactionAction: root.react
                linkTapAction: root.handleLinkTap
                callPartnerId: root.partnerId
                callBackAction: root.callBack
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
