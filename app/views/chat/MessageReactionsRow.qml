import QtQuick
import Korvel

// Under a message: one chip per reaction (tap toggles the reader's, right click or hold opens who
// reacted), the add button and the faces of those who reacted. Grouping and texts come from
// the bubble's MessageBubbleController.
Flow {
    id: root

    property MessageBubbleController controller
    property bool mobile: false
    // Toggles the reader's reaction with an emoji.
    signal react(string emoji)
    // An empty emoji opens every reaction.
    signal openDetails(string emoji)
    signal addReaction(Item anchor)

    objectName: "bubbleReactions"
    spacing: 4

    Repeater {
        model: root.controller ? root.controller.reactionChips : []
        Rectangle {
            id: chip
            required property var modelData
            readonly property bool mine: modelData.mine
            objectName: "reactionChip_" + modelData.key
            Accessible.role: Accessible.CheckBox
            Accessible.name: modelData.description
            Accessible.checked: mine
            width: chipRow.implicitWidth + 16
            height: 28
            radius: 12
            color: {
                const fill = mine ? Theme.colors.chipSelectedBg : Theme.colors.chipBg
                return chipHover.hovered && !root.mobile ? Qt.lighter(fill, 1.12) : fill
            }
            scale: chipTap.pressed ? 0.92 : 1
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 4
                AppEmoji {
                    anchors.verticalCenter: parent.verticalCenter
                    emoji: chip.modelData.emoji
                    size: 20
                    mobile: root.mobile
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.modelData.count
                    color: chip.mine ? Theme.colors.chipSelectedText : Theme.colors.textSecondary
                    font: KitFont.of(12.5, 600)
                }
            }
            HoverHandler {
                id: chipHover
                enabled: !root.mobile
                cursorShape: Qt.PointingHandCursor
            }
            TapHandler {
                id: chipTap
                onTapped: root.react(chip.modelData.emoji)
                onLongPressed: root.openDetails(chip.modelData.emoji)
            }
            TapHandler {
                enabled: !root.mobile
                acceptedButtons: Qt.RightButton
                onTapped: root.openDetails(chip.modelData.emoji)
            }
            LazyPlainTextToolTip {
                shown: chipHover.hovered && !root.mobile
                delay: 220
                announced: false
                text: chip.modelData.description + "\n" + L10n.t.rightClickOrHoldForDetails
            }
        }
    }

    Rectangle {
        id: addButton
        objectName: "addReactionButton"
        Accessible.role: Accessible.Button
        Accessible.name: L10n.t.addReaction
        width: 40
        height: 28
        radius: 12
        color: Theme.colors.chipBg
        scale: addTap.pressed ? 0.92 : 1
        Row {
            anchors.centerIn: parent
            spacing: 3
            AppIcon {
                icon: AppIcons.fromCodePoint(0xE4D6)
                size: 16
                color: Theme.colors.textMuted
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: "+"
                color: Theme.colors.textMuted
                font: KitFont.of(10, 700)
            }
        }
        HoverHandler { id: addHover; enabled: !root.mobile; cursorShape: Qt.PointingHandCursor }
        TapHandler { id: addTap; onTapped: root.addReaction(addButton) }
        LazyPlainTextToolTip { shown: addHover.hovered; text: L10n.t.addReaction }
    }

    Rectangle {
        objectName: "reactorsSummaryPill"
        readonly property int faceCount: root.controller ? root.controller.reactorFaces.length : 0
        Accessible.role: Accessible.Button
        Accessible.name: L10n.t.viewAllReactorsTooltip
        visible: faceCount > 0
        width: visible ? facesItem.width + countText.implicitWidth + 30 : 0
        height: 28
        radius: 12
        color: Theme.colors.chipBg
        scale: pillTap.pressed ? 0.92 : 1
        Item {
            id: facesItem
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 18 + 11 * Math.max(0, parent.faceCount - 1)
            height: 18
            Repeater {
                model: root.controller ? root.controller.reactorFaces : []
                Rectangle {
                    required property var modelData
                    required property int index
                    x: 11 * index
                    width: 18
                    height: 18
                    radius: 9
                    color: Theme.colors.background
                    UserAvatar {
                        anchors.centerIn: parent
                        user: parent.modelData
                        size: 16
                    }
                }
            }
        }
        Text {
            id: countText
            objectName: "reactorCount"
            x: facesItem.x + facesItem.width + 4
            anchors.verticalCenter: parent.verticalCenter
            text: root.controller ? root.controller.reactorCount : 0
            color: Theme.colors.textSecondary
            font: KitFont.of(12, 600)
        }
        Text {
            x: countText.x + countText.implicitWidth + 2
            anchors.verticalCenter: parent.verticalCenter
            text: "▾"
            color: Theme.colors.textMuted
            font.pixelSize: 12
        }
        HoverHandler { id: pillHover; enabled: !root.mobile; cursorShape: Qt.PointingHandCursor }
        TapHandler { id: pillTap; onTapped: root.openDetails("") }
        LazyPlainTextToolTip { shown: pillHover.hovered; text: L10n.t.viewAllReactorsTooltip }
    }
}
