import QtQuick
import Korvel

// Stands in for the discovery categories until their own work lands; keeps the category.
Rectangle {
    id: sidebar
    property string category: "all"
    objectName: "discoverSidebar"
    color: Theme.colors.sidebarBg
    Text {
        x: 16
        y: 16
        width: parent.width - 32
        elide: Text.ElideRight
        textFormat: Text.PlainText
        text: L10n.t.readoutsEntry
        color: Theme.colors.sectionLabel
        font: KitFont.of(13, 700)
    }
}
