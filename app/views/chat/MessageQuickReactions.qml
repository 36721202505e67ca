import QtQuick
import Korvel

// The quick reactions at the top of a message's menu or action sheet. A choice closes the menu
// with "react:" + the emoji, which the bubble toggles; outside a menu it is only reported.
Row {
    id: root

    property MessageBubbleController controller
    // The sheet adds the add-reaction button; it closes with "pick_reaction".
    property bool withAddButton: false
    signal chosen(string emoji)

    function choose(value, emoji) {
        if (!ModalRoute.close(root, value))
            root.chosen(emoji)
    }

    objectName: "menuQuickReactions"
    spacing: 4
    padding: 6

    Repeater {
        model: root.controller ? root.controller.quickReactions() : []
        Rectangle {
            id: quick
            required property string modelData
            readonly property bool active: root.controller ? root.controller.hasReaction(modelData) : false
            objectName: "menuQuickReaction_" + modelData
            Accessible.role: Accessible.CheckBox
            Accessible.name: root.controller.shortcodeFor(modelData)
            Accessible.checked: active
            width: 34
            height: 32
            radius: 12
            color: active ? Theme.colors.chipSelectedBg : hover.hovered ? Theme.colors.controlHoverBg : "transparent"
            scale: tap.pressed ? 0.88 : 1
            AppEmoji {
                anchors.centerIn: parent
                emoji: quick.modelData
                size: 22
            }
            HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
            TapHandler { id: tap; onTapped: root.choose("react:" + quick.modelData, quick.modelData) }
        }
    }
    AppIconButton {
        objectName: "menuAddReaction"
        visible: root.withAddButton
        icon: AppIcons.fromCodePoint(0xE450)
        tooltip: L10n.t.addReaction
        onPressed: root.choose("pick_reaction", "")
    }
}
