import QtQuick
import Korvel

// The line with a date chip between messages of different local days: "Today", "Yesterday",
// else the date (with the year only when it is not this year).
Item {
    id: root

    property var time

    // Both times on the same local day.
    function isSameLocalDay(a, b) {
        return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate()
    }

    readonly property string text: root.time ? ChatDateDividerText.text(root.time, L10n.language) : ""

    objectName: "chatDateDivider"
    implicitWidth: 240
    implicitHeight: chip.height + 24

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        x: 16
        width: Math.max(0, chip.x - 12 - x)
        height: 1
        color: Theme.colors.dividerColor
    }
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        x: chip.x + chip.width + 12
        width: Math.max(0, root.width - 16 - x)
        height: 1
        color: Theme.colors.dividerColor
    }
    Rectangle {
        id: chip
        anchors.centerIn: parent
        width: label.implicitWidth + 24
        height: label.implicitHeight + 8
        radius: height / 2
        color: Theme.colors.dateDividerBg
        Text {
            id: label
            objectName: "chatDateDividerText"
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: root.text
            color: Theme.colors.dateDividerText
            font: KitFont.of(11.5, 600)
        }
    }
}
