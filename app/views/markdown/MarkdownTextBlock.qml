import QtQuick
import Korvel

// One text block of a message body (paragraph, heading or table): a selectable read-only rich
// text whose custom emoji are views laid over transparent spacers. A tapped link reports its
// target as written; a copied selection holds the emoji as shortcodes, never U+FFFC.
Item {
    id: root

    property var block: ({})
    property int blockIndex: -1
    property MessageMarkdownModel markdownModel: null
    property bool mobile: false
    property bool interactiveEmoji: true
    property color textColor: Theme.colors.textPrimary

    signal linkTapped(string target)
    signal emojiTapped(string tag)

    readonly property alias edit: edit
    readonly property int emojiCount: emojiRepeater.count

    implicitHeight: edit.implicitHeight
    baselineOffset: edit.baselineOffset

    function copySelection() {
        if (!root.markdownModel || edit.selectionStart === edit.selectionEnd)
            return ""
        return root.markdownModel.copySelection(root.blockIndex, edit.selectedText, edit.getText(0, edit.selectionStart))
    }

    TextEdit {
        id: edit
        objectName: "markdownText"
        width: root.width
        textFormat: TextEdit.RichText
        text: root.block.html || ""
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        color: root.textColor
        selectionColor: Theme.colors.primary
        selectedTextColor: "white"
        font.family: Theme.font.family
        font.pixelSize: root.block.fontSize || 14.5
        font.weight: root.block.fontWeight || Font.Normal

        property var objectPositions: []
        function refreshObjects() {
            objectPositions = root.markdownModel && (root.block.emojis || []).length > 0
                    ? root.markdownModel.objectPositions(getText(0, length)) : []
        }
        onTextChanged: refreshObjects()
        Component.onCompleted: refreshObjects()

        onLinkActivated: (link) => {
            const target = root.markdownModel ? root.markdownModel.linkTarget(root.blockIndex, link) : ""
            if (target !== "")
                root.linkTapped(target)
        }
        Keys.onPressed: (event) => {
            if (event.matches(StandardKey.Copy)) {
                root.copySelection()
                event.accepted = true
            }
        }
    }

    HoverHandler {
        cursorShape: edit.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.IBeamCursor
    }

    Repeater {
        id: emojiRepeater
        model: root.block.emojis || []
        delegate: CustomEmojiWidget {
            required property var modelData
            required property int index
            readonly property int position: index < edit.objectPositions.length ? edit.objectPositions[index] : -1
            readonly property rect place: {
                // Laid out again whenever the text reflows.
                edit.width; edit.contentHeight; edit.contentWidth
                return position >= 0 ? edit.positionToRectangle(position) : Qt.rect(0, 0, 0, 0)
            }
            objectName: "markdownEmoji"
            visible: position >= 0
            x: edit.x + place.x + 2
            y: edit.y + place.y + (place.height - size) / 2
            tag: modelData.tag
            animated: modelData.animated
            size: modelData.size
            interactive: root.interactiveEmoji
            mobile: root.mobile
            onInspectRequested: (tag) => root.emojiTapped(tag)
        }
    }
}
