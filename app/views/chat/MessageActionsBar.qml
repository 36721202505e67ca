import QtQuick
import Korvel

// The hover bar of a message on desktop and tablet: quick reactions, then add reaction, reply,
// copy link, edit, delete and report. Actions the bubble was not given are not shown.
Rectangle {
    id: root

    property MessageBubbleController controller
    property bool isOwnMessage: false
    property var editAction: null
    property var deleteAction: null
    property var replyAction: null
    property var reportAction: null
    property var copyLinkAction: null
    // (emoji, add)
    property var reactAction: null
    // The host's lock: the bar stays while its picker is open.
    property var lockAction: null

    function react(emoji) {
        if (typeof reactAction === "function")
            reactAction(emoji, !controller.hasReaction(emoji))
    }
    // A choice is applied once, whether it comes through the callback, the result or both.
    function showEmojiPicker(anchor) {
        let applied = false
        const apply = function(emoji) {
            if (applied || !emoji)
                return
            applied = true
            root.react(emoji)
        }
        // The bar stays while the picker is open: it is the picker's anchor.
        if (typeof lockAction === "function")
            lockAction(true)
        ReactionEmojiPicker.show(anchor, { onEmojiSelected: apply }, function(emoji) {
            apply(emoji)
            if (typeof lockAction === "function")
                lockAction(false)
        })
    }

    objectName: "messageActionsBar"
    implicitWidth: row.implicitWidth + 8
    implicitHeight: 34
    radius: 12
    color: Theme.colors.surface
    border.color: Theme.colors.chipBorder
    border.width: 1

    Flickable {
        anchors.fill: parent
        anchors.margins: 4
        contentWidth: row.implicitWidth
        boundsBehavior: Flickable.StopAtBounds
        flickableDirection: Flickable.HorizontalFlick
        interactive: contentWidth > width
        clip: interactive

        Row {
            id: row
            height: parent.height
            spacing: 2
            Repeater {
                model: root.controller ? root.controller.quickReactions() : []
                Rectangle {
                    id: quick
                    required property string modelData
                    readonly property bool active: root.controller ? root.controller.hasReaction(modelData) : false
                    objectName: "quickReaction_" + modelData
                    Accessible.role: Accessible.CheckBox
                    Accessible.name: root.controller.shortcodeFor(modelData)
                    Accessible.checked: active
                    width: 30
                    height: 26
                    radius: 12
                    color: active ? Theme.colors.chipSelectedBg : quickHover.hovered ? Theme.colors.controlHoverBg : "transparent"
                    scale: quickTap.pressed ? 0.88 : quickHover.hovered && !Theme.motion.reduced ? 1.15 : 1
                    Behavior on scale { NumberAnimation { duration: Theme.motion.duration(150) } }
                    AppEmoji {
                        anchors.centerIn: parent
                        emoji: quick.modelData
                        size: 22
                    }
                    HoverHandler { id: quickHover; cursorShape: Qt.PointingHandCursor }
                    TapHandler { id: quickTap; onTapped: root.react(quick.modelData) }
                    LazyPlainTextToolTip { shown: quickHover.hovered; text: root.controller.shortcodeFor(quick.modelData) }
                }
            }
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 9
                height: 18
                color: "transparent"
                Rectangle { x: 4; width: 1; height: parent.height; color: Theme.colors.chipBorder }
            }
            AppIconButton {
                id: addButton
                objectName: "barAddReaction"
                icon: AppIcons.fromCodePoint(0xE450)
                tooltip: L10n.t.addReaction
                onPressed: root.showEmojiPicker(addButton)
            }
            AppIconButton {
                objectName: "replyButton"
                visible: typeof root.replyAction === "function"
                icon: AppIcons.fromCodePoint(0xE024)
                tooltip: L10n.t.replyAction
                onPressed: root.replyAction()
            }
            AppIconButton {
                objectName: "copyLinkButton"
                icon: AppIcons.fromCodePoint(0xE2E2)
                tooltip: L10n.t.copyMessageLink
                onPressed: if (typeof root.copyLinkAction === "function") root.copyLinkAction()
            }
            AppIconButton {
                objectName: "editButton"
                visible: root.isOwnMessage && typeof root.editAction === "function"
                icon: AppIcons.fromCodePoint(0xE3B4)
                tooltip: L10n.t.editMessageAction
                onPressed: root.editAction()
            }
            AppIconButton {
                objectName: "deleteButton"
                visible: typeof root.deleteAction === "function"
                isDestructive: true
                icon: AppIcons.fromCodePoint(0xE4A6)
                tooltip: L10n.t.deleteMessageAction
                onPressed: root.deleteAction()
            }
            AppIconButton {
                objectName: "reportButton"
                visible: !root.isOwnMessage && typeof root.reportAction === "function"
                isDestructive: true
                icon: AppIcons.fromCodePoint(0xE244)
                tooltip: L10n.t.reportMessage
                onPressed: root.reportAction()
            }
        }
    }
}
