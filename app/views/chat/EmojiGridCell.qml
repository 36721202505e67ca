import QtQuick
import Korvel

// One emoji of the picker grid: a catalogue emoji or an academy's custom emoji (from its tag).
Item {
    id: cell

    property string emoji: ""
    property bool isCustom: false
    property bool highlighted: false
    property bool mobile: false
    readonly property bool hovered: pointer.containsMouse

    signal tapped()
    signal hoverChanged(bool on)

    Accessible.role: Accessible.Button
    Accessible.name: emoji

    PickerHoverScale {
        anchors.fill: parent
        active: cell.mobile ? cell.highlighted : (cell.hovered || cell.highlighted)
        activeScale: cell.mobile ? 1 : 1.18
        AppEmoji {
            anchors.centerIn: parent
            emoji: cell.emoji
            size: cell.isCustom ? 28 : 26
            mobile: cell.mobile
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: !cell.mobile
        cursorShape: Qt.PointingHandCursor
        onEntered: cell.hoverChanged(true)
        onExited: cell.hoverChanged(false)
        onClicked: cell.tapped()
    }
}
