import QtQuick
import Korvel

// A member's badge roles next to their name: three badges at most, then a "+N" pill whose
// tooltip says how many more there are.
Row {
    id: root

    property var roles: []
    property real badgeSize: 16
    property int maxCount: 3

    readonly property var badgeRoles: BadgeRules.visibleBadgeRoles(roles || [])
    readonly property int remaining: Math.max(0, badgeRoles.length - maxCount)

    spacing: 4
    visible: badgeRoles.length > 0

    Repeater {
        model: root.badgeRoles.slice(0, root.maxCount)
        RoleBadgeIcon {
            required property var modelData
            anchors.verticalCenter: parent.verticalCenter
            role: modelData
            size: root.badgeSize
            interactive: true
        }
    }

    AppInfoChip {
        objectName: "remainingPill"
        anchors.verticalCenter: parent.verticalCenter
        visible: root.remaining > 0
        label: "+" + root.remaining
        fontSize: root.badgeSize * 0.65
        tabularFigures: true
        tooltip: L10n.t.remainingBadgesTooltip(root.remaining)
    }
}
