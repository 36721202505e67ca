import QtQuick
import Korvel

// The pickers and sheets in the running client until the composer and the bubble open them:
// the full picker, the reaction picker, the inspector (platform, academy and private emoji)
// and the reaction details of a sample message whose reactions change from the sheet.
Column {
    id: root

    property string lastPick: ""
    property var sampleReactions: [
        { userId: "1", emoji: "\u{1F44D}", username: "amina", displayName: "Amina" },
        { userId: "2", emoji: "\u{1F44D}", username: "bekzod", displayName: "Bekzod" },
        { userId: "1", emoji: "\u{1F389}", username: "amina", displayName: "Amina" }
    ]

    spacing: 8

    Text {
        text: "Pickers"
        font.pixelSize: 15
        font.weight: Font.Bold
        color: Theme.colors.textPrimary
    }

    Flow {
        width: parent.width
        spacing: 8
        AppModalButton {
            id: fullPicker
            objectName: "openFullPicker"
            text: L10n.t.pickerTabEmojis
            onClicked: MediaPickerOverlay.show(fullPicker, pickerContent, {}, null)
        }
        AppModalButton {
            id: reactionPicker
            objectName: "openReactionPicker"
            text: L10n.t.gifCategoryReactions
            onClicked: ReactionEmojiPicker.show(reactionPicker, {
                onEmojiSelected: text => {
                    root.lastPick = text
                    root.sampleReactions = root.sampleReactions.concat([{ userId: "1", emoji: text, username: "amina", displayName: "Amina" }])
                }
            }, null)
        }
        AppModalButton {
            objectName: "inspectPlatformEmoji"
            text: "\u{1F525}"
            onClicked: EmojiInspectorSheet.show(root, "\u{1F525}", { onReact: () => root.lastPick = "\u{1F525}" }, null)
        }
        AppModalButton {
            objectName: "inspectPrivateEmoji"
            text: ":secret:"
            onClicked: EmojiInspectorSheet.show(root, "<:secret:1700000000000000777>", {}, null)
        }
        AppModalButton {
            objectName: "openReactionDetails"
            text: L10n.t.reactionsTotalCount(root.sampleReactions.length)
            onClicked: ReactionDetailsSheet.show(root, {
                message: ReactionDetailsSheet.messageWithReactions("900", root.sampleReactions),
                currentUserId: "1",
                onToggleReaction: (emoji, add) => {
                    const kept = root.sampleReactions.filter(r => !(r.userId === "1" && r.emoji === emoji))
                    root.sampleReactions = add ? kept.concat([{ userId: "1", emoji: emoji, username: "amina", displayName: "Amina" }]) : kept
                },
                onUserTap: user => root.lastPick = "@" + user.username
            }, null)
        }
    }

    Text {
        objectName: "lastPick"
        width: parent.width
        text: root.lastPick
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: Theme.colors.textSecondary
    }

    Component {
        id: pickerContent
        CustomEmojiPicker {
            id: picker
            stickersEnabled: true
            onEmojiSelected: text => { root.lastPick = text; ModalRoute.close(picker, text) }
            onStickerSelected: sticker => { root.lastPick = sticker.messageCode; ModalRoute.close(picker, sticker.messageCode) }
        }
    }
}
