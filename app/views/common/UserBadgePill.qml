import QtQuick
import Korvel

// The labelled pill of the owner or new-member badge, for the profile card.
AppInfoChip {
    id: root
    property string kind: "owner"
    property string tooltipText: ""
    property color surfaceColor: Theme.colors.surface
    readonly property color tint: kind === "owner" ? Theme.colors.warm : Theme.colors.success

    icon: AppIcons.fromCodePoint(kind === "owner" ? 0xE614 : 0xEBAE)
    iconSize: 20
    fontSize: 12
    fontWeight: 600
    horizontalPadding: 8
    verticalPadding: 4
    borderRadius: 999
    hoverable: true
    backgroundColor: Theme.colors.tintedSurface(tint, surfaceColor, Theme.isLight ? 0.14 : 0.2)
    hoverBackgroundColor: Theme.colors.tintedHoverSurface(tint, surfaceColor, Theme.isLight ? 0.2 : 0.26)
    iconColor: Theme.colors.onTintedSurface(tint, surfaceColor, Theme.isLight ? 0.14 : 0.2)
    textColor: Theme.colors.primaryText
    hoverTextColor: Theme.colors.primaryText
    tooltip: tooltipText !== "" ? tooltipText : (kind === "owner" ? L10n.t.badgeAcademyOwnerDesc : L10n.t.newMemberBadgeToggleDesc)
}
