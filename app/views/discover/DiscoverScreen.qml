import QtQuick
import QtQuick.Controls.Basic
import Korvel

// Stands in for the discovery page until its own work lands: it shows the given readouts.
Flickable {
    id: screen
    property Component readoutsComponent: null
    objectName: "discoverScreen"
    contentHeight: readouts.height + 32
    clip: true
    ScrollBar.vertical: ScrollBar {}
    Loader {
        id: readouts
        y: 16
        width: screen.width
        sourceComponent: screen.readoutsComponent
    }
}
