import QtQuick
import Korvel

// A compact button that looks like a dropdown field: icon, label and caret on a neutral
// surface, or on the selected surface with the caret turned over while a non-default choice is
// in force. It handles no input: the menu button around it opens the menu; the caller sets
// the height.
Rectangle {
    id: root

    property var icon: undefined
    property var iconColor: undefined
    property string label: ""
    property bool isActive: false

    readonly property bool hasIcon: icon !== undefined && icon !== null
    readonly property color contentColor: isActive ? Theme.colors.activeText : Theme.colors.textSecondary
    readonly property real fixedWidth: 24 + (hasIcon ? 14 + 6 : 0) + 4 + 16

    implicitWidth: fixedWidth + text.implicitWidth
    implicitHeight: 36
    radius: 12
    antialiasing: true
    color: isActive ? Theme.colors.activeBg : Theme.colors.neutralFill
    Behavior on color {
        enabled: !Theme.motion.reduced
        ColorAnimation { duration: Theme.motion.duration(150); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.standardCurve }
    }

    AppIcon {
        id: leading
        objectName: "dropdownTriggerIcon"
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        visible: root.hasIcon
        icon: root.icon
        size: 14
        color: root.isActive && root.iconColor !== undefined && root.iconColor !== null ? root.iconColor
             : root.isActive ? Theme.colors.activeText : Theme.colors.textSecondary
    }
    Text {
        id: text
        objectName: "dropdownTriggerLabel"
        x: root.hasIcon ? leading.x + 14 + 6 : 12
        anchors.verticalCenter: parent.verticalCenter
        width: Math.max(0, Math.min(implicitWidth, root.width - root.fixedWidth))
        text: root.label
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: KitFonts.interface(12.5, root.isActive ? Font.Bold : Font.DemiBold)
        color: root.contentColor
    }
    AppIcon {
        objectName: "dropdownTriggerCaret"
        x: text.x + text.width + 4
        anchors.verticalCenter: parent.verticalCenter
        icon: AppIcons.fromCodePoint(0xE136)
        size: 16
        color: root.isActive ? Theme.colors.activeText : Theme.colors.textMuted
        rotation: root.isActive ? 180 : 0
        Behavior on rotation {
            enabled: !Theme.motion.reduced
            NumberAnimation { duration: Theme.motion.duration(150); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.enterCurve }
        }
    }
}
