import QtQuick
import QtTest
import Korvel

// The window chrome: the title bar's buttons and their tooltips (on the virtual clock), the
// bar folding away, the update indicator's states.
Item {
    id: top
    width: 1280
    height: 800

    Component {
        id: fakeStatus
        QtObject {
            signal dialogRequested()
            property bool hasUpdate: false
            property bool isMandatory: false
            property bool isUpdating: false
            property bool isInstalling: false
            property bool canCancel: isUpdating && !isInstalling
            property real progress: 0
            property string progressLabel: ""
            property int progressPhase: 0
            property int progressPercent: Math.floor(progress * 100)
            property string currentVersion: "0.15.16"
            property string targetVersion: "0.16.0"
            property string releaseNotes: ""
            property string fileSizeText: ""
            property int dialogRequests: 0
            function showDialog() { dialogRequests++ }
            function dialogClosed() {}
            function startUpdate() {}
            function cancel() {}
        }
    }
    Component {
        id: scaffoldComponent
        DesktopWindowScaffold {
            anchors.fill: parent
            Rectangle { objectName: "pageContent"; anchors.fill: parent; color: "transparent" }
        }
    }

    TestCase {
        name: "WindowChrome"
        when: windowShown

        function init() {
            TestHooks.setReduceMotion(true)
            L10n.language = "en"
        }
        function cleanup() {
            TestHooks.setReduceMotion(false)
        }

        function makeScaffold(status) {
            const scaffold = createTemporaryObject(scaffoldComponent, top, status ? { updateStatus: status } : {})
            waitForRendering(scaffold)
            return scaffold
        }
        function child(item, name) {
            const found = findChild(item, name)
            verify(found !== null, "no " + name)
            return found
        }

        function test_bar_buttons_and_content() {
            const scaffold = makeScaffold(createTemporaryObject(fakeStatus, top))
            compare(child(scaffold, "titleBar").height, 30)
            compare(child(scaffold, "scaffoldContent").y, 30)
            compare(child(scaffold, "minimizeButton").width, 42)
            compare(child(scaffold, "maximizeButton").width, 42)
            const close = child(scaffold, "closeButton")
            compare(close.width, 46)
            compare(close.x + close.width, child(scaffold, "windowControls").width)
            compare(child(scaffold, "windowControls").x + child(scaffold, "windowControls").width, top.width)
            // No update: the indicator takes no room.
            compare(child(scaffold, "updateIndicator").implicitWidth, 0)
            verify(!child(scaffold, "updateIndicator").visible)
        }

        function test_tooltip_after_350_ms_inside_the_window() {
            TestHooks.useManualTimer(true)
            const scaffold = makeScaffold(createTemporaryObject(fakeStatus, top))
            const close = child(scaffold, "closeButton")
            const tip = child(scaffold, "titleBarTooltip")
            mouseMove(close, close.width / 2, close.height / 2)
            verify(close.hovered)
            TestHooks.advanceTimer(300)
            verify(!tip.visible)
            mouseMove(top, 10, 300)
            TestHooks.advanceTimer(100)
            verify(!tip.visible, "left before 350 ms: no tooltip")
            mouseMove(close, close.width / 2, close.height / 2)
            TestHooks.advanceTimer(350)
            verify(tip.visible)
            compare(child(scaffold, "titleBarTooltipText").text, "Close")
            compare(child(scaffold, "titleBarTooltipText").textFormat, Text.PlainText)
            compare(tip.x + tip.width, top.width - 8)
            compare(tip.y, 34)

            // Moving to minimise: its tooltip replaces the other 350 ms later.
            const minimize = child(scaffold, "minimizeButton")
            mouseMove(minimize, minimize.width / 2, minimize.height / 2)
            verify(!tip.visible)
            TestHooks.advanceTimer(350)
            compare(child(scaffold, "titleBarTooltipText").text, "Minimize")
            compare(tip.x + tip.width / 2, minimize.mapToItem(top, minimize.width / 2, 0).x)
            scaffold.destroy()
            TestHooks.useManualTimer(false)
        }

        function test_title_bar_hides_for_media_views() {
            const scaffold = makeScaffold(createTemporaryObject(fakeStatus, top))
            scaffold.titleBarHidden = true
            compare(child(scaffold, "titleBar").height, 0)
            compare(child(scaffold, "scaffoldContent").y, 0)
            scaffold.titleBarHidden = false
            compare(child(scaffold, "titleBar").height, 30)
        }

        function test_update_indicator_states_data() {
            return [
                { tag: "waiting", updating: false, installing: false, progress: 0, label: "", text: "v0.16.0" },
                { tag: "started", updating: true, installing: false, progress: 0, label: "0%", text: "0%" },
                { tag: "downloading", updating: true, installing: false, progress: 0.42, label: "42%", text: "42%" },
                { tag: "no label yet", updating: true, installing: false, progress: 0, label: "", text: "..." },
                { tag: "installing", updating: true, installing: true, progress: 1, label: "100%", text: "Installing..." },
            ]
        }
        function test_update_indicator_states(data) {
            const status = createTemporaryObject(fakeStatus, top, {
                hasUpdate: true, isUpdating: data.updating, isInstalling: data.installing, progress: data.progress,
                progressLabel: data.label })
            const scaffold = makeScaffold(status)
            const indicator = child(scaffold, "updateIndicator")
            verify(indicator.visible)
            compare(child(scaffold, "updatePillText").text, data.text)
            compare(child(scaffold, "updatePill").height, 22)
            mouseClick(child(scaffold, "updatePill"))
            compare(status.dialogRequests, 1)
            verify(!indicator.hovered)
        }
    
        function openMenu() { return findChild(top.Window.contentItem, "appAnchoredMenu") }
        function menuRow(menu, label) {
            for (let i = 0; i < 8; ++i) {
                const row = findChild(menu.contentItem, "menuItem_" + i)
                if (row && findChild(row, "menuItemLabel").text === label)
                    return row
            }
            verify(false, "no menu row " + label)
        }
        function rightClickBar(scaffold) {
            mouseClick(child(scaffold, "titleBarBrand"), 200, 15, Qt.RightButton)
            const menu = openMenu()
            verify(menu, "the window menu opened")
            tryCompare(menu, "opened", true)
            tryVerify(function () { return menu.height > 20 && menu.height === menu.menuHeight })
            waitForItemPolished(menu.contentItem)
            return menu
        }

        function test_right_click_on_the_bar_opens_the_window_menu() {
            const scaffold = makeScaffold(createTemporaryObject(fakeStatus, top))
            let menu = rightClickBar(scaffold)
            compare(menu.x, 200)
            compare(menuRow(menu, "Restore").opacity < 1, true, "restore is off while not maximised")
            mouseClick(menuRow(menu, "Maximize"))
            tryVerify(function () { return scaffold.chrome.maximized })
            tryVerify(function () { return openMenu() === null })
            menu = rightClickBar(scaffold)
            compare(menuRow(menu, "Maximize").opacity < 1, true)
            mouseClick(menuRow(menu, "Restore"))
            tryVerify(function () { return !scaffold.chrome.maximized })
            tryVerify(function () { return openMenu() === null })
        }
    }
}
