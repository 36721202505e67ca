import QtQuick
import Korvel

// The thin vertical grip between two panes: drag it to resize a pane, double-click it to give
// the pane its default width back. It reports horizontal movements since the previous update
// (the owner clamps the size) and lets presses reach what lies beneath.
Item {
    id: root

    property string tooltip: ""
    readonly property bool hovered: hover.hovered
    readonly property bool dragging: drag.active
    readonly property bool highlighted: hovered || dragging

    signal dragStarted()
    // The horizontal movement in logical pixels since the previous update.
    signal dragged(real delta)
    // After a drag ends or is cancelled.
    signal dragEnded()
    signal reset()

    implicitWidth: 8
    clip: true

    Rectangle {
        x: Math.floor((root.width - 1) / 2)
        width: 1
        height: root.height
        color: Theme.colors.dividerColor
    }

    Rectangle {
        id: bar
        objectName: "resizeBar"
        width: root.highlighted ? 3 : 0
        x: (root.width - width) / 2
        height: root.height
        radius: width / 2
        color: root.highlighted ? Theme.colors.primaryText : "transparent"

        Behavior on width {
            NumberAnimation { duration: Theme.motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.standardCurve }
        }
        Behavior on color {
            ColorAnimation { duration: Theme.motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.standardCurve }
        }
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.SplitHCursor
    }

    // Watches presses without taking them (what lies beneath gets them too, even when it grabs
    // the pointer): a second press soon after and near the first is a double-click. Declared
    // before the drag handler: in the other order the press stops at this item.
    PointHandler {
        id: presses
        property double lastPress: -1
        property point lastAt
        acceptedButtons: Qt.LeftButton
        onActiveChanged: {
            if (!active)
                return
            const now = Date.now()
            const at = point.scenePosition
            const near = Math.abs(at.x - lastAt.x) <= Qt.styleHints.startDragDistance
                      && Math.abs(at.y - lastAt.y) <= Qt.styleHints.startDragDistance
            if (lastPress >= 0 && now - lastPress <= Qt.styleHints.mouseDoubleClickInterval && near) {
                lastPress = -1
                AppHaptics.selection()
                root.reset()
            } else {
                lastPress = now
                lastAt = at
            }
        }
    }

    DragHandler {
        id: drag
        property real last: 0
        target: null
        yAxis.enabled: false
        cursorShape: Qt.SplitHCursor
        onActiveChanged: {
            if (active) {
                last = 0
                presses.lastPress = -1
                root.dragStarted()
            } else {
                root.dragEnded()
            }
        }
        onTranslationChanged: {
            if (!active)
                return
            const delta = translation.x - last
            last = translation.x
            if (delta !== 0)
                root.dragged(delta)
        }
    }

    PlainTextToolTip {
        text: root.tooltip
        announced: false
        delay: 700
        visible: root.hovered && !root.dragging && root.tooltip !== ""
    }
}
