import QtQuick
import Korvel

// A soft shadow beneath a rounded card, for each AppShadow-like value of `shadows` ({color,
// offset, blur, spread}): rings of rounded rectangles that fade outward. Drawn without shader
// effects, so it renders on every scene-graph backend.
Item {
    id: root

    property real radius: 12
    property var shadows: []

    // One ring per step of each shadow: its offset, how far it grows past the card, its colour.
    readonly property var rings: {
        const out = []
        for (const s of root.shadows || []) {
            if (!s)
                continue
            const blur = Math.max(0, s.blur)
            const steps = Math.max(1, Math.min(6, Math.round(blur / 3)))
            const c = s.color
            for (let i = 0; i < steps; ++i) {
                out.push({
                    dx: s.offset.x, dy: s.offset.y,
                    grow: (s.spread || 0) + blur * 0.55 * (i + 1) / steps,
                    color: Qt.rgba(c.r, c.g, c.b, c.a * 1.4 / steps)
                })
            }
        }
        return out
    }

    Repeater {
        model: root.rings

        Rectangle {
            required property var modelData
            x: modelData.dx - modelData.grow
            y: modelData.dy - modelData.grow
            width: root.width + 2 * modelData.grow
            height: root.height + 2 * modelData.grow
            radius: root.radius + modelData.grow
            color: modelData.color
        }
    }
}
