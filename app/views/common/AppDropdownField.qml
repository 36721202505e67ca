import QtQuick
import Korvel

// A labelled choice among values: the selected entry's text and a caret in a field-coloured
// box; a click, Space, Enter or arrow down opens the kit's popup menu over the field with the
// entries. `items` are {value, label} maps; a choice arrives as `activated(value)` and the
// caller passes it back as `value`. A disabled field (enabled: false) shows the disabled look.
FocusScope {
    id: root

    property var items: []
    property var value: undefined
    property string label: ""
    // Shown while no entry stands for `value`.
    property string hintText: ""
    property var fillColor: undefined
    property real radius: 12
    property real horizontalPadding: 14
    property real verticalPadding: 10
    // Mobile-class window: no hover tracking.
    property bool mobile: ScreenSize.isMobile(Window.width, Window.height)

    signal activated(var value)

    readonly property bool focused: activeFocus
    readonly property bool hovered: enabled && !mobile && hover.hovered
    readonly property bool menuOpen: d.open
    readonly property color fill: AppInputStyle.fill(Theme.colors, fillColor, enabled, focused, hovered, false)
    readonly property int selectedIndex: {
        for (let i = 0; i < items.length; ++i)
            if (items[i].value === value)
                return i
        return -1
    }
    readonly property string selectedText: selectedIndex >= 0 ? String(items[selectedIndex].label) : ""

    function open() {
        if (!enabled || items.length === 0 || d.open)
            return
        const entries = []
        for (let i = 0; i < items.length; ++i)
            entries.push({value: items[i].value, label: String(items[i].label), selected: i === selectedIndex})
        d.open = true
        AppPopupMenu.show(box, entries, {offset: Qt.point(0, 0), minWidth: box.width,
                                         initialValue: selectedIndex >= 0 ? items[selectedIndex].value : undefined},
                          function (chosen) {
            d.open = false
            if (chosen === undefined || !root.enabled)
                return
            AppHaptics.selection()
            root.activated(chosen)
        })
    }

    implicitWidth: 200
    implicitHeight: column.implicitHeight
    activeFocusOnTab: enabled
    Accessible.role: Accessible.ComboBox
    Accessible.name: label
    Accessible.description: selectedText
    Accessible.onPressAction: open()
    Keys.onSpacePressed: open()
    Keys.onReturnPressed: open()
    Keys.onEnterPressed: open()
    Keys.onDownPressed: open()

    QtObject {
        id: d
        property bool open: false
    }

    Column {
        id: column
        width: root.width

        AppInputLabel {
            objectName: "dropdownLabel"
            visible: root.label !== ""
            width: parent.width
            text: root.label
            isFocused: root.enabled && root.focused
        }

        Rectangle {
            id: box
            objectName: "dropdownBox"
            width: parent.width
            height: Math.max(40, selected.implicitHeight + 2 * root.verticalPadding)
            radius: root.radius
            antialiasing: true
            color: root.fill
            Behavior on color {
                enabled: root.enabled && !Theme.motion.reduced
                ColorAnimation { duration: Theme.motion.duration(150); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.enterCurve }
            }

            Text {
                id: selected
                objectName: "dropdownText"
                x: root.horizontalPadding
                width: caret.x - x - 8
                anchors.verticalCenter: parent.verticalCenter
                text: root.selectedIndex >= 0 ? root.selectedText : root.hintText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: KitFonts.interface(13.5, Font.Normal)
                color: root.selectedIndex < 0 ? Theme.colors.textMuted
                     : root.enabled ? Theme.colors.textPrimary : Theme.colors.surfaceDisabledFg
            }

            AppIcon {
                id: caret
                objectName: "dropdownCaret"
                x: parent.width - root.horizontalPadding - width
                anchors.verticalCenter: parent.verticalCenter
                icon: AppIcons.fromCodePoint(0xE136)
                size: 18
                color: !root.enabled ? Theme.colors.surfaceDisabledFg
                     : root.hovered || root.focused ? Theme.colors.textPrimary : Theme.colors.textSecondary
            }

            HoverHandler {
                id: hover
                enabled: root.enabled && !root.mobile
                cursorShape: Qt.PointingHandCursor
            }
            TapHandler {
                enabled: root.enabled
                onTapped: {
                    root.forceActiveFocus()
                    root.open()
                }
            }
        }
    }
}
