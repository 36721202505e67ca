import QtQuick
import QtTest
import Korvel

Item {
    id: testRoot
    width: 1000
    height: 700

    property int frames: 0
    property int barsBuilt: 0
    // A list scrolled by 300 px between frames, like a fling, for this many frames.
    property ListView flung: null
    property int flingFrames: 0
    property int builtWhileFlung: -1

    Connections {
        target: testRoot.Window.window
        // Between frames, as a fling moves the list before each frame is built.
        function onFrameSwapped() {
            testRoot.frames++
            if (testRoot.flung && testRoot.flingFrames > 0) {
                testRoot.flingFrames--
                testRoot.flung.contentY += 300
                testRoot.builtWhileFlung = testRoot.barsBuilt
                testRoot.Window.window.update()
            }
        }
    }

    Component {
        id: listComponent
        ListView {
            id: list
            x: 100
            y: 50
            width: 600
            height: 500
            model: 200
            delegate: HoverFloatingActionsHost {
                id: host
                width: ListView.view.width
                height: 60
                itemKey: String(1000 + index)
                bar: Component {
                    Row {
                        objectName: "bar"
                        height: 34
                        spacing: 2
                        Component.onCompleted: testRoot.barsBuilt++
                        AppIconButton {
                            objectName: "lockButton"
                            size: 34
                            icon: AppIcons.menu
                            tooltip: "More"
                            // Stands for a menu opened from the bar.
                            onPressed: host.setLock(true)
                        }
                        AppIconButton { size: 34; icon: AppIcons.close; tooltip: "Close" }
                    }
                }
                Rectangle {
                    anchors.fill: parent
                    color: host.hovered ? "#ddd" : "white"
                }
                AppIconButton { objectName: "rowButton"; x: 20; y: 16; icon: AppIcons.back; tooltip: "Reply" }
            }
        }
    }

    TestCase {
        name: "HoverFloatingActionsHost"
        when: windowShown

        function initTestCase() { TestHooks.useManualTimer(true) }
        function cleanupTestCase() { TestHooks.useManualTimer(false) }
        function init() { testRoot.barsBuilt = 0 }
        function cleanup() {
            TestHooks.setReduceMotion(false)
            mouseMove(testRoot, 990, 690)
        }

        function nextFrames(count) {
            const target = testRoot.frames + count
            testRoot.Window.window.update()
            tryVerify(function() { testRoot.Window.window.update(); return testRoot.frames >= target }, 3000)
        }

        function makeList() {
            const list = createTemporaryObject(listComponent, testRoot)
            waitForRendering(list)
            return list
        }

        function hoverRow(list, index) {
            const row = list.itemAtIndex(index)
            mouseMove(row, 300, 30)
            verify(row.hovered)
            tryVerify(function() { return row.barItem !== null }, 3000, "the bar was never built")
            return row
        }

        function sceneRect(item) {
            const p = item.mapToItem(null, 0, 0)
            return Qt.rect(p.x, p.y, item.width, item.height)
        }

        function test_bar_floats_over_the_row_corner_and_fades_after_leaving() {
            const list = makeList()
            const row = hoverRow(list, 3)
            const frame = row.barFrame
            compare(frame.parent, testRoot.Window.window.contentItem, "in the window's overlay layer")
            compare(row.barItem.objectName, "bar")
            // The frame's own box (it scales about its right-centre while it appears).
            const r = sceneRect(row)
            compare(frame.y, r.y - 8)
            compare(frame.x + frame.width, r.x + r.width - 14)
            tryCompare(frame, "opacity", 1)
            mouseMove(findChild(row, "rowButton"), 10, 10)
            TestHooks.advanceTimer(1000)
            verify(row.hovered, "the pointer on a control inside the row is still on the row")

            mouseMove(testRoot, 990, 690)
            TestHooks.advanceTimer(54)
            verify(row.hovered, "the grace period")
            TestHooks.advanceTimer(1)
            verify(!row.hovered)
            verify(row.barFrame !== null, "fading, still in the overlay")
            verify(!frame.enabled, "lets the pointer through while fading")
            TestHooks.advanceTimer(219)
            verify(row.barFrame !== null)
            TestHooks.advanceTimer(1)
            compare(row.barFrame, null)
            compare(row.barMounted, false)
        }

        function test_pointer_travelling_onto_the_bar_keeps_it() {
            const list = makeList()
            const row = hoverRow(list, 4)
            const button = findChild(row.barItem, "lockButton")
            // Across the gap between row and bar within the grace period.
            mouseMove(testRoot, 990, 690)
            TestHooks.advanceTimer(30)
            mouseMove(button, 10, 10)
            TestHooks.advanceTimer(1000)
            verify(row.barVisible)
            verify(row.hovered)

            mouseMove(testRoot, 990, 690)
            TestHooks.advanceTimer(55)
            verify(!row.barVisible)
        }

        function test_a_scroll_beyond_two_pixels_hides_an_unlocked_bar() {
            const list = makeList()
            const row = hoverRow(list, 5)
            list.contentY += 2
            verify(row.barVisible, "2 px is not a scroll")
            list.contentY += 1
            verify(!row.barVisible)
            compare(row.barFrame, null, "gone at once")
        }

        function test_a_lock_keeps_the_bar_through_scrolling_and_leaving() {
            const list = makeList()
            const row = hoverRow(list, 2)
            tryCompare(row.barFrame, "opacity", 1)
            mouseClick(findChild(row.barItem, "lockButton"), 10, 10)
            compare(row.lockCount, 1)
            mouseMove(testRoot, 990, 690)
            list.contentY += 40
            TestHooks.advanceTimer(5000)
            verify(row.barVisible)
            nextFrames(2)
            const r = sceneRect(row)
            compare(row.barFrame.y, r.y - 8, "the locked bar follows its row")

            row.setLock(false) // the menu closed
            TestHooks.advanceTimer(54)
            verify(row.barVisible)
            TestHooks.advanceTimer(1)
            verify(!row.barVisible)
            row.setLock(false)
            compare(row.lockCount, 0)
        }

        function test_a_new_item_key_resets_at_once() {
            const list = makeList()
            const row = hoverRow(list, 1)
            row.itemKey = "77777777777777777"
            verify(!row.barVisible)
            compare(row.barFrame, null)
            verify(!row.hovered)
        }

        function test_hidden_or_inactive_hosts_drop_the_bar() {
            const list = makeList()
            let row = hoverRow(list, 2)
            row.animationsAllowed = false
            verify(!row.barMounted)
            row.animationsAllowed = true

            mouseMove(testRoot, 990, 690)
            row = hoverRow(list, 3)
            row.visible = false
            verify(!row.barMounted)
            compare(row.barFrame, null)
        }

        function test_the_first_row_keeps_the_bar_inside_the_list() {
            const list = makeList()
            const row = hoverRow(list, 0)
            compare(row.barFrame.y, sceneRect(list).y + 2)
        }

        function test_rows_passing_under_a_resting_pointer_build_no_bar() {
            const list = makeList()
            mouseMove(list, 300, 250)
            const rested = list.itemAt(300, list.contentY + 250)
            verify(rested.hovered)
            tryVerify(function() { return rested.barItem !== null }, 3000)
            tryVerify(function() { return testRoot.barsBuilt === 1 }, 3000, "built " + testRoot.barsBuilt)
            testRoot.barsBuilt = 0
            testRoot.flung = list
            testRoot.flingFrames = 20
            testRoot.Window.window.update()
            tryVerify(function() { return testRoot.flingFrames === 0 }, 5000)
            testRoot.flung = null
            compare(testRoot.builtWhileFlung, 0, "every row under the pointer was scrolled away within a frame")
            // Once the list rests, the row under the pointer shows its bar.
            tryVerify(function() { return testRoot.barsBuilt === 1 }, 3000)
            const row = list.itemAt(300, list.contentY + 250)
            verify(row.barVisible)
        }

        function test_reduced_motion_shows_and_removes_the_bar_without_animating() {
            TestHooks.setReduceMotion(true)
            const list = makeList()
            const row = hoverRow(list, 6)
            compare(row.barFrame.opacity, 1)
            compare(row.barFrame.scale, 1)
            mouseMove(testRoot, 990, 690)
            TestHooks.advanceTimer(55)
            compare(row.barFrame, null)
        }

        function test_mobile_class_windows_track_no_hover() {
            const window = testRoot.Window.window
            const oldWidth = window.width
            window.width = 600
            try {
                const list = makeList()
                const row = list.itemAtIndex(2)
                mouseMove(row, 300, 30)
                verify(!row.hovered)
                verify(!row.barMounted)
                row.setLock(true)
                verify(row.barVisible, "a lock still shows the bar")
                row.setLock(false)
            } finally {
                window.width = oldWidth
            }
        }
    }
}
