import QtQuick
import Korvel

// The round badge the owner, new-member and verified badges share: a circle with a centred
// glyph, press feedback and a tooltip above it.
Item {
    id: root
    property real size: 16
    property color fill
    property int glyph: 0
    property real glyphScale: 0.7
    property color glyphColor
    property string tooltip: ""
    property bool mobile: false

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: tooltip

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.fill
        scale: area.pressed ? 0.88 : 1
        Behavior on scale { NumberAnimation { duration: Theme.motion.duration(area.pressed ? 80 : 250) } }
        AppIcon {
            anchors.centerIn: parent
            icon: AppIcons.fromCodePoint(root.glyph)
            size: root.size * root.glyphScale
            color: root.glyphColor
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: root.mobile ? Qt.ArrowCursor : Qt.PointingHandCursor
        property bool tapped: false
        onClicked: tapped = !tapped
        Loader {
            anchors.fill: parent
            active: root.tooltip !== "" && (area.containsMouse || area.tapped)
            sourceComponent: PlainTextToolTip { visible: true; text: root.tooltip }
        }
    }
}
