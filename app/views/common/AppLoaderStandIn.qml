import QtQuick
import Korvel

// Stands in for AppLoader's button mode (the kit's loader, built beside this) where a modal
// button shows its action running: a ring with a turning arc in the label colour; a still
// arc under reduced motion. Replace it with AppLoader when that lands.
Item {
    id: loader

    property real size: 18
    property color color: Theme.colors.onPrimary
    readonly property bool animating: visible && !Theme.motion.reduced

    width: size
    height: size
    Accessible.role: Accessible.ProgressBar

    Canvas {
        id: ring
        anchors.fill: parent
        onPaint: {
            const ctx = getContext("2d")
            ctx.reset()
            const k = Math.min(3.6, Math.max(1.85, loader.size * 0.135))
            const r = Math.max((loader.size - k) / 2, 1)
            ctx.lineWidth = k
            ctx.lineCap = "round"
            ctx.strokeStyle = Qt.rgba(loader.color.r, loader.color.g, loader.color.b, loader.color.a * 0.18)
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
            ctx.stroke()
            ctx.strokeStyle = loader.color
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, -Math.PI / 2, Math.PI * 0.2)
            ctx.stroke()
        }
        Connections {
            target: loader
            function onColorChanged() { ring.requestPaint() }
            function onSizeChanged() { ring.requestPaint() }
        }
    }

    RotationAnimator {
        target: ring
        from: 0
        to: 360
        duration: 1350
        loops: Animation.Infinite
        running: loader.animating
        onRunningChanged: if (!running) ring.rotation = 65
    }
}
