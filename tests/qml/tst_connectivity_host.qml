import QtQuick
import QtTest
import Korvel

Item {
    id: scene
    width: 800
    height: 600

    Component {
        id: hostComponent
        ConnectivityHost {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "ConnectivityHost"
        when: windowShown

        property var host: null

        function init() {
            L10n.language = "en"
            TestHooks.setReduceMotion(true)
            TestHooks.useManualTimer(true)
            host = createTemporaryObject(hostComponent, scene)
            verify(host)
        }
        function cleanup() {
            const panel = findChild(host, "connectionDetailsPanel")
            if (panel && panel.opened)
                panel.close()
            host = null
            TestHooks.useManualTimer(false)
            TestHooks.setReduceMotion(false)
            L10n.language = "uz"
        }

        function chipText() {
            return findChild(host.chip, "connectivityChipText").text
        }

        function test_chip_names_each_state() {
            const labels = ["Offline", "Reconnecting", "Reconnecting", "Connected"]
            for (let state = 0; state < 4; ++state) {
                host.controller.previewState = state
                verify(host.chip.visible, "state " + state)
                compare(chipText(), labels[state])
            }
        }

        function test_nobody_signed_in_and_online_shows_no_chip() {
            compare(host.controller.chipShown, false)
            verify(!host.chip.visible)
        }

        function test_an_offline_refusal_flashes_the_notice_for_two_and_a_half_seconds() {
            host.controller.offlineActionBlocked()
            verify(host.chip.visible)
            compare(chipText(), "Connect to the internet to do this.")
            TestHooks.advanceTimer(1000)
            host.controller.offlineActionBlocked()
            TestHooks.advanceTimer(2000)
            verify(host.controller.chipShown, "the second refusal restarted the 2.5 s")
            TestHooks.advanceTimer(500)
            compare(host.controller.chipShown, false)
        }

        function test_a_click_opens_the_details_once_and_close_ends_them() {
            host.controller.previewState = 0
            mouseClick(host.chip)
            const panel = findChild(host, "connectionDetailsPanel")
            verify(panel)
            tryCompare(panel, "opened", true)
            verify(host.controller.detailsOpen)
            const retry = findChild(panel.contentItem, "connectionRetryButton")
            verify(retry.visible)
            compare(findChild(panel.contentItem, "connectionCloseButton").visible, false)
            compare(findChild(panel.contentItem, "connectionStateLabel").text, "Offline")
            // Nobody is signed in: no log-out button.
            compare(findChild(panel.contentItem, "connectionLogOutButton").visible, false)
            verify(!host.controller.openDetails(), "a second opening does nothing")

            host.controller.previewState = 3
            const close = findChild(panel.contentItem, "connectionCloseButton")
            verify(close.visible)
            verify(!retry.visible)
            mouseClick(close)
            tryCompare(panel, "opened", false)
            compare(host.controller.detailsOpen, false)
        }
    }
}
