import QtQuick
import Korvel

// One segment of the picker's tab bar.
Item {
    id: button

    property string glyph: ""
    property string label: ""
    property bool selected: false

    signal tapped()

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.checked: selected

    Rectangle {
        anchors.fill: parent
        radius: 12
        scale: pointer.pressed ? 0.95 : 1
        color: button.selected ? Theme.colors.surface : "transparent"
        Behavior on color { enabled: !Theme.motion.reduced; ColorAnimation { duration: 150 } }

        Row {
            anchors.centerIn: parent
            spacing: 8
            AppEmoji { anchors.verticalCenter: parent.verticalCenter; emoji: button.glyph; size: 16 }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: button.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 12
                font.weight: button.selected ? Font.Bold : Font.Medium
                color: button.selected ? Theme.colors.textPrimary : Theme.colors.textSecondary
            }
        }
    }
    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.tapped()
    }
    LazyPlainTextToolTip { shown: pointer.containsMouse; text: button.label }
}
