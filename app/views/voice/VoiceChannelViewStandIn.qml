import QtQuick
import Korvel

// Stands in for the voice, stage and queue channel views until the call views land: the
// lobby (the room's name and the user's own Join) or the joined face, with the side chat and
// invite buttons the views carry.
Rectangle {
    id: root

    property string channelName: ""
    property string channelType: "voice"
    property bool chatOpen: false
    property bool joined: false
    signal joinRequested()
    signal chatToggled()
    signal inviteRequested()

    objectName: joined ? "voice_view_connected" : "voice_view_lobby"
    color: Theme.colors.background

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 32, 360)
        spacing: 12
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: root.channelName
            color: Theme.colors.textPrimary
            font: KitFont.of(20, 700)
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            textFormat: Text.PlainText
            text: root.channelType
            color: Theme.colors.textSecondary
            font: KitFont.of(13, 500)
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            AppModalButton {
                objectName: "voice_lobby_join"
                visible: !root.joined
                text: L10n.t.voiceLobbyJoin
                onClicked: root.joinRequested()
            }
            AppIconButton {
                objectName: "voice_side_chat_toggle"
                icon: AppIcons.fromCodePoint(0xE168)
                tooltip: L10n.t.voiceSideChatToggle
                onPressed: root.chatToggled()
            }
            AppIconButton {
                objectName: "voice_invite"
                icon: AppIcons.fromCodePoint(0xE4D0)
                tooltip: L10n.t.inviteAction
                onPressed: root.inviteRequested()
            }
        }
    }
}
