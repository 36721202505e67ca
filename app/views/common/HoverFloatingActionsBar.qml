import QtQuick
import Korvel

// The frame of a row's floating action bar in the window's overlay, made and placed by
// HoverFloatingActionsHost while the bar is mounted: it fades and scales the caller's bar in
// and out about its right-centre point, tells the host when the pointer is on it, and lets
// the pointer through while hidden.
Item {
    id: frame

    property HoverFloatingActionsHost host
    property Component bar
    property bool shown: false
    property int duration: 150
    // False when the row has collapsed to nothing.
    property bool placed: true
    // The bar's right edge this far from the overlay's right edge.
    property real rightDistance: 0
    property real maxWidth: 96
    readonly property Item barItem: loader.item
    readonly property var curve: shown ? Theme.motion.standardCurve : Theme.motion.exitCurve

    objectName: "hoverActionsBarFrame"
    visible: placed
    enabled: shown
    width: Math.min(loader.implicitWidth, maxWidth)
    height: loader.implicitHeight
    x: parent ? parent.width - rightDistance - width : 0
    opacity: shown ? 1 : 0
    scale: shown ? 1 : 0.88
    transformOrigin: Item.Right

    Behavior on opacity {
        NumberAnimation { duration: frame.duration; easing.type: Easing.BezierSpline; easing.bezierCurve: frame.curve }
    }
    Behavior on scale {
        NumberAnimation { duration: frame.duration; easing.type: Easing.BezierSpline; easing.bezierCurve: frame.curve }
    }

    HoverHandler {
        onHoveredChanged: if (frame.host) frame.host.setBarHovered(hovered)
    }

    Loader {
        id: loader
        width: frame.width
        sourceComponent: frame.bar
    }
}
