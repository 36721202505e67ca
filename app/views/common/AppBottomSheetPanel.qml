import QtQuick
import Korvel

// The sheet itself: the surface with its top corners rounded (16) and square bottom ones,
// the elevation-8 shadow, the grab handle and the content in a size shell. With dragging
// enabled it follows a downward drag (dragOffset) and, on release, reports whether the drag
// should close it; settle() springs it back.
Item {
    id: panel

    default property alias content: shell.content
    property color color: Theme.colors.surface
    property bool showHandle: true
    // The sheet's height cap: content taller than what is left under the handle scrolls.
    property real maxHeight: Infinity

    property bool dragEnabled: false
    // How far a drag has pulled the sheet down.
    property real dragOffset: 0
    signal dragReleased(bool dismiss)

    readonly property real handleHeight: showHandle ? 8 + 4 + 8 : 0

    function settle() {
        settleAnimation.stop()
        settleAnimation.from = dragOffset
        settleAnimation.duration = Theme.motion.duration(250)
        settleAnimation.start()
    }

    implicitWidth: shell.implicitWidth
    implicitHeight: handleHeight + shell.implicitHeight
    height: implicitHeight
    Accessible.role: Accessible.Dialog

    AppElevationShadow {
        anchors.fill: parent
        anchors.margins: -margin
        shadows: Theme.colors.shadowLevel(2)
        radius: 16
        topCornersOnly: true
    }

    Rectangle {
        anchors.fill: parent
        radius: 16
        color: panel.color
        antialiasing: true
    }
    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: Math.min(16, parent.height / 2)
        color: panel.color
    }


    Rectangle {
        objectName: "sheetHandle"
        visible: panel.showHandle
        y: 8
        anchors.horizontalCenter: parent.horizontalCenter
        width: 36
        height: 4
        radius: 2
        color: Theme.colors.withAlpha(Theme.colors.textMuted, 0.35)
    }

    DragHandler {
        id: drag
        enabled: panel.dragEnabled
        target: null
        xAxis.enabled: false
        property real lastVelocity: 0
        onTranslationChanged: panel.dragOffset = Math.max(0, translation.y)
        onCentroidChanged: if (active) lastVelocity = centroid.velocity.y
        onActiveChanged: {
            if (active) {
                settleAnimation.stop()
                lastVelocity = 0
                return
            }
            panel.dragReleased(ModalRoute.dragDismisses(panel.dragOffset, panel.height, lastVelocity))
        }
    }

    NumberAnimation {
        id: settleAnimation
        target: panel
        property: "dragOffset"
        to: 0
        easing.type: Easing.BezierSpline
        easing.bezierCurve: Theme.motion.enterCurve
    }

    AppModalSizeShell {
        id: shell
        y: panel.handleHeight
        width: parent.width
        maxHeight: Math.max(0, panel.maxHeight - panel.handleHeight)
    }
}
