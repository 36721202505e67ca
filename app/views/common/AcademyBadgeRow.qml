import QtQuick
import Korvel

// Next to an academy's name: the verified badge, nothing for other academies.
Row {
    id: root
    property var academy
    property real badgeSize: 16
    readonly property bool verified: academy ? !!academy.isVerified : false
    visible: verified
    AcademyVerifiedBadge {
        size: root.badgeSize
        tooltipText: BadgeRules.verifiedTooltipText(root.verified, root.academy ? (root.academy.customBadge || "") : "")
    }
}
