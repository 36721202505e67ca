import QtQuick
import QtQuick.Layouts
import Korvel

// The pane of a voice, stage or queue channel: the channel's view (its lobby until the user
// joins) with the side chat beside it on wide panes, or over it on narrow ones and phones.
Item {
    id: pane

    property var controller: null
    property string channelId: ""
    property string channelName: ""
    property string channelType: "voice"
    property bool phone: false
    readonly property bool chatOpen: controller ? controller.isVoiceChatOpen === true : false
    readonly property bool wide: width >= 650 && !phone
    // What the side chat asks for, then what the pane leaves it: never more than the pane minus
    // the call's 320 and the handle's 8.
    readonly property real requestedChatWidth: has("effectiveVcSideChatWidth")
                                               ? controller.effectiveVcSideChatWidth(Window.width > 0 ? Window.width : width) : 320
    readonly property real chatWidth: wide ? Math.max(0, Math.min(requestedChatWidth, width - 328)) : width

    objectName: "voice_like_pane_" + channelType

    function has(name) { return controller && typeof controller[name] === "function" }

    VoiceChannelViewStandIn {
        id: view
        anchors.left: parent.left
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: pane.chatOpen && pane.wide ? pane.width - pane.chatWidth - 8 : pane.width
        channelName: pane.channelName
        channelType: pane.channelType
        chatOpen: pane.chatOpen
        joined: !!pane.controller && pane.controller.voiceChannelIdText === pane.channelId
        onJoinRequested: if (pane.has("joinVoiceFromBanner")) pane.controller.joinVoiceFromBanner(pane.channelId)
        onChatToggled: if (pane.has("toggleVoiceChat")) pane.controller.toggleVoiceChat(pane.channelId)
        onInviteRequested: if (pane.has("showChannelVoiceInviteModal")) pane.controller.showChannelVoiceInviteModal(pane.channelId)
    }

    // The drag handle between call and chat: a move to the right narrows the chat.
    Rectangle {
        id: handle
        objectName: "vc_side_chat_handle"
        visible: pane.chatOpen && pane.wide
        x: view.width + 1
        width: 6
        height: parent.height
        color: dragArea.containsMouse || dragArea.pressed ? Theme.colors.border : "transparent"
        MouseArea {
            id: dragArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.SizeHorCursor
            property real startX: 0
            property real startWidth: 0
            onPressed: mouse => { startX = mouse.x + handle.x; startWidth = pane.chatWidth }
            onPositionChanged: mouse => {
                if (!pressed || !pane.has("setVcSideChatWidth"))
                    return
                const moved = mouse.x + handle.x - startX
                pane.controller.setVcSideChatWidth(Math.max(256, Math.min(608, startWidth - moved)))
            }
            onDoubleClicked: if (pane.has("resetVcSideChatWidth")) pane.controller.resetVcSideChatWidth()
        }
    }

    VcSideChatStandIn {
        objectName: "vc_side_chat"
        visible: pane.chatOpen
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        width: pane.chatWidth
        showHeader: !pane.phone
        channelName: pane.channelName
        onCloseRequested: if (pane.has("closeVoiceChat")) pane.controller.closeVoiceChat()
    }
}
