import QtQuick
import Korvel

// A round placeholder (avatars, icons), always in the shimmer's colour.
AppShimmerBox {
    property real diameter: 40

    boxWidth: diameter
    boxHeight: diameter
    radius: diameter / 2
    takesOwnColor: false
}
