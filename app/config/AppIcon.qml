import QtQuick
import Korvel

// One icon of the set in a weight, size and colour. The duotone weight draws its background
// layer beneath the foreground glyph. Accepts an AppIconData or a single glyph.
Item {
    id: root

    property var icon
    property real size: 20
    property color color: Theme.colors.textSecondary
    // An AppIcons style; -1 takes it from `filled` (fill or bold), else the icon's own.
    property int iconStyle: -1
    property var filled: undefined
    property var duotoneSecondaryColor: undefined
    property real duotoneSecondaryOpacity: -1

    readonly property bool hasIcon: icon !== undefined && icon !== null
    readonly property var layers: hasIcon ? AppIcons.layers(icon, iconStyle, filled === undefined ? -1 : (filled ? 1 : 0)) : null
    readonly property bool mirrored: layers !== null && layers.mirror && LayoutMirroring.enabled

    implicitWidth: hasIcon ? size : 0
    implicitHeight: hasIcon ? size : 0
    transform: Scale { xScale: root.mirrored ? -1 : 1; origin.x: root.width / 2 }

    Image {
        anchors.fill: parent
        visible: root.layers !== null && root.layers.picture !== ""
        source: visible ? root.layers.picture : ""
        sourceSize: Qt.size(root.size, root.size)
        fillMode: Image.PreserveAspectFit
    }

    Text {
        anchors.fill: parent
        visible: root.layers !== null && root.layers.background !== ""
        text: visible ? root.layers.background : ""
        textFormat: Text.PlainText
        font.family: visible ? root.layers.backgroundFamily : ""
        font.pixelSize: root.size
        lineHeight: 1.0
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: AppIcons.duotoneColor(root.duotoneSecondaryColor, root.color, Theme.colors.primary,
                                     root.duotoneSecondaryOpacity, Theme.isLight)
        Accessible.ignored: true
    }

    Text {
        anchors.fill: parent
        visible: root.layers !== null && root.layers.glyph !== ""
        text: visible ? root.layers.glyph : ""
        textFormat: Text.PlainText
        font.family: visible ? root.layers.family : ""
        font.pixelSize: root.size
        lineHeight: 1.0
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        color: root.color
    }
}
