import QtQuick
import QtQuick.Window
import Korvel

// The root window; its content becomes the splash, sign-in and main views.
Window {
    id: root

    property string serverAddress: ""

    width: 1280
    height: 800
    minimumWidth: 680
    minimumHeight: 480
    visible: true
    title: "Korvel"
    color: Theme.colors.background

    Column {
        anchors.centerIn: parent
        spacing: 8

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Korvel"
            textFormat: Text.PlainText
            color: Theme.colors.textPrimary
            font.family: Theme.font.family
            font.pixelSize: 40
            font.weight: Font.DemiBold
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.serverAddress
            textFormat: Text.PlainText
            color: Theme.colors.textMuted
            font.family: Theme.font.family
            font.pixelSize: 14
        }
    }
}
