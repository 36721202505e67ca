import QtQuick
import Korvel

// The splash screen at a regular, a compact (under 450 high) and a footerless (under 360 high)
// window height, entrance finished.
Item {
    id: page

    property bool compact: false
    readonly property real frameWidth: compact ? page.width - 48 : (page.width - 72) / 2

    implicitHeight: column.implicitHeight + 48

    Rectangle { anchors.fill: parent; color: Theme.colors.background }

    QtObject {
        id: store
        property bool isAuthenticated: false
    }

    Column {
        id: column
        x: 24
        y: 24
        spacing: 24
        Flow {
            width: page.width - 48
            spacing: 24
            Repeater {
                model: page.compact ? [640, 400, 340] : [600, 420, 340]
                Column {
                    spacing: 6
                    Text {
                        text: modelData + " high"
                        textFormat: Text.PlainText
                        color: Theme.colors.textMuted
                        font: Theme.text.labelSmall.font
                    }
                    Rectangle {
                        width: page.frameWidth
                        height: modelData
                        border.color: Theme.colors.border
                        color: "transparent"
                        clip: true
                        SplashScreen {
                            anchors.fill: parent
                            anchors.margins: 1
                            animateEntrance: false
                            authProvider: store
                        }
                    }
                }
            }
        }
    }
}
