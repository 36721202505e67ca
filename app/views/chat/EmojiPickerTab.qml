import QtQuick
import Korvel

// The emoji tab: search, the category strip (or the results line), the grid and the preview bar.
Item {
    id: tab

    required property CustomEmojiPickerState pickerState
    readonly property bool mobile: ResponsiveContext.isMobile
    readonly property alias searchField: search
    readonly property alias gridView: grid

    // A representative glyph per catalogue category.
    function glyphFor(entry) {
        switch (entry.name) {
        case "Recent": return "\u{1F552}"
        case "Gestures": return "\u{1F44B}"
        case "Hearts & Symbols": return "\u2764\uFE0F"
        case "Animals & Nature": return "\u{1F43B}"
        case "Food & Drink": return "\u{1F354}"
        case "Activities & Places": return "\u26BD"
        case "Objects": return "\u{1F4A1}"
        default: return "\u{1F600}"
        }
    }

    Connections {
        target: tab.pickerState
        function onGridJumpRequested(which) { if (which === CustomEmojiPickerState.Emojis) grid.jumpToTop() }
    }

    Column {
        id: head
        width: parent.width
        topPadding: 8
        spacing: 6

        PickerTabSearchBar {
            id: search
            objectName: "emojiSearch"
            x: 8
            width: parent.width - 16
            grid: grid
            hintText: L10n.t.searchEmojiPlaceholder
            text: tab.pickerState.emojiSearchText
            showClearButton: true
            onEdited: text => tab.pickerState.emojiSearchText = text
            onCleared: tab.pickerState.emojiSearchText = ""
        }

        Text {
            objectName: "emojiResultsLine"
            visible: tab.pickerState.appliedEmojiQuery !== ""
            x: 12
            width: parent.width - 24
            text: L10n.t.searchResultsForQuery(tab.pickerState.emojiItems.count, tab.pickerState.appliedEmojiQuery)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: Theme.colors.textMuted
        }

        HorizontalPickerList {
            objectName: "emojiCategories"
            visible: tab.pickerState.appliedEmojiQuery === ""
            x: 4
            width: parent.width - 8
            height: tab.mobile ? 44 : 38
            model: tab.pickerState.emojiCategories
            delegate: PickerCategoryButton {
                required property var modelData
                required property int index
                height: tab.mobile ? 44 : 38
                entry: modelData
                glyph: tab.glyphFor(modelData)
                selected: index === tab.pickerState.selectedEmojiCategoryIndex
                onTapped: {
                    if (tab.pickerState.selectEmojiCategory(index))
                        AppHaptics.selection()
                }
            }
        }

        Rectangle { width: parent.width; height: 1; color: Theme.colors.dividerColor }
    }

    Item {
        id: body
        anchors.top: head.bottom
        anchors.bottom: preview.visible ? preview.top : parent.bottom
        width: parent.width

        Column {
            objectName: "noEmojis"
            anchors.centerIn: parent
            visible: tab.pickerState.emojiItems.count === 0
            spacing: 8
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                icon: AppIcons.fromCodePoint(0xE30C)
                size: 36
                color: Theme.colors.textMuted
            }
            Text {
                text: L10n.t.noEmojisFound
                textFormat: Text.PlainText
                font.pixelSize: 13
                color: Theme.colors.textMuted
            }
        }

        KeyboardMediaGridView {
            id: grid
            objectName: "emojiGrid"
            anchors.fill: parent
            visible: tab.pickerState.emojiItems.count > 0
            padding: 8
            minCellWidth: 44
            spacing: 4
            signature: tab.pickerState.emojiGridSignature
            model: tab.pickerState.emojiItems
            onActivated: index => tab.pickerState.selectEmoji(index)
            onHighlighted: index => tab.pickerState.previewEmoji(index)
            onExitTop: search.forceInputFocus()
            delegate: Item {
                id: slot
                required property int index
                required property string emoji
                required property bool isCustom
                readonly property bool keyboardHighlighted: grid.selection.active && grid.selection.selectedIndex === index
                width: grid.selection.cellWidth + grid.selection.spacing
                height: grid.selection.rowStride
                EmojiGridCell {
                    width: grid.selection.cellWidth
                    height: grid.selection.cellHeight
                    emoji: slot.emoji
                    isCustom: slot.isCustom
                    mobile: tab.mobile
                    highlighted: slot.keyboardHighlighted
                    onTapped: tab.pickerState.selectEmoji(slot.index)
                    onHoverChanged: on => tab.pickerState.hoverEmoji(slot.index, on)
                }
            }
        }
    }

    EmojiPreviewBar {
        id: preview
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !tab.mobile
        info: tab.pickerState.hoveredEmoji
    }
}
