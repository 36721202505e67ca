import QtQuick
import Korvel

// The floating create button of mobile-class boards: a 56 square in the primary colour with
// the plus icon, a tooltip and the label as its accessible name. It gives way to the software
// keyboard (scaling and fading out and back in); on the desktop the keyboard's height is 0.
FocusScope {
    id: root

    // Tooltip and accessible name; the button shows no text.
    property string label: ""
    property var icon: AppIcons.fromCodePoint(0xE3D4)
    // The software keyboard's height; 0 while none is up.
    property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    readonly property bool shown: keyboardHeight <= 0
    readonly property var colors: Theme.colors
    readonly property bool hovered: hover.hovered

    signal pressed()

    function activate() {
        if (!shown)
            return
        AppHaptics.selection()
        root.pressed()
    }

    implicitWidth: 56
    implicitHeight: 56
    activeFocusOnTab: shown
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.ignored: !shown
    Accessible.onPressAction: activate()
    Keys.onSpacePressed: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()

    // Scale-and-fade in and out with the keyboard.
    Item {
        id: presence
        objectName: "fabPresence"
        anchors.fill: parent
        opacity: root.shown ? 1 : 0
        scale: root.shown ? 1 : 0.86
        visible: opacity > 0
        enabled: root.shown
        readonly property var curve: root.shown ? Theme.motion.enterCurve : Theme.motion.exitCurve

        Behavior on opacity {
            NumberAnimation { duration: Theme.motion.duration(150); easing.type: Easing.BezierSpline; easing.bezierCurve: presence.curve }
        }
        Behavior on scale {
            NumberAnimation { duration: Theme.motion.duration(150); easing.type: Easing.BezierSpline; easing.bezierCurve: presence.curve }
        }

        AppInteractiveScale {
            id: scaler
            objectName: "fabScale"
            anchors.fill: parent
            sizedByContent: false
            hasTap: true
            scaleDown: 0.92
            onTapped: root.activate()

            AppElevationShadow {
                anchors.fill: parent
                anchors.margins: -margin
                radius: 16
                shadows: root.colors.shadowLevel(2)
            }

            Rectangle {
                anchors.fill: parent
                radius: 16
                color: root.colors.primary
            }

            Rectangle {
                anchors.fill: parent
                anchors.margins: -3
                radius: 19
                color: "transparent"
                border.width: 2
                border.color: root.colors.textPrimary
                visible: root.activeFocus
            }

            AppIcon {
                anchors.centerIn: parent
                width: 24
                height: 24
                size: 24
                icon: root.icon
                color: root.colors.foregroundOn(root.colors.primary)
            }
        }

        HoverHandler { id: hover }

        PlainTextToolTip {
            objectName: "fabTooltip"
            text: root.label
            announced: false
            visible: root.hovered && root.shown && root.label !== ""
        }
    }
}
