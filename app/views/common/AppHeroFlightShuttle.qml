import QtQuick
import Korvel

// The general flight element of a shared-element pair (an avatar, an attachment opening into a
// viewer): the two ends' pictures cross-faded at the flight's size, the corners going from 12 to
// square. `progress` runs 0 to 1 while a route opens and 1 to 0 while it closes (`reverse`);
// `source` is the end on the route the flight leaves, `target` the one on the route it reaches.
Item {
    id: root

    property real progress: 0
    property bool reverse: false
    property Item source: null
    property Item target: null
    // Hides the two ends themselves while the proxy stands for them.
    property bool hideEnds: false

    readonly property real eased: HeroHubGeometry.shuttleProgress(progress, reverse)
    readonly property real radius: HeroHubGeometry.shuttleRadius(eased)

    // Qt Quick clips to rectangles only: the corners are not rounded.
    clip: radius > 0

    ShaderEffectSource {
        objectName: "heroShuttleSource"
        anchors.fill: parent
        sourceItem: root.source
        opacity: 1 - root.eased
        visible: root.source !== null && opacity > 0
        live: true
        hideSource: root.hideEnds
    }

    ShaderEffectSource {
        objectName: "heroShuttleTarget"
        anchors.fill: parent
        sourceItem: root.target
        opacity: root.eased
        visible: root.target !== null && opacity > 0
        live: true
        hideSource: root.hideEnds
    }
}
