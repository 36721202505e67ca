import QtQuick
import Korvel

// The face of a view whose own work has not landed: its name, a line of what it was given and
// an optional action. The named stand-ins wrap it and keep their inputs as properties.
Rectangle {
    id: panel

    property string title: ""
    property string detail: ""
    property int glyph: 0xE17C
    property var sidebarToggleAction: null
    property bool sidebarCollapsed: false

    color: Theme.colors.background

    AppIconButton {
        objectName: "standInSidebarToggle"
        visible: typeof panel.sidebarToggleAction === "function"
        x: 8
        y: 8
        icon: AppIcons.fromCodePoint(0xEAB6)
        tooltip: panel.sidebarCollapsed ? L10n.t.showSidebar : L10n.t.hideSidebar
        onPressed: panel.sidebarToggleAction()
    }
    EmptyStatePlaceholder {
        anchors.fill: parent
        icon: AppIcons.fromCodePoint(panel.glyph)
        title: panel.title
        subtitle: panel.detail
    }
}
