import QtQuick
import Korvel

// The phone's list of a message's actions, from MessageBubbleController.menuEntries: quick
// reactions, then one tile per action; a tile closes the sheet with its value.
Column {
    id: root

    property MessageBubbleController controller
    property var entries: []

    objectName: "messageActionSheet"
    width: parent ? parent.width : 360
    spacing: 2
    bottomPadding: 12

    Repeater {
        model: root.entries
        Loader {
            id: slot
            required property var modelData
            width: root.width
            sourceComponent: modelData.value === "quick_reactions" ? quickRow
                           : modelData.value === "divider" ? divider : tile
            Component {
                id: quickRow
                MessageQuickReactions {
                    controller: root.controller
                    withAddButton: true
                }
            }
            Component {
                id: divider
                Rectangle { height: 1; color: Theme.colors.chipBorder }
            }
            Component {
                id: tile
                Rectangle {
                    readonly property bool destructive: slot.modelData.destructive === true
                    readonly property color ink: slot.modelData.value === "report" ? Theme.colors.warning
                                                : destructive ? Theme.colors.error : Theme.colors.textPrimary
                    objectName: "sheetAction_" + slot.modelData.value
                    height: 52
                    color: tap.pressed ? Theme.colors.rowHoverBg : "transparent"
                    Column {
                        x: 16
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 32
                        Text {
                            width: parent.width
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: slot.modelData.label || ""
                            color: parent.parent.ink
                            font: KitFont.of(14, 600)
                        }
                        Text {
                            visible: text !== ""
                            width: parent.width
                            elide: Text.ElideRight
                            textFormat: Text.PlainText
                            text: slot.modelData.subtitle || ""
                            color: Theme.colors.textSecondary
                            font.pixelSize: 11
                        }
                    }
                    TapHandler { id: tap; onTapped: ModalRoute.close(parent, slot.modelData.value) }
                }
            }
        }
    }
}
