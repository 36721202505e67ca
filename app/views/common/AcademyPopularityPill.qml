import QtQuick
import Korvel

// An academy's boost score; nothing below 1.
AppInfoChip {
    property int score: 0
    visible: score >= 1
    icon: AppIcons.fromCodePoint(0xE2DE)
    iconFilled: true
    iconSize: 12
    label: String(score)
    fontSize: 11
    fontWeight: 700
    tabularFigures: true
    backgroundColor: Theme.colors.warmSurface
    hoverBackgroundColor: Theme.colors.hoverOn(Theme.colors.warmSurface)
    textColor: Theme.colors.onWarmSurface
    iconColor: Theme.colors.onWarmSurface
    horizontalPadding: 8
    verticalPadding: 2
    borderRadius: 999
    hoverable: true
    tooltip: L10n.t.boostScoreTooltip(score)
}
