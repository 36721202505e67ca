import QtQuick
import QtQuick.Layouts
import Korvel

// A rectangular placeholder. Without a width or height it takes the room its parent gives.
// Inside an AppShimmer it pulses with it; outside one it stays in the base colour.
Item {
    id: root

    // Negative: take the parent's room in that direction.
    property real boxWidth: -1
    property real boxHeight: -1
    property real radius: 12
    // The placeholder's own colour; undefined takes the shimmer's.
    property var color: undefined
    // A circle always takes the shimmer's colour.
    property bool takesOwnColor: true

    readonly property Item shimmer: {
        for (let p = root.parent; p; p = p.parent) {
            if (p.isAppShimmer === true)
                return p
        }
        return null
    }
    readonly property color shownColor: ShimmerMath.placeholderColor(
        shimmer ? (shimmer.animating ? ShimmerMath.AnimatingScope : ShimmerMath.StillScope) : ShimmerMath.NoScope,
        takesOwnColor ? root.color : undefined,
        shimmer ? shimmer.baseColor : Theme.colors.shimmerBase,
        shimmer ? shimmer.highlightColor : Theme.colors.shimmerHighlight,
        shimmer ? shimmer.pulse : 0,
        Theme.isLight)

    implicitWidth: boxWidth >= 0 ? boxWidth : (parent ? parent.width : 0)
    implicitHeight: boxHeight >= 0 ? boxHeight : (parent ? parent.height : 0)
    Layout.fillWidth: boxWidth < 0
    Layout.fillHeight: boxHeight < 0

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.shownColor
    }
}
