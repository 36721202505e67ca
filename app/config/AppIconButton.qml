import QtQuick
import Korvel

// The small square icon-only button: hover and focus highlight, press scale, haptics, a
// tooltip and a destructive variant. Always enabled.
FocusScope {
    id: root

    property var icon
    property string tooltip: ""
    property real size: 28
    property real iconSize: 16
    // Replaces the computed icon colour in every state.
    property var color: undefined
    property bool isDestructive: false
    signal pressed()

    readonly property bool hovered: hover.hovered
    readonly property bool active: hovered || activeFocus
    readonly property var colors: Theme.colors
    readonly property color inkColor: isDestructive ? colors.error : colors.tonalPrimarySeed

    width: size
    height: size
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Accessible.onPressAction: activate()

    function activate() {
        if (isDestructive)
            AppHaptics.destructive()
        else
            AppHaptics.lightImpact()
        root.pressed()
    }

    Keys.onSpacePressed: activate()
    Keys.onReturnPressed: activate()

    AppInteractiveScale {
        id: scaler
        anchors.fill: parent
        scaleDown: 0.9
        hasTap: true
        // Inside a parent that shrinks further the button leaves the press to it, and still
        // takes its taps. Decided again whenever that parent starts or stops scaling.
        scales: enclosingScaleDown < 0 || enclosingScaleDown > 0.96
        onTapped: root.activate()

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: !root.active ? "transparent"
                 : root.isDestructive ? root.colors.tintedHoverSurface(root.colors.error, root.colors.surface, -1, 0.16, 0.22)
                 : root.colors.hoverOverlay
            Behavior on color {
                ColorAnimation { duration: Theme.motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.standardCurve }
            }
        }

        // Ink: the splash while pressed.
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: root.colors.withAlpha(root.inkColor, 0.12)
            visible: scaler.pressed
        }

        AppIcon {
            anchors.centerIn: parent
            width: root.iconSize
            height: root.iconSize
            icon: root.icon
            size: root.iconSize
            iconStyle: root.active ? AppIcons.Duotone : -1
            color: root.color !== undefined ? root.color
                 : root.isDestructive ? (root.active ? root.colors.onTintedSurface(root.colors.error, root.colors.surface, -1, 0.16, 0.22) : root.colors.errorText)
                 : (root.active ? root.colors.textPrimary : root.colors.textSecondary)
            duotoneSecondaryColor: root.isDestructive ? root.colors.errorText : root.colors.tonalPrimarySeed
            duotoneSecondaryOpacity: 0.24
        }
    }

    HoverHandler { id: hover }

    // Caller text, shown as plain text; made on the first hover.
    property QtObject _tooltip: null
    onHoveredChanged: {
        if (hovered && tooltip !== "" && !_tooltip) {
            _tooltip = Qt.createComponent("PlainTextToolTip.qml").createObject(root, {
                text: Qt.binding(() => root.tooltip),
                visible: Qt.binding(() => root.hovered && root.tooltip !== "")
            })
        }
    }
}
