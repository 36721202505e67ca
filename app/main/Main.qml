import QtQuick
import QtQuick.Window

// The root window; its content becomes the splash, sign-in and main views.
Window {
    id: root
    width: 1280
    height: 800
    minimumWidth: 680
    minimumHeight: 480
    visible: true
    title: "Korvel"
    color: "#0f1411"

    Text {
        anchors.centerIn: parent
        text: "Korvel"
        textFormat: Text.PlainText
        color: "#e6efe9"
        font.pixelSize: 40
        font.weight: Font.DemiBold
    }
}
