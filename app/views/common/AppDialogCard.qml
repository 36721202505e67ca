import QtQuick
import Korvel

// The card of a centred dialog: the surface at radius 16 with the elevation-8 shadow, its
// content in a size shell.
Item {
    id: card

    default property alias content: shell.content
    property color color: Theme.colors.surface
    property real radius: 16
    // The room the card has; taller content scrolls inside it.
    property real maxHeight: Infinity

    implicitWidth: shell.implicitWidth
    implicitHeight: shell.implicitHeight
    height: implicitHeight
    Accessible.role: Accessible.Dialog

    AppElevationShadow {
        anchors.fill: parent
        anchors.margins: -margin
        shadows: Theme.colors.shadowLevel(2)
        radius: card.radius
    }

    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: card.color
        antialiasing: true
    }


    AppModalSizeShell {
        id: shell
        width: parent.width
        maxHeight: card.maxHeight
    }
}
