import QtQuick
import Korvel

// The badge of a member who joined recently; its tooltip says when.
RoundBadge {
    property var joinedAt: undefined
    fill: Theme.colors.successSurface
    glyph: 0xEBAE
    glyphScale: 0.7
    glyphColor: Theme.colors.onSuccessSurface
    tooltip: BadgeRules.newMemberTooltip(joinedAt === undefined ? new Date(NaN) : joinedAt)
}
