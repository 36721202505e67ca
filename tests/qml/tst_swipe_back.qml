import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 400
    height: 600

    Component {
        id: listBase
        Rectangle {
            color: "white"
            Column {
                SwipeBackReturnHighlight {
                    objectName: "rowDm42"
                    itemId: SwipeBackItemIds.dm("9007199254740993")
                    width: 400
                    height: 48
                    Rectangle { width: 400; height: 48; color: "transparent" }
                }
                SwipeBackReturnHighlight {
                    objectName: "rowDm7"
                    itemId: SwipeBackItemIds.dm("7")
                    background: false
                    width: 400
                    height: 48
                    Rectangle { width: 400; height: 48; color: "transparent" }
                }
            }
        }
    }

    Component {
        id: detailPane
        Rectangle {
            property int clicks: 0
            property alias input: input
            color: "lightsteelblue"
            MouseArea {
                objectName: "paneButton"
                x: 20
                y: 20
                width: 120
                height: 40
                onClicked: parent.clicks++
            }
            TextInput {
                id: input
                objectName: "paneInput"
                x: 20
                y: 100
                width: 200
                height: 30
            }
        }
    }
    Component {
        id: otherPane
        Rectangle { color: "wheat" }
    }

    Component {
        id: layoutComponent
        AppSwipeBackLayout {
            property int dismissals: 0
            property bool ownerRemoves: true
            width: 400
            height: 600
            base: listBase
            returnItemId: SwipeBackItemIds.dm("9007199254740993")
            onDismissed: {
                dismissals++
                if (ownerRemoves)
                    pane = null
            }
        }
    }

    TestCase {
        name: "SwipeBack"
        when: windowShown

        property real now: 1000

        function init() {
            TestHooks.setManualAnimationClock(true)
            now = 1000
            TestHooks.setPointerTimeMs(now)
        }

        function cleanup() {
            TestHooks.setPointerTimeMs(-1)
            TestHooks.setManualAnimationClock(false)
            TestHooks.setReduceMotion(false)
        }

        function tick(ms) {
            now += ms
            TestHooks.setPointerTimeMs(now)
        }

        function settle(layout) {
            for (let i = 0; i < 300 && layout.motion.animating; ++i)
                TestHooks.advanceAnimations(16)
            verify(!layout.motion.animating)
        }

        function makeLayout(properties) {
            const l = createTemporaryObject(layoutComponent, top, Object.assign({ pane: detailPane, paneKey: "dm:42" }, properties || {}))
            verify(l)
            compare(l.progress, 0)
            return l
        }

        function highlightOf(layout, row) {
            const r = findChild(layout.baseItem, row)
            return findChild(r, "swipe_back_return_highlight_" + r.itemId)
        }

        // A finger that passes the touch slop (the drag starts there), then moves the pane by
        // `share` of its width in steps of 16 ms and stands still 100 ms before lifting, so the
        // release carries no fling.
        function touchSwipe(layout, share) {
            const seq = touchEvent(layout)
            seq.press(0, layout, 50, 300).commit()
            tick(16)
            seq.move(0, layout, 70, 300).commit()
            verify(layout.dragging)
            // Whole pixels per step: touch points land on whole pixels.
            for (let i = 1; i <= 8; ++i) {
                tick(16)
                seq.move(0, layout, 70 + share * 400 * i / 8, 300).commit()
            }
            fuzzyCompare(layout.progress, share, 1e-9)
            tick(100)
            seq.release(0, layout, 70 + share * 400, 300).commit()
        }

        function test_release_by_distance_data() {
            return [
                { tag: "40 % dismisses", share: 0.4, dismissed: true },
                { tag: "32 % dismisses", share: 0.32, dismissed: true },
                { tag: "30 % springs back", share: 0.3, dismissed: false },
                { tag: "10 % springs back", share: 0.1, dismissed: false },
            ]
        }

        function test_release_by_distance(data) {
            const l = makeLayout()
            touchSwipe(l, data.share)
            settle(l)
            compare(l.dismissals, data.dismissed ? 1 : 0)
            compare(l.progress, data.dismissed ? 1 : 0)
            compare(l.paneItem === null, data.dismissed)
        }

        function test_rightward_fling_dismisses_a_short_swipe_data() {
            return [
                { tag: "touch, 400 px/s at 5 %", touch: true, share: 0.05, speed: 0.4, dismissed: true },
                { tag: "touch, 500 px/s at 20 %", touch: true, share: 0.2, speed: 0.5, dismissed: true },
                { tag: "mouse, 400 px/s at 5 %", touch: false, share: 0.05, speed: 0.4, dismissed: true },
                { tag: "touch, 300 px/s at 20 %", touch: true, share: 0.2, speed: 0.3, dismissed: false },
            ]
        }

        function test_rightward_fling_dismisses_a_short_swipe(data) {
            const l = makeLayout()
            // Steps of 10 ms at an even speed up to the release, carrying the pane `share` of
            // its width past the point where the drag started.
            const stepPx = data.speed * 10
            const steps = Math.ceil(((data.touch ? 19 : 2) + data.share * 400) / stepPx)
            const seq = data.touch ? touchEvent(l) : null
            if (data.touch)
                seq.press(0, l, 40, 300).commit()
            else
                mousePress(l, 40, 300)
            for (let i = 1; i <= steps; ++i) {
                tick(10)
                if (data.touch)
                    seq.move(0, l, 40 + stepPx * i, 300).commit()
                else
                    mouseMove(l, 40 + stepPx * i, 300)
            }
            verify(Math.abs(l.progress - data.share) < 0.02)
            if (data.touch)
                seq.release(0, l, 40 + stepPx * steps, 300).commit()
            else
                mouseRelease(l, 40 + stepPx * steps, 300)
            settle(l)
            compare(l.dismissals, data.dismissed ? 1 : 0)
        }

        function test_a_quick_leftward_move_before_release_is_judged_by_distance() {
            const l = makeLayout()
            const seq = touchEvent(l)
            seq.press(0, l, 20, 300).commit()
            for (let i = 1; i <= 10; ++i) {
                tick(16)
                seq.move(0, l, 20 + 26 * i, 300).commit()
            }
            for (let i = 1; i <= 3; ++i) {
                tick(8)
                seq.move(0, l, 280 - 10 * i, 300).commit()
            }
            seq.release(0, l, 250, 300).commit()
            settle(l)
            compare(l.dismissals, 1)
        }

        function test_start_gestures_data() {
            return [
                { tag: "7 down, 10 right: vertical", moves: [[10, 7], [80, 7]], drags: false },
                { tag: "7 down, 11 right: continues", moves: [[11, 7], [80, 7]], drags: true },
                { tag: "5 left first: the pane's own scroller", moves: [[-5, 0], [80, 0]], drags: false },
                { tag: "below the touch slop", moves: [[17, 0]], drags: false },
            ]
        }

        function test_start_gestures(data) {
            const l = makeLayout()
            const seq = touchEvent(l)
            seq.press(0, l, 100, 300).commit()
            for (const m of data.moves) {
                tick(16)
                seq.move(0, l, 100 + m[0], 300 + m[1]).commit()
            }
            compare(l.dragging, data.drags)
            tick(100)
            seq.release(0, l, 100 + data.moves[data.moves.length - 1][0], 300).commit()
            settle(l)
            compare(l.progress, 0)
        }

        function test_mouse_starts_after_two_pixels() {
            const l = makeLayout()
            mousePress(l, 100, 300)
            tick(16)
            mouseMove(l, 102, 300)
            verify(l.dragging)
            tick(100)
            mouseRelease(l, 102, 300)
            verify(!l.dragging)
            settle(l)
            compare(l.progress, 0)
        }

        function test_pane_controls_still_work_and_a_drag_from_them_takes_over() {
            const l = makeLayout()
            const button = findChild(l.paneItem, "paneButton")
            mouseClick(button)
            compare(l.paneItem.clicks, 1)

            l.paneItem.input.forceActiveFocus()
            verify(l.paneItem.input.activeFocus)
            // A drag that starts on the button moves the pane and does not click.
            const seq = touchEvent(l)
            seq.press(0, button, 10, 10).commit()
            // The pane moves under the finger: positions are the layout's, which stays put.
            for (let i = 1; i <= 10; ++i) {
                tick(16)
                seq.move(0, l, 30 + 20 * i, 30).commit()
            }
            verify(l.dragging)
            verify(!l.paneItem.input.activeFocus) // the drag takes the keyboard focus away
            fuzzyCompare(l.progress, 180 / 400, 1e-9)
            tick(100)
            seq.release(0, l, 230, 30).commit()
            compare(l.paneItem.clicks, 1) // still there while it slides off
            settle(l)
            compare(l.dismissals, 1)
        }

        function test_disabled_layout_offers_no_swipe_but_animates_owner_changes() {
            const l = makeLayout({ swipeEnabled: false })
            const seq = touchEvent(l)
            seq.press(0, l, 50, 300).commit()
            for (let i = 1; i <= 10; ++i) {
                tick(16)
                seq.move(0, l, 50 + 25 * i, 300).commit()
            }
            verify(!l.dragging)
            compare(l.progress, 0)
            seq.release(0, l, 300, 300).commit()
            l.pane = null
            verify(l.paneItem !== null) // still drawn while it slides off
            settle(l)
            compare(l.progress, 1)
            compare(l.paneItem, null)
        }

        function test_return_highlight_follows_the_pane_and_fades() {
            const l = makeLayout()
            const glow = highlightOf(l, "rowDm42")
            const other = highlightOf(l, "rowDm7")
            verify(!glow.visible)

            const seq = touchEvent(l)
            seq.press(0, l, 50, 300).commit()
            for (let i = 1; i <= 10; ++i) {
                tick(16)
                seq.move(0, l, 50 + 20 * i, 300).commit()
            }
            verify(glow.visible)
            verify(!other.visible)
            fuzzyCompare(glow.opacity, 1 - 0.15 * l.progress, 0.002)
            // The id went to QML as text and survived beyond 2^53.
            compare(l.swipeBackReturnController.activeId, "mobile_dm_9007199254740993")

            tick(100)
            seq.release(0, l, 250, 300).commit()
            for (let i = 0; i < 300 && l.dismissals === 0; ++i)
                TestHooks.advanceAnimations(16)
            compare(l.progress, 1)
            fuzzyCompare(glow.opacity, 0.85, 0.002)
            // The fade takes 240 ms from the next frame.
            TestHooks.advanceAnimations(16)
            TestHooks.advanceAnimations(84)
            verify(glow.opacity > 0.05 && glow.opacity < 0.6)
            TestHooks.advanceAnimations(160)
            settle(l)
            verify(!glow.visible)
            compare(l.swipeBackReturnController.activeId, "")
        }

        function test_owner_close_animates_out_with_the_highlight() {
            const l = makeLayout()
            const glow = highlightOf(l, "rowDm42")
            l.pane = null
            verify(glow.visible)
            TestHooks.advanceAnimations(16)
            verify(l.progress > 0 && l.progress < 1)
            verify(l.paneItem !== null)
            settle(l)
            compare(l.paneItem, null)
            verify(!glow.visible)
        }

        function test_owner_keeping_the_pane_brings_it_back_from_14_percent() {
            const l = makeLayout({ ownerRemoves: false })
            touchSwipe(l, 0.5)
            for (let i = 0; i < 300 && l.dismissals === 0; ++i)
                TestHooks.advanceAnimations(16)
            compare(l.dismissals, 1)
            compare(l.progress, 1)
            TestHooks.advanceAnimations(16)
            verify(l.progress <= 0.14 && l.progress > 0.05)
            settle(l)
            compare(l.progress, 0)
            verify(l.paneItem !== null)
        }

        function test_new_pane_while_half_gone_slides_in_from_14_percent() {
            const l = makeLayout()
            const seq = touchEvent(l)
            seq.press(0, l, 50, 300).commit()
            for (let i = 1; i <= 10; ++i) {
                tick(16)
                seq.move(0, l, 50 + 20 * i, 300).commit()
            }
            tick(100)
            seq.release(0, l, 250, 300).commit()
            TestHooks.advanceAnimations(16)
            verify(l.progress > 0.4 && l.progress < 1)
            l.pane = otherPane
            l.paneKey = "channel:5"
            compare(l.progress, 0.14)
            compare(l.paneItem.color, Qt.color("wheat"))
            settle(l)
            compare(l.progress, 0)
        }

        function test_opening_pushes_the_pane_in() {
            const l = createTemporaryObject(layoutComponent, top, { pane: null })
            compare(l.progress, 1)
            compare(l.paneItem, null)
            l.pane = detailPane
            compare(l.progress, 1)
            verify(l.paneItem !== null)
            TestHooks.advanceAnimations(48)
            verify(l.progress < 1 && l.progress > 0)
            // The base slides from its parallax offset under the scrim.
            const shift = l.baseItem.mapToItem(l, 0, 0).x
            verify(shift < 0 && shift > -104)
            verify(!l.baseItem.enabled)
            settle(l)
            compare(l.progress, 0)
            compare(l.baseItem.mapToItem(l, 0, 0).x, -104) // 26 % of 400
        }

        function test_reduced_motion_follows_the_finger_and_ends_at_once() {
            TestHooks.setReduceMotion(true)
            const l = makeLayout()
            const glow = highlightOf(l, "rowDm42")
            const seq = touchEvent(l)
            seq.press(0, l, 50, 300).commit()
            for (let i = 1; i <= 10; ++i) {
                tick(16)
                seq.move(0, l, 50 + 20 * i, 300).commit()
            }
            verify(l.progress > 0.4)
            verify(!glow.visible)
            tick(100)
            seq.release(0, l, 250, 300).commit()
            compare(l.dismissals, 1)
            compare(l.progress, 1)
            compare(l.paneItem, null)
            verify(!l.motion.animating)
        }
    }
}
