import QtQuick
import QtTest
import Korvel

// The update dialog as the chrome opens it: card or sheet, buttons by state, progress texts,
// no dismissal while mandatory or running, failures as a toast.
Item {
    id: top
    width: 1280
    height: 800

    Component {
        id: fakeStatus
        QtObject {
            id: status
            signal dialogRequested()
            signal failed(string messageKey)
            property bool hasUpdate: true
            property bool isMandatory: false
            property bool isUpdating: false
            property bool isInstalling: false
            property bool canCancel: isUpdating && !isInstalling
            property real progress: 0
            property string progressLabel: isUpdating ? Math.floor(progress * 100) + "%" : ""
            property int progressPhase: progress >= 1 ? (isInstalling ? 2 : 1) : 0
            property int progressPercent: Math.floor(progress * 100)
            property string currentVersion: "0.15.16"
            property string targetVersion: "0.16.0"
            property string releaseNotes: "Faster start.\n<b>not bold</b>"
            property string fileSizeText: "150.0 MB"
            property bool open: false
            property int starts: 0
            property int cancels: 0
            function showDialog() { if (open) return; open = true; dialogRequested() }
            function dialogClosed() { open = false }
            function startUpdate() { starts++; isUpdating = true }
            function cancel() { cancels++; isUpdating = false; progress = 0 }
        }
    }
    Component {
        id: scaffoldComponent
        DesktopWindowScaffold { anchors.fill: parent }
    }

    TestCase {
        name: "UpdateDialog"
        when: windowShown

        function init() {
            TestHooks.setReduceMotion(true)
            L10n.language = "en"
        }
        function cleanup() {
            TestHooks.setManualAnimationClock(false)
            AppOverlays.dismissAll(top)
            tryVerify(function() { return AppOverlays.openCount(top) === 0 }, 2000)
            TestHooks.setReduceMotion(false)
        }

        function openDialog(props) {
            const status = createTemporaryObject(fakeStatus, top, props || {})
            const scaffold = createTemporaryObject(scaffoldComponent, top, { updateStatus: status })
            status.showDialog()
            status.showDialog() // a second request while open does nothing
            tryVerify(function() { return AppOverlays.openCount(top) === 1 }, 2000)
            return [status, scaffold]
        }
        // The newest overlay of the window (ids grow).
        function lastOverlay() {
            for (let id = 3000; id > 0; --id) {
                const route = AppOverlays.overlay(top, id)
                if (route)
                    return route
            }
            return null
        }
        function dialog() {
            let found = null
            tryVerify(function() {
                const route = lastOverlay()
                found = route ? findChild(route.contentItem, "updateDialog") : null
                return found !== null
            }, 2000)
            return found
        }
        function findIn(item, name) {
            if (!item)
                return null
            if (item.objectName === name && item.visible)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findIn(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }
        function part(name) {
            const found = findIn(dialog(), name)
            verify(found !== null, "no " + name)
            return found
        }

        function test_optional_update_card() {
            const opened = openDialog()
            compare(AppOverlays.openCount(top), 1)
            const d = dialog()
            verify(d.width <= 440, "card width " + d.width)
            compare(part("updateTitle").text, "New update available")
            compare(part("currentVersionChip").text, "v0.15.16")
            compare(part("targetVersionChip").text, "v0.16.0")
            compare(part("sizeChip").text, "• 150.0 MB")
            compare(part("releaseNotes").text, "Faster start.\n<b>not bold</b>")
            compare(part("releaseNotes").textFormat, Text.PlainText)
            compare(part("updateMainButton").text, "Update")
            verify(part("updateLaterButton").visible)
            mouseClick(part("updateLaterButton"))
            tryVerify(function() { return AppOverlays.openCount(top) === 0 }, 2000)
            verify(!opened[0].open, "closing clears the open flag")
        }

        function test_mandatory_update_cannot_be_dismissed() {
            const opened = openDialog({ isMandatory: true })
            compare(part("updateTitle").text, "Update required")
            compare(part("updateMainButton").text, "Update now")
            compare(findIn(dialog(), "updateLaterButton"), null)
            keyClick(Qt.Key_Escape)
            mouseClick(top, 20, 780)
            compare(AppOverlays.openCount(top), 1)
        }

        function test_progress_texts_and_cancel() {
            const opened = openDialog()
            const status = opened[0]
            mouseClick(part("updateMainButton"))
            compare(status.starts, 1)
            verify(!part("updateMainButton").enabled)
            verify(findIn(dialog(), "updateLaterButton") === null)
            status.progress = 0.42
            compare(part("progressText").text, "Downloading: 42%")
            compare(part("progressLabel").text, "42%")
            // No dismissal while it runs.
            keyClick(Qt.Key_Escape)
            compare(AppOverlays.openCount(top), 1)
            status.progress = 1
            compare(part("progressText").text, "Verifying update...")
            status.isInstalling = true
            compare(part("progressText").text, "Installing & restarting...")
            compare(findIn(dialog(), "updateCancelButton"), null, "no Cancel once the installer runs")
            status.isInstalling = false
            status.progress = 0.5
            mouseClick(part("updateCancelButton"))
            compare(status.cancels, 1)
            verify(part("updateMainButton").enabled)
        }

        // A failed installation: the toast names it and the dialog stays, ready again.
        function test_failure_shows_a_toast_data() {
            return [
                { tag: "setup failed", key: "updateDownloadError", text: "Could not install the update. Please try again." },
                { tag: "permission", key: "updateInstallPermission", text: "Allow installs from Korvel in Settings, then try again." },
            ]
        }
        function test_failure_shows_a_toast(data) {
            const opened = openDialog()
            const status = opened[0]
            mouseClick(part("updateMainButton"))
            status.isUpdating = false
            status.failed(data.key)
            let view = null
            tryVerify(function() { view = findChild(top.Window.contentItem, "appToastHost"); return view !== null && view.visible }, 2000)
            compare(findChild(view.contentItem, "toastMessage").text, data.text)
            compare(view.host.kind, AppToast.Error)
            view.host.close()
            compare(AppOverlays.openCount(top), 1)
            verify(part("updateMainButton").enabled)
        }
        function findText(item, text) {
            if (!item)
                return null
            if (item.text === text && item.visible)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findText(item.children[i], text)
                if (found)
                    return found
            }
            return null
        }

        // Showing and hiding the progress resizes the card over 250 ms both ways (the shell's
        // default shrink is 150 ms), and at once under reduced motion.
        function test_height_follows_in_250_ms_both_ways() {
            TestHooks.setReduceMotion(false)
            const opened = openDialog()
            const status = opened[0]
            const d = dialog()
            let shell = d.parent
            while (shell && shell.shownHeight === undefined)
                shell = shell.parent
            verify(shell, "the size shell")
            tryVerify(function() { return !shell.animating }, 2000)
            const small = shell.shownHeight
            TestHooks.setManualAnimationClock(true)
            status.isUpdating = true
            tryVerify(function() { return shell.targetHeight > small })
            const large = shell.targetHeight
            TestHooks.advanceAnimations(200)
            verify(shell.shownHeight > small && shell.shownHeight < large, "growing: " + shell.shownHeight)
            TestHooks.advanceAnimations(100)
            compare(shell.shownHeight, large)
            status.isUpdating = false
            tryVerify(function() { return shell.targetHeight === small })
            TestHooks.advanceAnimations(200)
            verify(shell.shownHeight < large && shell.shownHeight > small, "still shrinking after 200 ms: " + shell.shownHeight)
            TestHooks.advanceAnimations(100)
            compare(shell.shownHeight, small)
            TestHooks.setManualAnimationClock(false)
            TestHooks.setReduceMotion(true)
            status.isUpdating = true
            tryVerify(function() { return shell.targetHeight === large })
            compare(shell.shownHeight, large)
        }
    }
}
