import QtQuick
import Korvel

// One child of an in-place swap. It shows what its component builds as its transition stages it
// at `progress`, the raw value of its own animation (0 hidden, 1 shown), and runs that animation
// forward to arrive and in reverse to leave. While it leaves or stands dismissed it ignores the
// pointer, so a click during a swap reaches the arriving child or whatever lies beneath.
Item {
    id: root

    // Taken once: a leaving child keeps its content whatever its switcher shows next.
    property Component sourceComponent
    property var transition: AppSpatialTransition.fadeThrough
    property real progress: 1
    property bool reversing: false
    // The live answer of a shared axis's direction test.
    property bool moveForward: true

    readonly property Item item: content.item
    readonly property bool running: anim.running
    readonly property bool ignoring: reversing || (progress <= 0 && !anim.running)
    readonly property var frame: transition.frameAt(progress, !reversing, moveForward)

    // The reverse reached 0: the switcher drops this child.
    signal dismissed()

    function enter(duration) {
        anim.stop()
        reversing = false
        const ms = AppSpatialTransition.remaining(duration, 1 - progress)
        if (ms <= 0) {
            progress = 1
            return
        }
        anim.to = 1
        anim.duration = ms
        anim.start()
    }

    function leave(duration) {
        anim.stop()
        reversing = true
        const ms = AppSpatialTransition.remaining(duration, progress)
        if (ms <= 0) {
            progress = 0
            dismissed()
            return
        }
        anim.to = 0
        anim.duration = ms
        anim.start()
    }

    implicitWidth: content.item ? content.item.implicitWidth : 0
    implicitHeight: content.item ? content.item.implicitHeight : 0

    // An arriving child still at opacity 0 takes clicks all the same.
    opacity: frame.opacity
    transform: [
        Scale {
            origin.x: root.width * root.frame.originX
            origin.y: root.height * root.frame.originY
            xScale: root.frame.scale
            yScale: root.frame.scale
        },
        Translate {
            x: root.frame.dx * root.width
            y: root.frame.dy * root.height
        }
    ]

    // The exit pointer guard: an item that clips and contains no point hides its children from
    // pointer delivery, without the disabled look a disabled control would take on.
    clip: ignoring
    containmentMask: ignoring ? noPoint : null
    QtObject {
        id: noPoint
        function contains(point: point): bool { return false }
    }

    Loader {
        id: content
        sourceComponent: root.sourceComponent
        // A child that gives only a size keeps it as its natural size; then it follows this slot.
        // (Some items, such as layouts, compute their natural size and refuse another.)
        onLoaded: {
            try {
                if (item.implicitWidth <= 0)
                    item.implicitWidth = item.width
            } catch (e) {}
            try {
                if (item.implicitHeight <= 0)
                    item.implicitHeight = item.height
            } catch (e) {}
            item.width = Qt.binding(function() { return root.width })
            item.height = Qt.binding(function() { return root.height })
        }
    }

    NumberAnimation {
        id: anim
        target: root
        property: "progress"
        // Linear: the staged values carry the curves.
        easing.type: Easing.Linear
        onFinished: if (root.reversing && root.progress <= 0) root.dismissed()
    }
}
