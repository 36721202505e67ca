import QtQuick
import Korvel

// The surface a hero hub flies as, between its launcher and the hub: the launcher's slot colour
// turning into the hub's, corners going from the launcher's 12 to the hub's, a shadow, the
// launcher's icon swelling and fading out (back in when closing) and, for the full-screen form
// while opening, the hub's header strip with its close glyph fading in.
Item {
    id: root

    // Flight progress: 0 at the launcher, 1 at the hub.
    property real progress: 0
    property bool opening: true
    property bool sheet: false
    property var icon
    property real topInset: 0

    readonly property var values: HeroHubGeometry.hubFlightValues(progress, opening, sheet, Theme.isLight)
    readonly property color hubColor: sheet ? Theme.colors.backgroundSecondary : Theme.colors.surface

    AppMenuShadow {
        anchors.fill: parent
        visible: root.values.shadowOpacity > 0
        radius: root.values.radius
        shadows: [{
            color: Theme.colors.withAlpha(Theme.colors.shadowTint, root.values.shadowOpacity),
            offset: Qt.point(0, root.values.shadowOffset),
            blur: root.values.shadowBlur,
            spread: 0
        }]
    }

    Rectangle {
        objectName: "heroShuttleFill"
        anchors.fill: parent
        radius: root.values.radius
        color: Theme.colors.mix(Theme.colors.dockSlotBg, root.hubColor, root.values.fill)
    }

    // The header strip, its top corners following the element's.
    Item {
        objectName: "heroShuttleHeader"
        width: parent.width
        height: Math.min(parent.height, 56 + root.topInset)
        visible: root.values.headerOpacity > 0
        opacity: root.values.headerOpacity
        clip: true

        Rectangle {
            width: parent.width
            height: parent.height + radius
            radius: root.values.radius
            color: Theme.colors.headerBg
        }

        AppIcon {
            x: 4 + (48 - size) / 2
            y: root.topInset + (48 - size) / 2
            size: 20
            icon: AppIcons.close
            iconStyle: AppIcons.Bold
            color: Theme.colors.withAlpha(Theme.colors.textPrimary, 0.72)
        }
    }

    AppIcon {
        objectName: "heroShuttleIcon"
        anchors.centerIn: parent
        anchors.verticalCenterOffset: -root.values.iconRaise
        visible: root.values.iconOpacity > 0 && root.icon !== undefined && root.icon !== null
        opacity: root.values.iconOpacity
        scale: root.values.iconScale
        size: 18
        icon: root.icon
        filled: true
        color: Theme.colors.mix(Theme.colors.iconMuted, Theme.colors.icon, Theme.isLight ? 0.22 : 0.30)
    }
}
