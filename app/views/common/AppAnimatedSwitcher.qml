import QtQuick
import Korvel

// Swaps one child for another in place: the arriving child runs its transition forward in
// `duration`, every leaving child runs it in reverse in `reverseDuration` and is dropped at the
// end. Children stack in their order with the arriving one on top, placed by `alignment`, sized
// by `fit`, clipped to the switcher. A change of `key` or `sourceComponent` swaps (once per
// event-loop turn, so both changing together make one swap). The first child shows at once.
// The owner passes durations through the motion policy.
Item {
    id: root

    property Component sourceComponent
    property var key
    property var transition: AppSpatialTransition.fadeThrough
    // The direction test of a shared-axis transition, read on every frame.
    property bool forward: true
    property int duration: 0
    property int reverseDuration: duration
    property int alignment: Qt.AlignTop | Qt.AlignHCenter
    property int fit: AppSpatialTransition.Loose

    readonly property AppSwapChild currentChild: d.current
    readonly property Item currentItem: d.current ? d.current.item : null
    readonly property int leavingCount: Math.max(0, stage.children.length - (d.current ? 1 : 0))

    // Swaps now rather than on the next event-loop turn.
    function swapNow() {
        d.pending = false
        const animate = d.swapped
        d.swapped = true
        if (d.current)
            d.current.leave(root.reverseDuration)
        d.current = null
        if (!root.sourceComponent)
            return
        const child = slot.createObject(stage, { sourceComponent: root.sourceComponent, progress: animate ? 0 : 1 })
        d.current = child
        if (animate)
            child.enter(root.duration)
    }

    clip: true
    implicitWidth: d.largest(true)
    implicitHeight: d.largest(false)

    onKeyChanged: d.schedule()
    onSourceComponentChanged: d.schedule()
    Component.onCompleted: { d.completed = true; swapNow() }

    QtObject {
        id: d
        property AppSwapChild current: null
        property bool completed: false
        property bool pending: false
        // The first child was placed: later ones arrive with their transition.
        property bool swapped: false

        function schedule() {
            if (!completed || pending)
                return
            pending = true
            Qt.callLater(function() { if (d.pending) root.swapNow() })
        }

        function largest(horizontal) {
            let size = 0
            for (let i = 0; i < stage.children.length; ++i) {
                const c = stage.children[i]
                size = Math.max(size, horizontal ? c.implicitWidth : c.implicitHeight)
            }
            return size
        }
    }

    Item {
        id: stage
        anchors.fill: parent
    }

    Component {
        id: slot
        AppSwapChild {
            id: child
            readonly property bool expand: root.fit === AppSpatialTransition.Expand
            readonly property point place: AppSpatialTransition.alignedPosition(root.alignment,
                                               Qt.size(root.width, root.height), Qt.size(width, height))
            width: expand ? root.width : Math.min(implicitWidth, root.width)
            height: expand ? root.height : Math.min(implicitHeight, root.height)
            x: place.x
            y: place.y
            transition: root.transition
            moveForward: root.forward
            onDismissed: {
                child.parent = null // out of the stack at once; deleted on the next turn
                child.destroy()
            }
        }
    }
}
