import QtQuick
import Korvel

// The academy owner's badge.
RoundBadge {
    fill: Theme.colors.warmSurface
    glyph: 0xE614
    glyphScale: 0.72
    glyphColor: Theme.colors.onWarmSurface
    tooltip: L10n.t.academyOwner
}
