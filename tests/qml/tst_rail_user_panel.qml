import QtQuick
import QtTest
import Korvel

// The dock and the status and appearance picker with real pointer and key events: labels and
// sizes, the popup placed beside the dock, a status reaching the handler once, Escape closing.
Item {
    id: scene
    width: 1280
    height: 800

    property var statuses: []
    property int settings: 0

    UserPanel {
        id: panel
        x: 72
        y: scene.height - height
        width: 278
        user: ({id: "1", username: "aziz", effectiveName: "Aziz", displayName: "Aziz", bio: "Maths <b>teacher</b>",
                emeralds: "1234567", avatarUrl: "", isDeleted: false, nameFont: "", primaryAccentColor: "#22aa66"})
        onStatusChosen: status => scene.statuses = scene.statuses.concat([status])
        onSettingsRequested: scene.settings++
    }

    Component {
        id: pickerForm
        StatusPickerModal {
            width: 304
            user: ({id: "1", username: "aziz", effectiveName: "Aziz", bio: "", avatarUrl: "", isDeleted: false, nameFont: ""})
        }
    }

    TestCase {
        name: "RailUserPanel"
        when: windowShown

        function init() {
            L10n.language = "en"
            TestHooks.setReduceMotion(true)
            scene.statuses = []
            scene.settings = 0
            NavigationScreensStandIn.clearCalls()
            waitForRendering(panel)
        }
        function cleanup() {
            const popup = findChild(panel, "statusPickerPopup")
            if (popup && popup.opened)
                popup.close()
            TestHooks.setReduceMotion(false)
        }
        function part(name) {
            const found = findChild(panel, name)
            verify(found, name)
            return found
        }
        function openPicker() {
            mouseClick(part("dockAvatarButton"))
            const popup = part("statusPickerPopup")
            tryCompare(popup, "opened", true)
            return popup
        }

        function test_labels_sizes_and_slots() {
            compare(part("dockAvatarButton").label, "Aziz (@aziz)")
            compare(part("dockWalletSlot").label, "Emerald wallet: 1,234,567")
            compare(part("dockAvatarButton").height, 36)
            mouseClick(part("dockWalletSlot"))
            mouseClick(part("dockShopSlot"))
            compare(NavigationScreensStandIn.calls(), ["EmeraldWalletScreen.show", "KorvelShopScreen.show"])
            mouseClick(part("dockSettingsSlot"))
            compare(scene.settings, 1)
        }

        function test_picker_opens_beside_the_dock_and_sets_a_status_once() {
            const popup = openPicker()
            compare(popup.width, 304)
            // In window coordinates: right of the sidebar, its bottom 12 above the window's.
            const at = panel.mapToItem(null, popup.x, popup.y)
            compare(at.x, 362)
            compare(at.y + popup.height, scene.height - 12)
            const handle = findChild(popup.contentItem, "statusPickerHandle")
            compare(handle.text, "@aziz • Maths <b>teacher</b>")
            compare(handle.textFormat, Text.PlainText)
            mouseClick(findChild(popup.contentItem, "statusTile_dnd"))
            tryCompare(popup, "opened", false)
            compare(scene.statuses, ["dnd"])
        }

        function test_the_sheet_has_the_wider_insets() {
            // [sheet, outer inset, status tile height, appearance row height]
            const rows = [[false, 12, 48, 48], [true, 16, 52, 56]]
            for (const r of rows) {
                const picker = createTemporaryObject(pickerForm, scene, {sheet: r[0]})
                waitForRendering(picker)
                compare(findChild(picker, "statusPickerHeader").mapToItem(picker, 0, 0).x, r[1], "sheet " + r[0])
                compare(findChild(picker, "statusTile_online").height, r[2], "sheet " + r[0])
                compare(findChild(picker, "statusPickerAppearance").height, r[3], "sheet " + r[0])
            }
        }

        function test_escape_closes_and_changes_nothing() {
            const popup = openPicker()
            keyClick(Qt.Key_Escape)
            tryCompare(popup, "opened", false)
            compare(scene.statuses, [])
            compare(scene.settings, 0)
        }
    }
}
