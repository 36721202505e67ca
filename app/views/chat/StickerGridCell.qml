import QtQuick
import Korvel

// One sticker of the picker grid.
Item {
    id: cell

    property string pictureUrl: ""
    property string name: ""
    property bool animated: false
    property bool highlighted: false
    property bool mobile: false
    readonly property bool hovered: pointer.containsMouse

    signal tapped()
    signal hoverChanged(bool on)

    Accessible.role: Accessible.Button
    Accessible.name: name

    PickerHoverScale {
        anchors.fill: parent
        active: cell.mobile ? cell.highlighted : (cell.hovered || cell.highlighted)
        activeScale: 1.08
        padding: 4
        idleColor: Theme.colors.backgroundSecondary
        AppEmoji {
            anchors.fill: parent
            emoji: cell.pictureUrl
            size: Math.min(width, height)
            animate: cell.animated && (cell.hovered || cell.highlighted)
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
