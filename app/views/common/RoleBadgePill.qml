import QtQuick
import Korvel

// A role as a labelled pill: its badge, its name and, for paid roles, the price.
Rectangle {
    id: root
    property var role
    property bool compact: false
    property bool showPrice: false
    property color surfaceColor: "transparent"
    property bool mobile: false

    readonly property string roleName: role ? (role.name || "") : ""
    readonly property string roleDescription: role ? (role.description || "") : ""
    readonly property color roleColor: role && role.color ? AvatarRules.parseGroupColor(role.color) : Theme.colors.primary
    readonly property color surface: surfaceColor.a > 0 ? surfaceColor : Theme.colors.surface
    readonly property real tintAlpha: compact ? (Theme.isLight ? 0.14 : 0.21) : (Theme.isLight ? 0.13 : 0.19)
    readonly property string price: role ? BadgeRules.priceText(!!role.isPurchasable, role.priceEmeralds || 0,
                                                                 role.periodType === "monthly", showPrice) : ""
    readonly property string tooltipText: BadgeRules.rolePillTooltip(roleName, roleDescription)

    implicitWidth: row.implicitWidth + 2 * (compact ? 6 : 8)
    implicitHeight: row.implicitHeight + 2 * (compact ? 2.5 : 4)
    radius: 12
    color: Theme.colors.tintedSurface(roleColor, surface, tintAlpha)
    Behavior on color { ColorAnimation { duration: Theme.motion.duration(200) } }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: root.compact ? 4 : 8
        RoleBadgeIcon {
            anchors.verticalCenter: parent.verticalCenter
            role: root.role
            size: root.compact ? 16 : 20
            surfaceColor: root.color
        }
        Text {
            objectName: "roleName"
            anchors.verticalCenter: parent.verticalCenter
            text: root.roleName
            textFormat: Text.PlainText
            font.pixelSize: root.compact ? 11 : 12
            font.weight: 600
            color: Theme.colors.primaryText
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Rectangle {
            objectName: "priceChip"
            visible: root.price !== ""
            anchors.verticalCenter: parent.verticalCenter
            readonly property color chipColor: Theme.colors.tintedSurface(Theme.colors.success, root.color, Theme.isLight ? 0.16 : 0.22)
            readonly property color onChip: Theme.colors.onTintedSurface(Theme.colors.success, root.color, Theme.isLight ? 0.16 : 0.22)
            width: priceRow.implicitWidth + 12
            height: priceRow.implicitHeight + 4
            radius: height / 2
            color: chipColor
            Row {
                id: priceRow
                anchors.centerIn: parent
                spacing: 2
                AppIcon { icon: AppIcons.fromCodePoint(0xE42C); size: 10; color: parent.parent.onChip; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    text: root.price
                    textFormat: Text.PlainText
                    font.pixelSize: 9
                    font.weight: 700
                    color: parent.parent.onChip
                }
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        hoverEnabled: root.tooltipText !== ""
        cursorShape: root.tooltipText !== "" && !root.mobile ? Qt.PointingHandCursor : Qt.ArrowCursor
        property bool tapped: false
        onClicked: tapped = !tapped
        Loader {
            anchors.fill: parent
            active: root.tooltipText !== "" && (parent.containsMouse || parent.tapped)
            sourceComponent: PlainTextToolTip { visible: true; text: root.tooltipText }
        }
    }
}
