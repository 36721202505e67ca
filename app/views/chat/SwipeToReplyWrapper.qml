import QtQuick
import Korvel

// Drag a message to the left to answer it (phones): the message follows the finger, a reply
// icon grows in at the right edge, a tick marks the point past which letting go replies, and
// the message springs back. It fills the view it serves, which moves itself by `offset`.
Item {
    id: root

    property var replyAction: null
    readonly property real offset: model.offset

    objectName: "swipeToReply"

    SwipeToReplyModel { id: model }

    NumberAnimation {
        id: springBack
        target: model
        property: "offset"
        to: 0
        duration: 250
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1]
    }
    function settle() {
        springBack.stop()
        if (model.animatesBack(Theme.motion.reduced)) {
            springBack.from = model.offset
            springBack.start()
        } else {
            model.setOffset(0)
        }
    }

    DragHandler {
        id: drag
        target: null
        yAxis.enabled: false
        // Only leftward drags: the list keeps vertical ones, other gestures rightward ones. The
        // claim is decided on the first movement of each drag.
        property real lastX: 0
        property int claim: 0 // 0 undecided, 1 claimed, -1 given up
        onActiveChanged: {
            if (active) {
                springBack.stop()
                lastX = 0
                claim = 0
                return
            }
            const claimed = claim === 1
            claim = 0
            if (!claimed)
                return
            const replies = model.end()
            if (model.offset > 0)
                root.settle()
            if (replies && typeof root.replyAction === "function")
                root.replyAction()
        }
        onTranslationChanged: {
            if (!active)
                return
            if (claim === 0) {
                claim = LeftwardDragRule.keepsTracking(translation.x, translation.y, translation.x) ? 1 : -1
                if (claim === 1)
                    model.start()
            }
            if (claim !== 1)
                return
            const dx = translation.x - lastX
            lastX = translation.x
            if (model.update(dx))
                AppHaptics.selection()
        }
        onCanceled: {
            claim = 0
            model.cancel()
            if (model.offset > 0)
                root.settle()
        }
    }

    // The reply icon behind the message's right edge.
    Rectangle {
        objectName: "swipeReplyIcon"
        visible: model.offset > 0.01
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 32
        height: 32
        radius: 16
        opacity: model.progress
        scale: 0.65 + 0.35 * model.progress
        color: model.offset >= 54 ? Theme.colors.primary : Theme.colors.surface
        AppIcon {
            anchors.centerIn: parent
            icon: AppIcons.fromCodePoint(0xE024)
            size: 16
            color: model.offset >= 54 ? "white" : Theme.colors.textSecondary
        }
    }
}
