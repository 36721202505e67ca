import QtQuick
import Korvel

// The tabbed emoji, sticker and GIF picker. It never closes itself: its owner closes it on a
// pick. Escape first undoes a search or a category choice; only then may the popup close.
FocusScope {
    id: picker

    property int initialTab: CustomEmojiPickerState.Emojis
    property bool gifsEnabled: false
    property bool stickersEnabled: false
    property bool reactionMode: false
    // The GIF tab's view (the composer's); it is given the picker's state as `pickerState`.
    property Component gifTab: null

    readonly property alias controller: pickerState
    readonly property Item currentTabItem: switcher.currentItem

    signal emojiSelected(string text)
    signal stickerSelected(var sticker)
    signal gifSelected(var gif)

    implicitWidth: 440
    implicitHeight: 520

    CustomEmojiPickerState {
        id: pickerState
        reactionMode: picker.reactionMode
        stickersEnabled: picker.stickersEnabled
        gifsEnabled: picker.gifsEnabled
        currentTab: picker.initialTab
        onEmojiSelected: text => { AppHaptics.bottomSheet(); picker.emojiSelected(text) }
        onStickerSelected: sticker => { AppHaptics.bottomSheet(); picker.stickerSelected(sticker) }
    }

    Keys.onPressed: event => {
        if (event.key === Qt.Key_Escape && !event.isAutoRepeat && pickerState.unwindSearch())
            event.accepted = true
    }

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.colors.surface
    }

    Rectangle {
        id: tabBar
        objectName: "pickerTabBar"
        visible: pickerState.showTabBar
        x: 8
        y: visible ? 8 : 0
        width: parent.width - 16
        height: visible ? (ResponsiveContext.isMobile ? 44 : 38) : 0
        radius: 12
        color: Theme.isLight ? Theme.colors.backgroundSecondary : Theme.colors.surfaceSunken

        Row {
            anchors.fill: parent
            anchors.margins: 3
            spacing: 4
            readonly property int buttons: 1 + (pickerState.stickersEnabled ? 1 : 0) + (pickerState.gifsEnabled ? 1 : 0)
            PickerTabButton {
                width: (parent.width - (parent.buttons - 1) * 4) / parent.buttons
                height: parent.height
                glyph: "\u{1F600}"
                label: L10n.t.pickerTabEmojis
                selected: pickerState.currentTab === CustomEmojiPickerState.Emojis
                onTapped: picker.showTab(CustomEmojiPickerState.Emojis)
            }
            PickerTabButton {
                visible: pickerState.stickersEnabled
                width: (parent.width - (parent.buttons - 1) * 4) / parent.buttons
                height: parent.height
                glyph: "\u{1F5BC}\uFE0F"
                label: L10n.t.pickerTabStickers
                selected: pickerState.currentTab === CustomEmojiPickerState.Stickers
                onTapped: picker.showTab(CustomEmojiPickerState.Stickers)
            }
            PickerTabButton {
                visible: pickerState.gifsEnabled
                width: (parent.width - (parent.buttons - 1) * 4) / parent.buttons
                height: parent.height
                glyph: "\u{1F39E}\uFE0F"
                label: L10n.t.pickerTabGifs
                selected: pickerState.currentTab === CustomEmojiPickerState.Gifs
                onTapped: picker.showTab(CustomEmojiPickerState.Gifs)
            }
        }
    }

    function showTab(tab) {
        if (pickerState.selectTab(tab))
            AppHaptics.selection()
    }

    AppSharedAxisSwitcher {
        id: switcher
        anchors.top: tabBar.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        focus: true
        index: pickerState.currentTab
        duration: 180
        distance: 0.02
        fit: AppSpatialTransition.Expand
        sourceComponent: pickerState.currentTab === CustomEmojiPickerState.Stickers ? stickerTab
                         : pickerState.currentTab === CustomEmojiPickerState.Gifs ? picker.gifTab : emojiTab
    }

    Component {
        id: emojiTab
        EmojiPickerTab { pickerState: picker.controller; focus: true }
    }
    Component {
        id: stickerTab
        StickerPickerTab { pickerState: picker.controller; focus: true }
    }
}
