import QtQuick
import QtQuick.Controls
import Korvel

// A trigger that opens its menu over its top-left corner shifted by `offset` ((0, 36) puts it
// just below a 36-high trigger). The trigger is the child items, else `icon`, else the default
// "more" icon at 20. The button draws no hover or press ink of its own.
FocusScope {
    id: root

    // Called when the menu opens; returns the entries. Without it, `entries` is used.
    property var itemBuilder: null
    property var entries: []
    property var icon: undefined
    property string tooltip: ""
    property point offset: Qt.point(0, 0)
    // The entry standing for this value is lined up with the trigger.
    property var initialValue: undefined
    default property alias content: holder.data
    signal selected(var value)

    readonly property bool hasChild: holder.children.length > 0
    readonly property bool hovered: hover.hovered

    function open() {
        const list = typeof root.itemBuilder === "function" ? root.itemBuilder() : root.entries
        const options = {offset: root.offset}
        if (root.initialValue !== undefined)
            options.initialValue = root.initialValue
        AppPopupMenu.show(root, list, options, function (value) {
            if (value === undefined)
                return
            AppHaptics.selection()
            root.selected(value)
        })
    }

    implicitWidth: hasChild ? holder.childrenRect.width : 36
    implicitHeight: hasChild ? holder.childrenRect.height : 36
    activeFocusOnTab: true
    Accessible.role: Accessible.ButtonMenu
    Accessible.name: tooltip
    Accessible.onPressAction: open()
    Keys.onReturnPressed: open()
    Keys.onEnterPressed: open()
    Keys.onSpacePressed: open()

    Item {
        id: holder
        anchors.fill: parent
    }

    AppIcon {
        visible: !root.hasChild
        anchors.centerIn: parent
        icon: root.icon !== undefined && root.icon !== null ? root.icon : AppIcons.fromCodePoint(0xE208)
        size: 20
        color: root.hovered || root.activeFocus ? Theme.colors.textPrimary : Theme.colors.textSecondary
    }

    TapHandler {
        acceptedButtons: Qt.LeftButton
        onTapped: root.open()
    }
    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }

    ToolTip {
        id: tip
        objectName: "menuButtonTooltip"
        visible: root.tooltip !== "" && root.hovered
        delay: 420
        text: root.tooltip
        contentItem: Text {
            text: tip.text
            textFormat: Text.PlainText
            font: AppMenuLayout.font(12, Font.Medium)
            color: Theme.colors.tooltipText
        }
        background: Rectangle {
            radius: 8
            color: Theme.colors.tooltipBg
        }
    }
}
