import QtQuick
import QtQuick.Window
import Korvel

// The root window; its content becomes the splash, sign-in and main views.
Window {
    id: root

    property string serverAddress: ""
    // One short line per server address setting that was refused at start.
    property var settingNotices: []

    width: 1280
    height: 800
    minimumWidth: 680
    minimumHeight: 480
    visible: true
    title: "Korvel"
    color: Theme.colors.background

    Column {
        anchors.centerIn: parent
        width: Math.min(root.width - 48, 720)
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
            objectName: "serverAddress"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.serverAddress
            textFormat: Text.PlainText
            color: Theme.colors.textMuted
            font.family: Theme.font.family
            font.pixelSize: 14
        }
        Repeater {
            model: root.settingNotices
            Text {
                objectName: "settingNotice"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: modelData
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: Theme.colors.warningText
                font.family: Theme.font.family
                font.pixelSize: 12
            }
        }
        Item { width: 1; height: 24 }
        KitShowcase {
            width: Math.min(parent.width, 480)
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
}
