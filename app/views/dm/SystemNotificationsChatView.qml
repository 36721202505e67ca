import QtQuick
import Korvel

// Stands in for the official notices chat until its own work lands.
StandInPanel {
    objectName: "dm_mode_system"
    title: L10n.t.officialNotices
    glyph: 0xE0CE
}
