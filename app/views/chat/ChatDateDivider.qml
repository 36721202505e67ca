import QtQuick
import Korvel

// Stands in for the day separator of the message views until their issue lands: a rule with
// the local date of `time` in the middle.
Item {
    id: root

    property var time

    // Both times on the same local year, month and day.
    function isSameLocalDay(a, b) {
        return a.getFullYear() === b.getFullYear() && a.getMonth() === b.getMonth() && a.getDate() === b.getDate()
    }

    objectName: "chatDateDivider"
    implicitWidth: 240
    implicitHeight: 42

    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        x: 16
        width: parent.width - 32
        height: 1
        color: Theme.colors.border
    }
    Rectangle {
        anchors.centerIn: parent
        width: label.implicitWidth + 16
        height: label.implicitHeight + 4
        color: Theme.colors.background
        Text {
            id: label
            objectName: "chatDateDividerText"
            anchors.centerIn: parent
            textFormat: Text.PlainText
            text: root.time ? root.time.toLocaleDateString(Qt.locale(L10n.language), Locale.LongFormat) : ""
            color: Theme.colors.textMuted
            font: KitFont.of(12, 600)
        }
    }
}
