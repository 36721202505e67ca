import QtQuick
import Korvel

// A section title inside a menu: never selectable.
Item {
    id: root

    property string label: ""
    property var icon: undefined
    property var color: undefined
    readonly property color effectiveColor: color !== undefined && color !== null ? color : Theme.colors.sectionLabel

    implicitWidth: row.implicitWidth + 32
    implicitHeight: row.implicitHeight + 14
    Accessible.role: Accessible.StaticText
    Accessible.name: label

    Row {
        id: row
        x: 16
        y: 9
        width: parent.width - 32
        spacing: 6

        AppIcon {
            id: glyph
            visible: root.icon !== undefined && root.icon !== null
            anchors.verticalCenter: parent.verticalCenter
            icon: root.icon
            size: 13
            color: root.effectiveColor
        }
        Text {
            objectName: "menuHeaderLabel"
            width: Math.min(implicitWidth, row.width - (glyph.visible ? glyph.width + row.spacing : 0))
            text: root.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: AppMenuLayout.font(10.5, Font.Bold, 0.5)
            color: root.effectiveColor
        }
    }
}
