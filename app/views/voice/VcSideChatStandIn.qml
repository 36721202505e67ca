import QtQuick
import Korvel

// Stands in for the side chat until the in-call views land: its header with a close button
// and the room's name; the channel's messages stay in the message store.
Rectangle {
    id: root

    property string channelName: ""
    property bool showHeader: true
    signal closeRequested()

    color: Theme.colors.card
    border.width: 1
    border.color: Theme.colors.border

    Row {
        visible: root.showHeader
        x: 12
        y: 8
        width: parent.width - 24
        spacing: 8
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - close.width - 8
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: root.channelName
            color: Theme.colors.textPrimary
            font: KitFont.of(14, 600)
        }
        AppIconButton {
            id: close
            objectName: "vc_side_chat_close"
            icon: AppIcons.fromCodePoint(0xE4F6)
            tooltip: L10n.t.close
            onPressed: root.closeRequested()
        }
    }
}
