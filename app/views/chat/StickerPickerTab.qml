import QtQuick
import Korvel

// The sticker tab: search, the academies' strip (or the results line), the grid and the preview.
Item {
    id: tab

    required property CustomEmojiPickerState pickerState
    readonly property bool mobile: ResponsiveContext.isMobile
    readonly property bool hasStrip: tab.pickerState.appliedStickerQuery !== "" || tab.pickerState.stickerCategories.length > 0

    Connections {
        target: tab.pickerState
        function onGridJumpRequested(which) { if (which === CustomEmojiPickerState.Stickers) grid.jumpToTop() }
    }

    Column {
        id: head
        width: parent.width
        topPadding: 8
        spacing: 6

        PickerTabSearchBar {
            objectName: "stickerSearch"
            id: search
            x: 8
            width: parent.width - 16
            grid: grid
            hintText: L10n.t.searchStickersPlaceholder
            text: tab.pickerState.stickerSearchText
            onEdited: text => tab.pickerState.stickerSearchText = text
            onCleared: tab.pickerState.stickerSearchText = ""
        }
        Text {
            visible: tab.pickerState.appliedStickerQuery !== ""
            x: 12
            width: parent.width - 24
            text: L10n.t.searchResultsForQuery(tab.pickerState.stickerItems.count, tab.pickerState.appliedStickerQuery)
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.pixelSize: 11
            font.weight: Font.DemiBold
            color: Theme.colors.textMuted
        }
        HorizontalPickerList {
            visible: tab.pickerState.appliedStickerQuery === "" && tab.pickerState.stickerCategories.length > 0
            x: 4
            width: parent.width - 8
            height: tab.mobile ? 44 : 38
            model: tab.pickerState.stickerCategories
            delegate: PickerCategoryButton {
                required property var modelData
                required property int index
                height: tab.mobile ? 44 : 38
                entry: modelData
                glyph: "\u{1F552}"
                selected: index === tab.pickerState.selectedStickerCategoryIndex
                onTapped: {
                    if (tab.pickerState.selectStickerCategory(index))
                        AppHaptics.selection()
                }
            }
        }
        Rectangle { visible: tab.hasStrip; width: parent.width; height: 1; color: Theme.colors.dividerColor }
    }

    Item {
        anchors.top: head.bottom
        anchors.bottom: preview.visible ? preview.top : parent.bottom
        width: parent.width

        Text {
            anchors.centerIn: parent
            visible: tab.pickerState.stickerItems.count === 0
            text: tab.pickerState.appliedStickerQuery !== "" ? L10n.t.noStickersFound : L10n.t.noStickersInAcademy
            textFormat: Text.PlainText
            font.pixelSize: 13
            color: Theme.colors.textMuted
        }

        KeyboardMediaGridView {
            id: grid
            objectName: "stickerGrid"
            anchors.fill: parent
            visible: tab.pickerState.stickerItems.count > 0
            padding: 12
            minCellWidth: 88
            spacing: 8
            signature: tab.pickerState.stickerGridSignature
            model: tab.pickerState.stickerItems
            onActivated: index => tab.pickerState.selectSticker(index)
            onHighlighted: index => tab.pickerState.previewSticker(index)
            onExitTop: search.forceInputFocus()
            delegate: Item {
                id: slot
                required property int index
                required property string pictureUrl
                required property string name
                required property bool isAnimated
                width: grid.selection.cellWidth + grid.selection.spacing
                height: grid.selection.rowStride
                StickerGridCell {
                    width: grid.selection.cellWidth
                    height: grid.selection.cellHeight
                    pictureUrl: slot.pictureUrl
                    name: slot.name
                    animated: slot.isAnimated
                    mobile: tab.mobile
                    highlighted: grid.selection.active && grid.selection.selectedIndex === slot.index
                    onTapped: tab.pickerState.selectSticker(slot.index)
                    onHoverChanged: on => tab.pickerState.hoverSticker(slot.index, on)
                }
            }
        }
    }

    Column {
        id: preview
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !tab.mobile
        readonly property var info: tab.pickerState.hoveredSticker
        readonly property bool empty: !info || info.key === undefined
        Rectangle { width: parent.width; height: 1; color: Theme.colors.dividerColor }
        Item {
            width: parent.width
            height: 48
            Row {
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                AppEmoji {
                    anchors.verticalCenter: parent.verticalCenter
                    emoji: preview.empty ? "\u{1F5BC}\uFE0F" : preview.info.pictureUrl
                    size: preview.empty ? 20 : 36
                }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    Text {
                        text: preview.empty ? L10n.t.selectASticker : preview.info.name
                        textFormat: Text.PlainText
                        font.pixelSize: preview.empty ? 11 : 13
                        font.weight: preview.empty ? Font.Normal : Font.DemiBold
                        color: preview.empty ? Theme.colors.textMuted : Theme.colors.textPrimary
                    }
                    Text {
                        visible: !preview.empty
                        text: preview.empty ? "" : (preview.info.academyName || preview.info.description || "")
                        textFormat: Text.PlainText
                        font.pixelSize: 10
                        color: Theme.colors.textMuted
                    }
                }
            }
        }
    }
}
