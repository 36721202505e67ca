import QtQuick
import Korvel

// The selected channel's messages, newest at the bottom: a bottom-to-top list over the channel's
// message model, grouped under author headers with a divider at each local day. The main
// window's controller follows the list: it is attached while the list exists and reads and sets
// its scroll position (arrivals, paging, the jump pill, jumps). A new channel makes a new list.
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

    function sameId(a, b) {
        // Ids are canonical decimal text; an empty one matches nothing.
        return a !== undefined && a !== null && String(a) !== "" && String(a) === String(b)
    }
    function call(name) {
        const args = Array.prototype.slice.call(arguments, 1)
        if (root.controller && typeof root.controller[name] === "function")
            return root.controller[name].apply(root.controller, args)
        return undefined
    }

    objectName: "channelMessageList"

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

        delegate: Column {
            id: row

            required property int index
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

            readonly property bool isOwn: root.paneState !== null && root.sameId(authorId, root.paneState.selfId)
            readonly property bool isEditing: root.controller !== null && root.controller.editingMessage !== undefined
                                              && root.controller.editingMessage !== null
                                              && root.sameId(root.controller.editingMessage.id, messageId)

            objectName: "messageRow_" + messageId
            width: ListView.view.width

            ChatDateDivider {
                visible: row.showsDateDivider
                width: parent.width
                height: visible ? implicitHeight : 0
                time: row.createdAt
            }
            Loader {
                width: parent.width
                sourceComponent: row.isEditing ? editingComponent : bubbleComponent
            }
            Component {
                id: bubbleComponent
                MessageBubble {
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
                    attachments: row.message ? row.message.attachments : []
                    isOwn: row.isOwn
                    isGroupHead: row.groupStart
                    authorOwnsAcademy: root.paneState !== null && root.sameId(root.paneState.academyOwnerId, row.authorId)
                    currentUser: root.controller && root.controller.authProvider ? root.controller.authProvider.currentUser : null
                    repliedMessage: row.replyToId !== "" && root.paneState ? (root.paneState.repliedMessageFor(row.messageId) || null) : null
                    isHighlighted: root.controller !== null && root.sameId(root.controller.highlightedMessageId, row.messageId)
                    editAction: row.isOwn && root.canSend ? function() { root.call("startEdit", row.message) } : null
                    deleteAction: row.isOwn || (root.paneState && root.paneState.canManageMessages)
                                  ? function() { root.call("deleteMessage", row.message) } : null
                    replyAction: root.canSend ? function() { root.call("startReply", row.message) } : null
                    replyQuoteAction: row.replyToId !== "" ? function() { root.call("jumpToMessage", row.replyToId) } : null
                    messageLinkAction: function(channelId, messageId) { root.call("jumpToMessageInChannel", channelId, messageId) }
                }
            }
            Component {
                id: editingComponent
                EditingBubble {
                    message: row.message
                    groupHeadFlag: row.groupStart
                    authorName: row.authorName
                    initialText: root.controller && root.controller.editText !== undefined && root.controller.editText !== ""
                                 ? root.controller.editText : row.content
                    saving: root.controller ? root.controller.isSavingEdit === true : false
                    saveAction: function(text) { root.call("saveEdit", text) }
                    cancelAction: function() { root.call("cancelEdit") }
                }
            }
        }
    }
}
