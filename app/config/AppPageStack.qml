import QtQuick
import QtQuick.Controls
import Korvel

// A page stack with the application's page transition: on wide windows a pushed page grows
// slightly into place while it fades in; on narrow ones it slides in from the right while the
// page beneath drifts left and shrinks. The first page and reduced motion get none.
StackView {
    id: stack

    readonly property bool wide: SpatialPageTransition.isWide(width)
    readonly property bool animated: !Theme.motion.reduced
    readonly property int pageDuration: Theme.motion.page

    pushEnter: !animated ? null : wide ? wideEnter : narrowEnter
    pushExit: !animated ? null : wide ? wideStay : narrowCover
    popEnter: !animated ? null : wide ? wideStay : narrowUncover
    popExit: !animated ? null : wide ? wideLeave : narrowLeave
    replaceEnter: pushEnter
    replaceExit: !animated ? null : wide ? wideLeave : narrowLeave

    Transition {
        id: wideEnter
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: stack.pageDuration * 0.72; easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; from: 0.985; to: 1; duration: stack.pageDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.enterCurve }
    }
    Transition {
        id: wideStay
        PauseAnimation { duration: stack.pageDuration }
    }
    Transition {
        id: wideLeave
        SequentialAnimation {
            PauseAnimation { duration: stack.pageDuration * 0.28 }
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: stack.pageDuration * 0.72; easing.type: Easing.OutCubic }
        }
        NumberAnimation { property: "scale"; from: 1; to: 0.985; duration: stack.pageDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.enterCurve }
    }
    Transition {
        id: narrowEnter
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: stack.pageDuration * 0.72; easing.type: Easing.OutCubic }
        NumberAnimation { property: "x"; from: stack.width * 0.16; to: 0; duration: stack.pageDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.enterCurve }
    }
    Transition {
        id: narrowCover
        NumberAnimation { property: "x"; from: 0; to: -stack.width * 0.08; duration: stack.pageDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.enterCurve }
        NumberAnimation { property: "scale"; from: 1; to: 0.97; duration: stack.pageDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.enterCurve }
    }
    Transition {
        id: narrowUncover
        NumberAnimation { property: "x"; from: -stack.width * 0.08; to: 0; duration: stack.pageDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.enterCurve }
        NumberAnimation { property: "scale"; from: 0.97; to: 1; duration: stack.pageDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.enterCurve }
    }
    Transition {
        id: narrowLeave
        SequentialAnimation {
            PauseAnimation { duration: stack.pageDuration * 0.28 }
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: stack.pageDuration * 0.72; easing.type: Easing.OutCubic }
        }
        NumberAnimation { property: "x"; from: 0; to: stack.width * 0.16; duration: stack.pageDuration; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.enterCurve }
    }
}
