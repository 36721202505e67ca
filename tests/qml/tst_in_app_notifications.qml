import QtQuick
import QtTest
import Korvel

Item {
    id: scene
    width: 800
    height: 600

    Component {
        id: hostComponent
        InAppNotificationHost {
            width: scene.width
            height: scene.height
        }
    }

    TestCase {
        name: "InAppNotifications"
        when: windowShown

        property var host: null

        function init() {
            TestHooks.setReduceMotion(true)
            TestHooks.useManualTimer(true)
            LocalNotificationService.clearAllToasts()
            host = createTemporaryObject(hostComponent, scene)
            verify(host)
        }
        function cleanup() {
            // The cards' countdowns run on the manual timer: clear them before it goes.
            LocalNotificationService.clearAllToasts()
            TestHooks.useManualTimer(false)
            TestHooks.setReduceMotion(false)
        }
        function titles() {
            const shown = []
            for (let i = 0; i < host.cardCount; ++i)
                shown.push(host.cardAt(i).title)
            return shown
        }
        function centre(item) {
            return item.mapToItem(scene, item.width / 2, item.height / 2)
        }

        function test_newest_card_stands_at_the_top_and_a_fourth_pushes_out_the_oldest() {
            for (const id of ["a", "b", "c", "d"])
                LocalNotificationService.postCard(id, "Title " + id, "<b>plain</b> " + id)
            compare(titles(), ["Title d", "Title c", "Title b"])
            const message = findChild(host.cardAt(0), "inAppNotificationMessage")
            compare(message.textFormat, Text.PlainText)
            compare(message.text, "<b>plain</b> d")
            TestHooks.advanceTimer(4000)
            compare(host.cardCount, 0)
        }

        function test_click_runs_the_action_once_and_closes_the_card() {
            let taps = 0
            LocalNotificationService.postCard("x", "Open", "Opens something", 0, function() { taps += 1 })
            const card = host.cardAt(0)
            mouseClick(findChild(card, "inAppNotificationPress"))
            compare(taps, 1)
            compare(host.cardCount, 0)
        }

        function test_close_button_twice_removes_the_card_once_while_it_leaves() {
            TestHooks.setReduceMotion(false)
            LocalNotificationService.postCard("keep", "Keep", "stays")
            LocalNotificationService.postCard("x", "Close me", "goes")
            const card = host.cardAt(0)
            tryCompare(card, "progress", 1)
            const close = findChild(card, "inAppNotificationClose")
            mouseClick(close)
            verify(card.dismissing)
            mouseClick(close)
            tryCompare(host, "cardCount", 1)
            compare(titles(), ["Keep"])
        }

        function test_pointing_pauses_the_countdown_and_focus_keeps_it_paused() {
            LocalNotificationService.postCard("p", "Paused", "while pointed at")
            const card = host.cardAt(0)
            verify(LocalNotificationService.isToastTimerRunning("p"))
            const at = centre(card)
            mouseMove(scene, at.x, at.y)
            tryCompare(card, "hovered", true)
            verify(!LocalNotificationService.isToastTimerRunning("p"))
            TestHooks.advanceTimer(10000)
            compare(host.cardCount, 1)

            card.forceActiveFocus()
            mouseMove(scene, 5, scene.height - 5)
            tryCompare(card, "hovered", false)
            verify(!LocalNotificationService.isToastTimerRunning("p"), "focus keeps it paused")
            card.focus = false
            scene.forceActiveFocus()
            verify(LocalNotificationService.isToastTimerRunning("p"))
        }

        function test_column_follows_the_window_width() {
            LocalNotificationService.postCard("w", "Wide", "top right")
            const column = findChild(host, "inAppNotificationColumn")
            compare(column.width, 380)
            compare(column.x, 800 - 24 - 380)
            compare(column.y, 16)
            host.width = 390
            compare(column.width, 366)
            compare(column.x, 12)
            compare(column.y, 8)
            compare(host.cardAt(0).width, 366)
        }

        function test_card_without_mark_starts_with_its_texts() {
            LocalNotificationService.postCard("plain", "No mark", "text only")
            LocalNotificationService.postCard("icon", "With icon", "has a tile", 58148)
            compare(findChild(host.cardAt(1), "inAppNotificationMark").width, 0)
            compare(findChild(host.cardAt(0), "inAppNotificationMark").width, 38)
        }
    }
}
