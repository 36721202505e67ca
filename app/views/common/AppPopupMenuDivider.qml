import QtQuick
import Korvel

// A thin line between groups of menu entries.
Item {
    implicitWidth: 0
    implicitHeight: 9

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        x: 12
        width: parent.width - 24
        height: 1
        color: Theme.colors.dividerColor
    }
}
