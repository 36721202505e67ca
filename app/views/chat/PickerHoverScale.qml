import QtQuick
import Korvel

// Grows a picker cell and tints it while it is active (hovered, focused or highlighted). The
// animation is made on the first activation only: grids of hundreds of cells carry none idle.
Item {
    id: root

    property bool active: false
    property real activeScale: 1.18
    property color idleColor: "transparent"
    property color activeColor: Theme.colors.hoverOverlay
    property real radius: 12
    property real padding: 0
    property bool paintSurface: true
    default property alias content: holder.data

    // 0 idle, 1 active.
    property real progress: active ? 1 : 0
    property var animation: null

    onActiveChanged: {
        if (Theme.motion.reduced) {
            if (animation)
                animation.stop()
            progress = active ? 1 : 0
            return
        }
        if (!animation)
            animation = animationComponent.createObject(root)
        animation.stop()
        animation.to = active ? 1 : 0
        animation.easing.type = active ? Easing.BezierSpline : Easing.OutCubic
        animation.start()
    }

    Component {
        id: animationComponent
        NumberAnimation {
            target: root
            property: "progress"
            duration: 150
            easing.bezierCurve: [0.34, 1.45, 0.64, 1.0, 1, 1]
        }
    }

    Rectangle {
        anchors.fill: parent
        // Idle cells of a grid of hundreds draw no surface at all.
        visible: root.paintSurface && (root.progress > 0 || root.idleColor.a > 0)
        radius: root.radius
        color: Qt.tint(root.idleColor, Qt.rgba(root.activeColor.r, root.activeColor.g, root.activeColor.b,
                                               root.activeColor.a * Math.min(1, Math.max(0, root.progress))))
        scale: holder.scale
    }

    Item {
        id: holder
        anchors.fill: parent
        anchors.margins: root.padding
        scale: 1 + (root.activeScale - 1) * root.progress
    }
}
