import QtQuick
import Korvel

// The phone form of a row's menu: a title, then one row per entry (icon and text, no
// dividers); a row closes the sheet with its value.
Column {
    id: sheet

    property string title: ""
    property var entries: []
    // Optional header drawn in place of the plain title.
    property Component header: null

    objectName: "academyMenuSheet"
    width: parent ? parent.width : 360
    bottomPadding: 12

    Loader {
        width: sheet.width
        active: sheet.header !== null
        sourceComponent: sheet.header
    }
    Text {
        visible: sheet.header === null
        x: 16
        width: sheet.width - 32
        topPadding: 4
        bottomPadding: 10
        text: sheet.title
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: KitFonts.interface(15, Font.Bold)
        color: Theme.colors.textPrimary
    }
    Repeater {
        model: sheet.entries.filter(e => e.kind !== "divider")
        delegate: AppInteractiveScale {
            id: sheetRow
            required property var modelData
            objectName: "menuSheetRow_" + modelData.value
            x: 12
            width: sheet.width - 24
            height: 50
            scaleDown: 0.98
            hasTap: true
            onTapped: ModalRoute.close(sheetRow, sheetRow.modelData.value)
            Accessible.role: Accessible.Button
            Accessible.name: modelData.label

            Rectangle {
                anchors.fill: parent
                radius: 12
                color: sheetRow.hovered ? Theme.colors.rowHoverBg : "transparent"
            }
            Rectangle {
                id: sheetTile
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                radius: 12
                color: sheetRow.modelData.destructive
                       ? Theme.colors.tintedSurface(Theme.colors.error, Theme.colors.surface, -1, 0.14, 0.2)
                       : sheetRow.modelData.iconColor !== undefined
                         ? Theme.colors.tintedSurface(Theme.colors.accent, Theme.colors.surface, -1, 0.14, 0.2)
                         : Theme.colors.neutralFill
                AppIcon {
                    anchors.centerIn: parent
                    icon: sheetRow.modelData.icon
                    size: 18
                    color: sheetRow.modelData.destructive ? Theme.colors.errorText : Theme.colors.foregroundOn(sheetTile.color)
                }
            }
            Text {
                anchors.left: sheetTile.right
                anchors.leftMargin: 12
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                text: sheetRow.modelData.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: KitFonts.interface(14, Font.DemiBold)
                color: sheetRow.modelData.destructive ? Theme.colors.errorText
                       : sheetRow.modelData.labelColor !== undefined ? sheetRow.modelData.labelColor : Theme.colors.textPrimary
            }
        }
    }
}
