import QtQuick
import QtTest
import Korvel

// Pictures of the pickers and sheets for a person to look at; not part of the suite. Run:
//   KORVEL_SHOTS=/tmp/shots ./bin/qml_tests -input ../tests/qml/shots/picker_shots.qml -import qml
Rectangle {
    id: top
    width: 1100
    height: 1200
    color: Theme.colors.background

    Row {
        x: 20
        y: 20
        spacing: 20
        CustomEmojiPicker { id: full; width: 440; height: 520; stickersEnabled: true; gifsEnabled: true }
        CustomEmojiPicker { id: reaction; width: 352; height: 400; reactionMode: true }
    }
    Row {
        x: 20
        y: 560
        spacing: 20
        Rectangle {
            width: 400; height: inspectPlatform.implicitHeight; color: Theme.colors.surface; radius: 16
            EmojiInspectorContent { id: inspectPlatform; anchors.fill: parent; emoji: "\u{1F525}"; canReact: true }
        }
        Rectangle {
            width: 400; height: inspectPrivate.implicitHeight; color: Theme.colors.surface; radius: 16
            EmojiInspectorContent { id: inspectPrivate; anchors.fill: parent; emoji: "<:secret:1700000000000000777>" }
        }
    }
    Rectangle {
        x: 20
        y: 900
        width: 540; height: 280; color: Theme.colors.surface; radius: 16
        ReactionDetailsContent {
            id: details
            anchors.fill: parent
            currentUserId: "1"
            onToggleReaction: (emoji, add) => {}
            message: ReactionDetailsSheet.messageWithReactions("900", [
                { userId: "1", emoji: "\u{1F44D}", username: "amina", displayName: "Amina" },
                { userId: "2", emoji: "\u{1F44D}", username: "bekzod", displayName: "Bekzod" },
                { userId: "1", emoji: "\u{1F389}", username: "amina", displayName: "Amina" }])
        }
    }

    TestCase {
        name: "PickerShots"
        when: windowShown

        property string shotDir: "/tmp/picker-shots"

        function shoot(name) {
            wait(300)
            grabImage(top).save(shotDir + "/" + name + ".png")
        }

        function test_shots() {
            shoot("pickers_inspectors_details")
            full.controller.emojiSearchText = "heart"
            tryCompare(full.controller, "appliedEmojiQuery", "heart")
            details.detailsState.selectKey("\u{1F44D}")
            shoot("emoji_search_and_reaction_tab")
            full.controller.selectTab(CustomEmojiPickerState.Stickers)
            shoot("sticker_tab")
        }
    }
}
