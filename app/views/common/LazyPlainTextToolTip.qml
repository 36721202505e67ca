import QtQuick
import Korvel

// A PlainTextToolTip made only while it is to show: rows that carry several tooltips pay for
// none of them until the pointer rests on one. It fills its parent, so the tip centres over it.
Loader {
    id: lazy

    property string text: ""
    property bool shown: false
    // -1 keeps the tooltip's own delay.
    property int delay: -1
    property bool announced: true

    anchors.fill: parent
    active: shown && text !== ""
    sourceComponent: Item {
        PlainTextToolTip {
            id: tip
            // Shown once made, so the delay runs as for a tooltip that was already there.
            property bool made: false
            visible: made
            Component.onCompleted: made = true
            text: lazy.text
            announced: lazy.announced
            delay: lazy.delay >= 0 ? lazy.delay : style.waitMs
        }
    }
}
