import QtQuick
import Korvel

// The blue verified badge of an academy.
RoundBadge {
    property string tooltipText: ""
    fill: "#2563EB"
    glyph: 0xE182
    glyphScale: 0.68
    glyphColor: Theme.colors.foregroundOn("#2563EB")
    tooltip: tooltipText !== "" ? tooltipText : L10n.t.verifiedAcademy
}
