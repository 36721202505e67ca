import QtQuick
import Korvel

// A person's presence: a disc in the status colour with the status glyph cut into it. Ringed
// (on an avatar's edge) it blends between statuses; plain, it switches at once.
StatusDotItem {
    id: dot
    property real size: 10
    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.StaticText
    Accessible.name: StatusDotRules.label(status)
}
