import QtQuick
import Korvel

// The pill that names the connection state (or the offline-action notice); a click opens the
// details. Colours and texts come from the controller.
AppInteractiveScale {
    id: chip

    property ConnectivityHostController controller: null
    signal clicked()

    objectName: "connectivityChip"
    hasTap: true
    scaleDown: 0.968
    Accessible.role: Accessible.StaticText
    Accessible.name: chip.controller ? chip.controller.chipText : ""
    onTapped: chip.clicked()

    Rectangle {
        id: pill
        implicitWidth: Math.min(360, row.implicitWidth + 24)
        implicitHeight: Math.max(44, row.implicitHeight + 16)
        radius: height / 2
        color: chip.controller ? chip.controller.chipBackground : "transparent"
        border.width: 1
        border.color: Qt.rgba(Theme.colors.shadowTint.r, Theme.colors.shadowTint.g, Theme.colors.shadowTint.b,
                              Theme.isDark ? 0.34 : 0.14)

        HoverHandler { cursorShape: Qt.PointingHandCursor }

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 8
            readonly property color fg: chip.controller ? chip.controller.chipForeground : Theme.colors.textPrimary

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                icon: chip.controller ? AppIcons.fromCodePoint(chip.controller.chipIcon) : undefined
                size: 16
                color: row.fg
            }
            Text {
                objectName: "connectivityChipText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, 360 - 24 - 16 - 8 - 4 - 14 - 8)
                text: chip.controller ? chip.controller.chipText : ""
                textFormat: Text.PlainText
                color: row.fg
                font.family: Theme.font.family
                font.pixelSize: 12
                font.weight: Font.DemiBold
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                icon: AppIcons.fromCodePoint(0xE136)
                size: 14
                color: row.fg
            }
        }
    }
}
