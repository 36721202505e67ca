import QtQuick
import QtTest
import Korvel

// A phone-sized window: the update dialog opens as a bottom sheet, which a mandatory update
// keeps on screen.
Item {
    id: top
    width: 390
    height: 844

    Component {
        id: fakeStatusSheet
        QtObject {
            signal dialogRequested()
            signal failed(string messageKey)
            property bool hasUpdate: true
            property bool isMandatory: false
            property bool isUpdating: false
            property bool isInstalling: false
            property bool canCancel: false
            property real progress: 0
            property string progressLabel: ""
            property int progressPhase: 0
            property int progressPercent: 0
            property string currentVersion: "0.15.16"
            property string targetVersion: "0.16.0"
            property string releaseNotes: ""
            property string fileSizeText: ""
            property bool open: false
            function showDialog() { if (open) return; open = true; dialogRequested() }
            function dialogClosed() { open = false }
            function startUpdate() {}
            function cancel() {}
        }
    }
    Component {
        id: scaffoldSheet
        DesktopWindowScaffold { anchors.fill: parent }
    }

    TestCase {
        name: "UpdateDialogSheet"
        when: windowShown

        function init() { TestHooks.setReduceMotion(true); L10n.language = "en" }
        function cleanup() {
            AppOverlays.dismissAll(top)
            tryVerify(function() { return AppOverlays.openCount(top) === 0 }, 2000)
            TestHooks.setReduceMotion(false)
        }

        function lastOverlay() {
            for (let id = 3000; id > 0; --id) {
                const route = AppOverlays.overlay(top, id)
                if (route)
                    return route
            }
            return null
        }

        function test_sheet_by_kind_data() {
            return [
                { tag: "optional: dismissible", mandatory: false, closesOnEscape: true },
                { tag: "mandatory: stays", mandatory: true, closesOnEscape: false },
            ]
        }
        function test_sheet_by_kind(data) {
            const status = createTemporaryObject(fakeStatusSheet, top, { isMandatory: data.mandatory })
            createTemporaryObject(scaffoldSheet, top, { updateStatus: status })
            status.showDialog()
            tryVerify(function() { return AppOverlays.openCount(top) === 1 }, 2000)
            const route = lastOverlay()
            tryCompare(route, "opened", true)
            verify(findChild(route.contentItem, "sheetPanel") !== null, "opens as a sheet")
            verify(findChild(route.contentItem, "updateDialog") !== null)
            keyClick(Qt.Key_Escape)
            if (data.closesOnEscape) {
                tryVerify(function() { return AppOverlays.openCount(top) === 0 }, 2000)
                verify(!status.open)
            } else {
                compare(AppOverlays.openCount(top), 1)
            }
        }
    }
}
