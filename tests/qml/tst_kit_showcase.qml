import QtQuick
import QtTest
import Korvel

// The home placeholder's kit strip: its buttons open their overlays in the window and the
// answers come back.
Item {
    id: scene
    width: 1280
    height: 800

    KitShowcase {
        id: showcase
        width: 480
    }

    TestCase {
        name: "KitShowcase"
        when: windowShown

        function init() {
            TestHooks.setReduceMotion(true)
        }

        function cleanup() {
            AppOverlays.dismissAll(scene)
            tryVerify(function() { return AppOverlays.openCount(scene) === 0 }, 2000)
            TestHooks.setReduceMotion(false)
        }

        function test_dialog_opens_and_a_dismissal_comes_back() {
            mouseClick(findChild(showcase, "showcaseDialog"))
            tryVerify(function() { return AppOverlays.openCount(scene) === 1 })
            keyClick(Qt.Key_Escape)
            tryCompare(showcase, "lastResult", "dismissed")
        }

        function test_menu_choice_comes_back() {
            mouseClick(findChild(showcase, "showcaseMenu"))
            tryVerify(function() { return AppOverlays.openCount(scene) === 1 })
            keyClick(Qt.Key_Down)
            keyClick(Qt.Key_Return)
            tryCompare(showcase, "lastResult", "new")
        }
    }
}
