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

    function sameId(a, b) {
        return a !== undefined && a !== null && String(a) !== "" && String(a) === String(b)
    }
    function call(name) {
        const args = Array.prototype.slice.call(arguments, 1)
        if (root.controller && typeof root.controller[name] === "function")
            return root.controller[name].apply(root.controller, args)
        return undefined
    }

    objectName: "dmMessageList"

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

            readonly property bool isOwn: root.threadState !== null && root.sameId(authorId, root.threadState.selfId)
            readonly property bool isEditing: root.controller !== null && root.controller.editingMessage !== undefined
                                              && root.controller.editingMessage !== null
                                              && root.sameId(root.controller.editingMessage.id, messageId)

            objectName: "dmMessageRow_" + messageId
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
                    createdAt: row.createdAt
                    isEdited: row.isEdited
                    attachments: row.message ? row.message.attachments : []
                    isOwn: row.isOwn
                    isGroupHead: row.groupStart
                    authorOwnsAcademy: false
                    currentUser: root.controller && root.controller.authProvider ? root.controller.authProvider.currentUser : null
                    repliedMessage: row.replyToId !== "" && root.threadState ? (root.threadState.repliedMessageFor(row.messageId) || null) : null
                    isHighlighted: root.controller !== null && root.sameId(root.controller.highlightedMessageId, row.messageId)
                    // Conversations keep edit, reply and delete also while the composer is read-only.
                    editAction: row.isOwn ? function() { root.call("startEdit", row.message) } : null
                    deleteAction: function() { root.call("deleteDmMessage", row.message) }
                    replyAction: function() { root.call("startReply", row.message) }
                    replyQuoteAction: row.replyToId !== "" ? function() { root.call("jumpToDmMessage", row.replyToId) } : null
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
