import QtQuick
import QtQuick.Controls
import Korvel

// The entries of a menu in a column that scrolls when it is taller than the room it is given.
// Entries are maps (see AppMenuEntry): items, headers, dividers and custom views. Up and Down
// (and Tab, Backtab) move the keyboard focus among the enabled items, wrapping; Enter chooses.
FocusScope {
    id: root

    property var entries: []
    // Mobile-class window: rows track no hover or focus.
    property bool compact: false
    property real verticalPadding: 6
    signal chosen(var value)

    // Bumped whenever a row is built, so the sizes below are read again.
    property int revision: 0
    readonly property real naturalWidth: {
        root.revision
        let w = 0
        for (let i = 0; i < repeater.count; ++i) {
            const slot = repeater.itemAt(i)
            if (slot)
                w = Math.max(w, slot.implicitWidth)
        }
        return Math.ceil(w)
    }
    readonly property real naturalHeight: column.implicitHeight + 2 * verticalPadding
    property int focusIndex: -1

    function kindOf(entry) {
        return entry && entry.kind ? entry.kind : "item"
    }
    function isFocusable(entry) {
        return kindOf(entry) === "item" && entry.enabled !== false
    }
    function rowAt(index) {
        const slot = repeater.itemAt(index)
        return slot ? slot.item : null
    }
    function moveFocus(step) {
        const flags = []
        for (let i = 0; i < repeater.count; ++i)
            flags.push(isFocusable(root.entries[i]))
        const next = AppMenuLayout.nextFocusable(flags, focusIndex, step)
        const row = next >= 0 ? rowAt(next) : null
        if (!row)
            return
        focusIndex = next
        row.forceActiveFocus(step > 0 ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        const slot = repeater.itemAt(next)
        if (slot.y < flick.contentY)
            flick.contentY = slot.y
        else if (slot.y + slot.height > flick.contentY + flick.height)
            flick.contentY = slot.y + slot.height - flick.height
    }
    // The vertical centre, from the list's top, of the first item standing for `value`; -1 when none.
    function centreOfValue(value) {
        root.revision
        for (let i = 0; i < repeater.count; ++i) {
            const row = rowAt(i)
            if (row && kindOf(root.entries[i]) === "item" && row.represents(value)) {
                const slot = repeater.itemAt(i)
                return verticalPadding + slot.y + slot.height / 2
            }
        }
        return -1
    }

    implicitWidth: naturalWidth
    implicitHeight: naturalHeight

    Keys.onDownPressed: moveFocus(1)
    Keys.onUpPressed: moveFocus(-1)
    Keys.onTabPressed: moveFocus(1)
    Keys.onBacktabPressed: moveFocus(-1)

    Flickable {
        id: flick
        anchors.fill: parent
        anchors.topMargin: root.verticalPadding
        anchors.bottomMargin: root.verticalPadding
        contentWidth: width
        contentHeight: column.implicitHeight
        interactive: contentHeight > height
        clip: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: flick.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }

        Column {
            id: column
            width: flick.width

            Repeater {
                id: repeater
                model: root.entries
                onItemAdded: root.revision++
                onItemRemoved: root.revision++

                delegate: Loader {
                    id: slot

                    required property var modelData
                    required property int index
                    readonly property string kind: root.kindOf(modelData)

                    width: column.width
                    sourceComponent: kind === "header" ? headerRow
                                   : kind === "divider" ? dividerRow
                                   : kind === "custom" ? customRow
                                   : itemRow
                    onLoaded: root.revision++

                    Component {
                        id: itemRow
                        AppPopupMenuItem {
                            objectName: "menuItem_" + slot.index
                            value: slot.modelData.value
                            label: slot.modelData.label ?? ""
                            subtitle: slot.modelData.subtitle ?? ""
                            icon: slot.modelData.icon
                            iconColor: slot.modelData.iconColor
                            labelColor: slot.modelData.labelColor
                            leading: slot.modelData.leading ?? null
                            trailing: slot.modelData.trailing ?? null
                            enabled: slot.modelData.enabled !== false
                            selected: slot.modelData.selected === true
                            destructive: slot.modelData.destructive === true
                            compact: root.compact
                            onChosen: value => root.chosen(value)
                            onActiveFocusChanged: if (activeFocus) root.focusIndex = slot.index
                        }
                    }
                    Component {
                        id: headerRow
                        AppPopupMenuHeader {
                            objectName: "menuHeader_" + slot.index
                            label: slot.modelData.label ?? ""
                            icon: slot.modelData.icon
                            color: slot.modelData.color
                        }
                    }
                    Component {
                        id: dividerRow
                        AppPopupMenuDivider { objectName: "menuDivider_" + slot.index }
                    }
                    Component {
                        id: customRow
                        AppPopupMenuCustomEntry {
                            objectName: "menuCustom_" + slot.index
                            component: slot.modelData.component ?? null
                        }
                    }
                }
            }
        }
    }
}
