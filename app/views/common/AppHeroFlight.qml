import QtQuick
import QtQuick.Controls
import Korvel

// One shared-element flight in the window's overlay, opened through the overlay host
// (AppOverlays.open): a proxy of the two ends (AppHeroFlightShuttle) travels along an arc from
// the source item's place to the target item's while both ends are hidden, then the proxy goes
// and the ends show again. It takes a page route's length (opening or closing, `reverse`), so
// under reduced motion it ends at once without flying. The ends are measured again on every
// frame of the flight, so it lands on an end that slides in with its page or resizes meanwhile.
Item {
    id: flight

    property Item sourceItem: null
    property Item targetItem: null
    property bool reverse: false
    // Length in ms; a page route's by default.
    property int duration: reverse ? AppSpatialTransition.pageClose : AppSpatialTransition.pageOpen

    // 0 at the start of the flight, 1 when landed.
    property real value: 0
    readonly property real progress: reverse ? 1 - value : value
    // Each end's place in the overlay, measured on every frame of the flight.
    property rect sourceRect: Qt.rect(0, 0, 0, 0)
    property rect targetRect: Qt.rect(0, 0, 0, 0)
    // The lower route's end (source while opening, target while closing) and the upper one's.
    readonly property rect lowerRect: reverse ? targetRect : sourceRect
    readonly property rect upperRect: reverse ? sourceRect : targetRect
    readonly property Item shuttle: shuttleItem

    signal finished(var result)

    function open() {
        if (parent && parent.Overlay.overlay)
            parent = parent.Overlay.overlay
        if (duration <= 0 || !sourceItem || !targetItem || !parent) {
            // Not from inside the host's own open() call.
            Qt.callLater(function() { flight.finished(null) })
            return
        }
        measure()
        animation.start()
    }

    // An end that is gone keeps its last place.
    function measure() {
        if (sourceItem)
            sourceRect = sourceItem.mapToItem(parent, 0, 0, sourceItem.width, sourceItem.height)
        if (targetItem)
            targetRect = targetItem.mapToItem(parent, 0, 0, targetItem.width, targetItem.height)
    }

    onValueChanged: if (animation.running && parent) measure()

    anchors.fill: parent
    z: 1000

    NumberAnimation {
        id: animation
        target: flight
        property: "value"
        from: 0
        to: 1
        duration: flight.duration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.4, 0.0, 0.2, 1.0, 1, 1]
        onFinished: flight.finished(null)
    }

    AppHeroFlightShuttle {
        id: shuttleItem
        objectName: "heroFlightShuttle"
        readonly property rect box: HeroHubGeometry.arcRect(flight.lowerRect, flight.upperRect, flight.progress)
        visible: animation.running
        x: box.x
        y: box.y
        width: box.width
        height: box.height
        progress: flight.progress
        reverse: flight.reverse
        source: flight.sourceItem
        target: flight.targetItem
        hideEnds: animation.running
    }
}
