import QtQuick
import Korvel

// The verified pill with the academy's own badge text; nothing for other academies.
AppInfoChip {
    property var academy
    readonly property bool verified: academy ? !!academy.isVerified : false
    visible: verified
    icon: AppIcons.fromCodePoint(0xE606)
    iconFilled: true
    iconSize: 12
    label: BadgeRules.verifiedContext(verified, academy ? (academy.customBadge || "") : "")
    fontSize: 10.5
    fontWeight: 700
    backgroundColor: Theme.colors.infoSurface
    hoverBackgroundColor: Theme.colors.hoverOn(Theme.colors.infoSurface)
    textColor: Theme.colors.onInfoSurface
    iconColor: Theme.colors.onInfoSurface
    horizontalPadding: 8
    verticalPadding: 2
    borderRadius: 999
    hoverable: true
}
