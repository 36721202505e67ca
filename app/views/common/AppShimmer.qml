import QtQuick
import Korvel

// A loading skeleton: the placeholders inside pulse together between the palette's two shimmer
// colours, driven by this one animation. The skeleton shows only after the appearance delay
// (then fades in), so one replaced quickly is never seen; pass 0 to show it at once.
Item {
    id: root

    default property alias content: layer.data
    property int appearanceDelay: ShimmerMath.appearanceDelayMs

    // What the placeholders read.
    readonly property bool isAppShimmer: true
    readonly property bool animating: !Theme.motion.reduced
    property real phase: 0
    readonly property real pulse: animating ? ShimmerMath.pulse(phase) : 0
    readonly property color baseColor: Theme.colors.shimmerBase
    readonly property color highlightColor: Theme.colors.shimmerHighlight
    readonly property color currentColor: animating ? ShimmerMath.currentColor(baseColor, highlightColor, pulse) : baseColor
    readonly property bool light: Theme.isLight
    readonly property bool shown: appearance.shown

    implicitWidth: layer.children.length > 0 ? layer.children[0].implicitWidth : 0
    implicitHeight: layer.children.length > 0 ? layer.children[0].implicitHeight : 0

    ShimmerAppearance {
        id: appearance
        delay: root.appearanceDelay
    }

    Item {
        id: layer
        anchors.fill: parent
        opacity: appearance.shown ? 1 : 0
        Behavior on opacity {
            enabled: appearance.fades
            NumberAnimation { duration: Theme.motion.duration(ShimmerMath.fadeInMs); easing.type: Easing.OutCubic }
        }
    }

    NumberAnimation on phase {
        from: 0
        to: 1
        duration: ShimmerMath.periodMs
        loops: Animation.Infinite
        running: appearance.pulsing && root.animating
    }
}
