import QtQuick
import Korvel

// Wraps a modal's content so that a change of its size animates: growing in 250 ms,
// shrinking in 150 ms (or the child's `sizeFollowMs` both ways), anchored at the top centre and clipped to the animating box. The child
// is laid out at its new size at once; only the visible box moves. Under reduced motion the
// box follows at once.
Item {
    id: shell

    default property alias content: holder.data
    // The room the modal has; a taller child gets this height (and scrolls inside).
    property real maxHeight: Infinity

    readonly property Item child: holder.children.length > 0 ? holder.children[0] : null
    readonly property real targetWidth: child ? child.implicitWidth : 0
    readonly property real targetHeight: child ? Math.max(0, Math.min(child.implicitHeight, maxHeight)) : 0
    readonly property bool animating: widthAnimation.running || heightAnimation.running
    property real shownWidth: 0
    property real shownHeight: 0

    implicitWidth: shownWidth
    implicitHeight: shownHeight
    clip: true

    function follow(animation, name, to) {
        animation.stop()
        const from = shell[name]
        // A content may ask for one duration both ways (its `sizeFollowMs`), also through the
        // modal's content loader.
        const c = shell.child
        const asking = !c ? null : (c.sizeFollowMs !== undefined ? c : (c.item ? c.item : null))
        const own = asking && asking.sizeFollowMs !== undefined ? asking.sizeFollowMs : 0
        const ms = Theme.motion.duration(own > 0 ? own : (to > from ? 250 : 150))
        // The first size is not animated: the content arrives with it.
        if (ms <= 0 || from <= 0 || !shell.visible) {
            shell[name] = to
            return
        }
        animation.from = from
        animation.to = to
        animation.duration = ms
        animation.start()
    }

    onTargetWidthChanged: follow(widthAnimation, "shownWidth", targetWidth)
    onTargetHeightChanged: follow(heightAnimation, "shownHeight", targetHeight)
    Component.onCompleted: {
        shownWidth = targetWidth
        shownHeight = targetHeight
    }

    NumberAnimation {
        id: widthAnimation
        target: shell
        property: "shownWidth"
        easing.type: Easing.BezierSpline
        easing.bezierCurve: Theme.motion.enterCurve
    }
    NumberAnimation {
        id: heightAnimation
        target: shell
        property: "shownHeight"
        easing.type: Easing.BezierSpline
        easing.bezierCurve: Theme.motion.enterCurve
    }

    Item {
        id: holder
        anchors.top: parent.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: shell.width
        height: shell.targetHeight
        onChildrenChanged: {
            const c = children.length > 0 ? children[0] : null
            if (c) {
                c.width = Qt.binding(function() { return holder.width })
                c.height = Qt.binding(function() { return holder.height })
            }
        }
    }
}
