import QtQuick
import QtQuick.Layouts
import Korvel

// A selectable menu row: icon tile (or a leading view), label with an optional subtitle, a
// trailing view and a check mark when selected. Hover and keyboard focus highlight it on
// non-mobile windows; a tap, a click or Enter chooses it. A disabled row is dimmed and inert.
Item {
    id: root

    property var value
    property string label: ""
    property string subtitle: ""
    property var icon: undefined
    property var iconColor: undefined
    property var labelColor: undefined
    property Component leading: null
    property Component trailing: null
    property bool selected: false
    property bool destructive: false
    // Mobile-class window: no hover or focus tracking, colours change at once.
    property bool compact: false
    signal chosen(var value)

    readonly property bool hovered: !compact && hover.hovered
    readonly property bool focused: !compact && activeFocus
    readonly property bool highlighted: enabled && (hovered || focused)
    readonly property bool hasIcon: icon !== undefined && icon !== null
    readonly property var colors: AppMenuLayout.itemColors(Theme.colors, enabled, destructive, selected, highlighted,
                                                           iconColor, labelColor)
    readonly property int colorMs: compact ? 0 : Theme.motion.hover

    // True when this row stands for `v` (a presenter's initial value).
    function represents(v) { return v !== undefined && value === v }

    function activate() {
        if (!enabled)
            return
        AppHaptics.selection()
        root.chosen(root.value)
    }

    implicitWidth: 12 + 20 + content.implicitWidth
    implicitHeight: Math.max(40, content.implicitHeight + 16)
    opacity: enabled ? 1 : 0.48
    activeFocusOnTab: enabled
    Accessible.role: Accessible.MenuItem
    Accessible.name: label
    Accessible.checkable: selected
    Accessible.checked: selected
    Accessible.onPressAction: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()
    Keys.onSpacePressed: activate()

    HoverHandler {
        id: hover
        enabled: !root.compact && root.enabled
        cursorShape: Qt.PointingHandCursor
    }

    PointHandler {
        id: press
        enabled: root.enabled
        acceptedButtons: Qt.LeftButton
    }

    AppInteractiveScale {
        id: scaler
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        anchors.topMargin: 1
        anchors.bottomMargin: 1
        scaleDown: 0.985
        hasTap: true
        interactive: root.enabled
        onTapped: root.activate()

        Rectangle {
            id: fill
            anchors.fill: parent
            radius: 12
            antialiasing: true
            color: root.colors.fill
            Behavior on color {
                ColorAnimation { duration: root.colorMs; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.standardCurve }
            }

            // Press feedback: a highlight of the accent at 6 % and a ripple at 12 % from the press.
            Rectangle {
                anchors.fill: parent
                radius: 12
                visible: scaler.pressed
                color: Theme.colors.withAlpha(root.colors.pressAccent, 0.06)
            }
            Item {
                anchors.fill: parent
                clip: true
                visible: scaler.pressed
                Rectangle {
                    id: ripple
                    readonly property real reach: Math.hypot(fill.width, fill.height)
                    property real grow: 0
                    x: press.point.pressPosition.x - 6 - width / 2
                    y: press.point.pressPosition.y - 1 - height / 2
                    width: reach * 2 * grow
                    height: width
                    radius: width / 2
                    color: Theme.colors.withAlpha(root.colors.pressAccent, 0.12)
                    NumberAnimation on grow {
                        running: scaler.pressed
                        from: 0.1; to: 1
                        duration: Theme.motion.duration(300)
                        easing.type: Easing.OutCubic
                    }
                }
            }

            RowLayout {
                id: content
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 10
                spacing: 10

                Loader {
                    active: root.leading !== null
                    visible: active
                    sourceComponent: root.leading
                    Layout.alignment: Qt.AlignVCenter
                }
                Rectangle {
                    objectName: "menuItemTile"
                    visible: root.leading === null && root.hasIcon
                    Layout.preferredWidth: 26
                    Layout.preferredHeight: 26
                    Layout.alignment: Qt.AlignVCenter
                    radius: 8
                    antialiasing: true
                    color: root.colors.tile
                    Behavior on color {
                        ColorAnimation { duration: root.colorMs; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.standardCurve }
                    }
                    AppIcon {
                        anchors.centerIn: parent
                        icon: root.icon
                        size: 14
                        color: root.colors.icon
                    }
                }
                Column {
                    Layout.fillWidth: true
                    Layout.preferredWidth: Math.max(labelText.implicitWidth, subtitleText.visible ? subtitleText.implicitWidth : 0)
                    Layout.alignment: Qt.AlignVCenter
                    spacing: 1

                    Text {
                        id: labelText
                        objectName: "menuItemLabel"
                        width: parent.width
                        text: root.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: AppMenuLayout.font(13, root.colors.labelWeight)
                        color: root.colors.label
                    }
                    Text {
                        id: subtitleText
                        objectName: "menuItemSubtitle"
                        visible: root.subtitle !== ""
                        width: parent.width
                        text: root.subtitle
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: AppMenuLayout.font(11, Font.Normal)
                        color: root.colors.subtitle
                    }
                }
                Loader {
                    active: root.trailing !== null
                    visible: active
                    sourceComponent: root.trailing
                    Layout.alignment: Qt.AlignVCenter
                }
                AppIcon {
                    objectName: "menuItemCheck"
                    visible: root.selected
                    Layout.alignment: Qt.AlignVCenter
                    icon: AppIcons.fromCodePoint(0xE182)
                    size: 16
                    color: root.colors.check
                }
            }
        }
    }
}
