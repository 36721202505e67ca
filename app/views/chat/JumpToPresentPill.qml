import QtQuick
import Korvel

// Stands in for the message views' jump pill until their issue lands: shown while the list is
// away from the newest message or counts new ones below; a tap runs `tapAction`.
Rectangle {
    id: root

    property bool awayFlag: false
    property int newCount: 0
    property var tapAction: null
    readonly property bool shown: awayFlag || newCount > 0

    objectName: "jumpToPresentPill"
    visible: shown
    implicitWidth: row.implicitWidth + 28
    implicitHeight: 34
    radius: height / 2
    color: newCount > 0 ? Theme.colors.primary : Theme.colors.backgroundFloating
    border.width: newCount > 0 ? 0 : 1
    border.color: Theme.colors.border

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: AppIcons.fromCodePoint(0xE03E)
            size: 14
            color: label.color
        }
        Text {
            id: label
            objectName: "jumpToPresentText"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: root.newCount > 0 ? L10n.t.newMessagesCount(root.newCount) : L10n.t.jumpToPresent
            color: root.newCount > 0 ? Theme.colors.foregroundOn(Theme.colors.primary) : Theme.colors.textPrimary
            font: KitFont.of(13, 600)
        }
    }
    TapHandler {
        onTapped: if (typeof root.tapAction === "function") root.tapAction()
    }
}
