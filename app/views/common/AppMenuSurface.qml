import QtQuick
import Korvel

// The card every menu is drawn on: the palette's surface, radius 12, an elevation-6 shadow in the
// palette's shadow tint (alpha 0.14 in light themes, 0.42 in dark ones).
Item {
    id: root

    default property alias content: body.data
    readonly property var colors: Theme.colors

    AppMenuShadow {
        anchors.fill: parent
        radius: 12
        shadows: [{
            color: root.colors.withAlpha(root.colors.shadowTint, root.colors.isLight ? 0.14 : 0.42),
            offset: Qt.point(0, 3), blur: 14, spread: 0
        }]
    }

    Rectangle {
        id: body
        anchors.fill: parent
        radius: 12
        color: root.colors.surface
        antialiasing: true
    }
}
