import QtQuick
import Korvel

// Stands in for the friends view until its own work lands; keeps the tab asked for and the
// request counter it was given.
StandInPanel {
    property int tabIndex: 0
    property int tabRequest: 0
    objectName: "dm_mode_friends"
    title: L10n.t.friends
    detail: "tab " + tabIndex
    glyph: 0xE4D6
}
