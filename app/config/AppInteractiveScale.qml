import QtQuick
import Korvel

// Press feedback of a pressable surface: it shrinks a little under the pointer and springs back
// with a slight overshoot; a tap gives a light haptic cue, then `tapped`.
Item {
    id: root

    default property alias content: holder.data
    // False shows the content untouched: no scaling, no tap, no cursor.
    property bool interactive: true
    property bool hasTap: false
    property real scaleDown: 0.968
    signal tapped()

    readonly property bool isInteractiveScale: true
    readonly property bool animated: interactive && !Theme.motion.reduced
    readonly property alias pressed: controller.pressed

    implicitWidth: holder.children.length > 0 ? holder.children[0].implicitWidth : 0
    implicitHeight: holder.children.length > 0 ? holder.children[0].implicitHeight : 0

    // The scale-down of the nearest enclosing animated press scale, or -1.
    function enclosingScaleDown() {
        for (let p = root.parent; p; p = p.parent) {
            if (p.isInteractiveScale === true && p.animated)
                return p.scaleDown
        }
        return -1
    }

    function animateTo(target, pressing) {
        if (!root.animated) {
            anim.stop()
            holder.scale = 1
            return
        }
        if (Math.abs(holder.scale - target) < 0.0001 && !anim.running)
            return
        anim.stop()
        anim.from = holder.scale
        anim.to = target
        anim.duration = pressing ? Theme.motion.press : Theme.motion.release
        anim.easing.bezierCurve = pressing ? Theme.motion.pressCurve : Theme.motion.releaseCurve
        anim.start()
    }

    PressScaleController {
        id: controller
        enabled: root.interactive
        scaleDown: root.scaleDown
        onPressedChanged: root.animateTo(targetScale, pressed)
        onSnapToRest: { anim.stop(); holder.scale = 1 }
    }

    Item {
        id: holder
        anchors.fill: parent
        transformOrigin: Item.Center
    }

    NumberAnimation {
        id: anim
        target: holder
        property: "scale"
        easing.type: Easing.BezierSpline
    }

    PointHandler {
        enabled: root.animated
        acceptedButtons: Qt.LeftButton
        onActiveChanged: active ? controller.pointerDown(point.pressPosition) : controller.pointerUp()
        onPointChanged: if (active) controller.pointerMove(point.position)
    }

    TapHandler {
        enabled: root.interactive && root.hasTap
        acceptedButtons: Qt.LeftButton
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: {
            if (controller.movedAway)
                return
            AppHaptics.lightImpact()
            root.tapped()
        }
    }

    HoverHandler {
        enabled: root.interactive && root.hasTap && !ScreenSize.isMobile(root.Window.width, root.Window.height)
        cursorShape: Qt.PointingHandCursor
    }
}
