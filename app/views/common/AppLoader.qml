import QtQuick
import Korvel

// The one progress indicator. Orbital: a ring where two tapered crescents chase each other (with
// a breathing spark at the centre of loaders of 22 and up) or, with a `value`, an arc from the
// top. Button: the same in the colours of a filled button. Bar: a thin bar where two ribbons
// sweep or, with a `value`, a fill from the start. Under reduced motion it stands still: the ring
// at phase 0.18, the bar as a centred segment.
Item {
    id: root

    enum Mode { Orbital, Bar, Button }

    property int mode: AppLoader.Orbital
    // Side of the ring's square; the bar ignores it (its thickness is the item's height, 3 unless set).
    property real size: 24
    // Unset values take the defaults: stroke size * 0.135 (1.85..3.6); colour onPrimary for a
    // button, primaryText otherwise; track the colour at alpha 0.18 / 0.14; spark from 22 up;
    // round bar ends.
    property var strokeWidth
    property var color
    property var trackColor
    // Progress 0..1; unset is indeterminate.
    property var value
    property var showSpark
    property var borderRadius
    // A view shown at the centre of the ring (an avatar, an icon).
    property Item center: null
    property bool reduceMotion: Theme.motion.reduced

    readonly property bool indeterminate: value === undefined || value === null
    readonly property bool animating: indeterminate && !reduceMotion
    readonly property alias phase: loop.phase
    readonly property alias painter: painter
    readonly property bool isBar: mode === AppLoader.Bar
    readonly property color resolvedColor: color !== undefined && color !== null ? color
                                         : mode === AppLoader.Button ? Theme.colors.onPrimary : Theme.colors.primaryText

    implicitWidth: isBar ? (parent ? parent.width : 0) : size
    implicitHeight: isBar ? 3 : size

    Accessible.role: Accessible.ProgressBar
    Accessible.name: ""
    Accessible.description: painter.valueText

    onCenterChanged: {
        if (center) {
            center.parent = root
            center.anchors.centerIn = root
        }
    }

    LoopPhase {
        id: loop
        period: 1350
        restPhase: 0.18
        running: root.animating
    }

    LoaderPainter {
        id: painter
        anchors.fill: parent
        z: -1
        mode: root.mode === AppLoader.Bar ? LoaderPainter.Bar : root.mode === AppLoader.Button ? LoaderPainter.Button : LoaderPainter.Orbital
        phase: loop.phase
        color: root.resolvedColor
        trackColor: root.trackColor !== undefined && root.trackColor !== null ? root.trackColor
                  : Theme.colors.withAlpha(root.resolvedColor, root.mode === AppLoader.Button ? 0.18 : 0.14)
        indeterminate: root.indeterminate
        value: root.indeterminate ? 0 : Number(root.value)
        strokeWidth: typeof root.strokeWidth === "number" ? root.strokeWidth : 0
        showSpark: root.showSpark === true ? 1 : root.showSpark === false ? 0 : -1
        hasCenter: root.center !== null
        still: root.reduceMotion
        cornerRadius: typeof root.borderRadius === "number" ? root.borderRadius : -1
    }
}
