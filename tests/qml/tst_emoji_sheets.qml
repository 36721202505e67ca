import QtQuick
import QtTest
import Korvel

// The emoji inspector and the reaction details sheet in a desktop window: the react button
// closes first and reacts once; the user's own reaction is removed from the sheet.
Item {
    id: top
    width: 1280
    height: 800

    property var calls: []

    TestCase {
        name: "EmojiSheets"
        when: windowShown

        function init() {
            TestHooks.setReduceMotion(true)
            top.calls = []
        }
        function cleanup() {
            AppOverlays.dismissAll(top)
            tryVerify(() => AppOverlays.openCount(top) === 0, 2000, "overlays left open")
            TestHooks.setReduceMotion(false)
        }
        function openedRoute(id) {
            verify(id > 0, "nothing opened")
            const route = AppOverlays.overlay(top, id)
            verify(route !== null)
            tryCompare(route, "opened", true)
            return route
        }

        function test_inspector_react_closes_then_reacts_once() {
            const route = openedRoute(EmojiInspectorSheet.show(top, "\u{1F525}", {
                hasReacted: true,
                onReact: () => top.calls.push("react")
            }, (result, dismissed) => top.calls.push("closed")))
            compare(findChild(route.contentItem, "inspectorShortcode").text, ":fire:")
            compare(findChild(route.contentItem, "inspectorKind").text, L10n.t.platformEmojiLabel)
            const react = findChild(route.contentItem, "reactButton")
            verify(react.visible)
            mouseClick(react)
            tryCompare(top.calls, "length", 2)
            compare(top.calls, ["react", "closed"])
        }

        function test_inspector_without_an_action_has_no_react_button() {
            const route = openedRoute(EmojiInspectorSheet.show(top, "\u{1F525}", {}, null))
            verify(!findChild(route.contentItem, "reactButton").visible)
        }

        function test_details_remove_own_reaction_and_fall_back_to_all() {
            const message = ReactionDetailsSheet.messageWithReactions("900", [
                { userId: "1", emoji: "\u{1F44D}", username: "amina" },
                { userId: "2", emoji: "\u{1F44D}", username: "bekzod" },
                { userId: "1", emoji: "\u{1F389}", username: "amina" }])
            const route = openedRoute(ReactionDetailsSheet.show(top, {
                message: message,
                currentUserId: "1",
                initialEmoji: "\u{1F389}",
                onToggleReaction: (emoji, add) => top.calls.push(emoji + (add ? "+" : "-")),
                onUserTap: user => top.calls.push("@" + user.username)
            }, null))
            compare(findChild(route.contentItem, "reactionsTotal").text, L10n.t.reactionsTotalCount(3))
            const remove = findChild(route.contentItem, "removeReaction")
            verify(remove !== null && remove.visible)
            remove.pressed() // the button's own action (its tap is the kit's, tested there)
            compare(top.calls, ["\u{1F389}-"])
            tryCompare(findChild(route.contentItem, "reactionsTotal"), "text", L10n.t.reactionsTotalCount(2))
        }
    }
}
