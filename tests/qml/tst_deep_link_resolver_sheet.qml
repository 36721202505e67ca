import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 800
    height: 600

    Component {
        id: sheetComponent
        DeepLinkResolverSheet { width: 380; height: implicitHeight }
    }

    TestCase {
        name: "DeepLinkResolverSheet"
        when: windowShown

        property var shown: null

        function init() { TestHooks.useManualTimer(true) }
        // The sheet goes before the manual timer its shimmer waits on.
        function cleanup() {
            if (shown) {
                shown.destroy()
                wait(0)
                shown = null
            }
            TestHooks.useManualTimer(false)
        }

        function open(script) {
            const sheet = sheetComponent.createObject(top, { controller: TestHooks.makeLinkResolver(script) })
            verify(sheet)
            shown = sheet
            sheet.forceActiveFocus()
            waitForRendering(sheet)
            return sheet
        }
        function find(sheet, name) {
            const item = findChild(sheet, name)
            verify(item, name)
            return item
        }

        function test_loading_shows_title_skeleton_and_cancel() {
            const sheet = open(["pending"])
            verify(find(sheet, "loadingPhase").visible)
            compare(find(sheet, "loadingTitle").text, "Opening academy...")
            verify(!find(sheet, "waitingPhase").visible)
            mouseClick(find(sheet, "cancelButton"))
            verify(sheet.controller.closed)
        }

        function test_waiting_retry_reads_connecting_while_in_flight() {
            const sheet = open(["server", "pending"])
            verify(find(sheet, "waitingPhase").visible)
            compare(find(sheet, "waitingTitle").text, L10n.t.deepLinkServerUnavailableTitle)
            const retry = find(sheet, "retryButton")
            verify(retry.enabled)
            compare(retry.text, L10n.t.tryAgain)
            mouseClick(retry)
            verify(sheet.controller.inFlight)
            verify(!retry.enabled)
            compare(retry.text, L10n.t.deepLinkConnecting)
            compare(find(sheet, "waitingTitle").text, L10n.t.deepLinkServerUnavailableTitle, "the phase stays while retrying")
        }

        function test_offline_retries_on_its_own_and_opens() {
            const sheet = open(["offline", "value"])
            compare(find(sheet, "waitingTitle").text, L10n.t.deepLinkWaitingForConnectionTitle)
            TestHooks.advanceTimer(3999)
            verify(!sheet.controller.closed)
            TestHooks.advanceTimer(1)
            verify(sheet.controller.closed, "the automatic retry delivered the value")
        }

        function test_not_found_and_escape() {
            const sheet = open(["notfound"])
            verify(find(sheet, "notFoundPhase").visible)
            compare(find(sheet, "notFoundTitle").text, L10n.t.deepLinkLinkNotFoundTitle)
            compare(find(sheet, "notFoundMessage").text, "No such academy")
            keyClick(Qt.Key_Escape)
            verify(sheet.controller.closed)
        }
    }
}
