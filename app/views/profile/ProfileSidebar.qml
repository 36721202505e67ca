import QtQuick
import Korvel

// Stands in for the profile hub's section list until its own work lands: the five sections in
// their order; a choice goes back through `sectionChosen`.
Rectangle {
    id: sidebar

    property string section: "profile"
    readonly property var sections: ["profile", "style", "emeralds", "monetization", "shop"]

    signal sectionChosen(string section)

    function label(name) {
        switch (name) {
        case "profile": return L10n.t.profileHubTitle
        case "style": return L10n.t.profileSectionStyle
        case "emeralds": return L10n.t.profileSectionEmeralds
        case "monetization": return L10n.t.profileSectionMonetization
        default: return L10n.t.profileSectionShop
        }
    }

    objectName: "profileSidebar"
    color: Theme.colors.sidebarBg

    Column {
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
        spacing: 2
        Repeater {
            model: sidebar.sections
            delegate: Rectangle {
                id: row
                required property string modelData
                objectName: "profileSection_" + modelData
                width: parent.width
                height: 40
                radius: 8
                color: sidebar.section === modelData ? Theme.colors.navItemActiveBg
                                                      : rowHover.hovered ? Theme.colors.rowHoverBg : "transparent"
                Accessible.role: Accessible.Button
                Accessible.name: rowText.text
                HoverHandler { id: rowHover }
                TapHandler { onTapped: sidebar.sectionChosen(row.modelData) }
                Text {
                    id: rowText
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 24
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: sidebar.label(row.modelData)
                    color: sidebar.section === row.modelData ? Theme.colors.navItemActiveText : Theme.colors.navItemText
                    font: KitFont.of(14, sidebar.section === row.modelData ? 600 : 500)
                }
            }
        }
    }
}
