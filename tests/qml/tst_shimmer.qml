import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 600
    height: 800

    Component {
        id: shimmerBox
        AppShimmer {
            width: 200
            height: 100
            property alias box: inner
            property alias text: lines
            Column {
                width: 200
                AppShimmerBox { id: inner; boxWidth: 120; boxHeight: 14 }
                AppShimmerText { id: lines; width: 200; lines: 2; lineHeight: 10; lastLineWidthFraction: 0.72 }
            }
        }
    }
    Component { id: looseBox; AppShimmerBox { boxWidth: 20; boxHeight: 20 } }
    Component { id: looseText; AppShimmerText { width: 200; lines: 1; lastLineWidthFraction: 0.45 } }
    Component { id: skeleton; FriendsListSkeleton { width: 400 } }
    Component {
        id: flick
        Flickable { width: 200; height: 100; contentHeight: 1000 }
    }
    Component {
        id: entrance
        StaggeredItemEntrance { width: 200; height: 40; Rectangle { anchors.fill: parent; color: "gray" } }
    }
    Component {
        id: animatedSize
        AppAnimatedSize {
            property alias inner: child
            Rectangle { id: child; width: 50; height: 20 }
        }
    }

    function barsOf(text) {
        const bars = []
        const column = text.children[0]
        for (let i = 0; i < column.children.length; ++i) {
            if (column.children[i].shownColor !== undefined)
                bars.push(column.children[i])
        }
        return bars
    }

    TestCase {
        name: "Shimmer"
        when: windowShown

        function initTestCase() { TestHooks.useManualTimer(true) }
        function cleanupTestCase() { TestHooks.useManualTimer(false) }
        function cleanup() {
            TestHooks.setReduceMotion(false)
            Theme.name = "emeraldDark"
        }

        function test_appears_after_its_delay_on_the_app_timer() {
            const s = createTemporaryObject(shimmerBox, top)
            verify(!s.shown)
            TestHooks.advanceTimer(139)
            verify(!s.shown)
            TestHooks.advanceTimer(1)
            verify(s.shown)
            verify(s.animating)

            const now = createTemporaryObject(shimmerBox, top, { appearanceDelay: 0 })
            verify(now.shown)
        }

        function test_reduced_motion_shows_the_still_skeleton_at_once() {
            TestHooks.setReduceMotion(true)
            const s = createTemporaryObject(shimmerBox, top)
            verify(s.shown)
            verify(!s.animating)
            compare(s.pulse, 0)
            verify(Qt.colorEqual(s.box.shownColor, Theme.colors.shimmerBase))
            s.box.color = "#804020"
            verify(Qt.colorEqual(s.box.shownColor, "#804020"))
        }

        function test_placeholders_follow_the_pulse() {
            const s = createTemporaryObject(shimmerBox, top, { appearanceDelay: 0 })
            s.phase = 0.5
            compare(s.pulse, 1)
            verify(Qt.colorEqual(s.box.shownColor, Theme.colors.shimmerHighlight))
            s.box.color = "#804020"
            verify(Qt.colorEqual(s.box.shownColor, Theme.colors.mix("#804020", Theme.colors.shimmerHighlight, 0.45)))
            Theme.name = "classicLight"
            verify(Qt.colorEqual(s.box.shownColor, Theme.colors.mix("#804020", Theme.colors.shimmerHighlight, 0.55)))
        }

        function test_placeholder_outside_a_shimmer_is_still() {
            const b = createTemporaryObject(looseBox, top)
            compare(b.shimmer, null)
            verify(Qt.colorEqual(b.shownColor, Theme.colors.shimmerBase))
        }

        function test_text_bars() {
            const one = createTemporaryObject(looseText, top)
            const bars = barsOf(one)
            compare(bars.length, 1)
            compare(bars[0].width, 90)
            const s = createTemporaryObject(shimmerBox, top, { appearanceDelay: 0 })
            const two = barsOf(s.text)
            compare(two.length, 2)
            compare(two[0].width, 200)
            compare(two[1].width, 144)
            compare(two[1].y, 16)
            compare(s.text.implicitHeight, 26)
        }

        function test_friends_skeleton_rows() {
            const low = createTemporaryObject(skeleton, top, { height: 300 })
            compare(low.rowCount, 10)
            const tall = createTemporaryObject(skeleton, top, { height: 2000 })
            compare(tall.rowCount, 30)
        }
    }

    TestCase {
        name: "StaggeredItemEntrance"
        when: windowShown

        function initTestCase() { TestHooks.useManualTimer(true) }
        function cleanupTestCase() { TestHooks.useManualTimer(false) }
        function cleanup() { TestHooks.setReduceMotion(false) }

        function test_waits_its_step_then_enters() {
            const sixth = createTemporaryObject(entrance, top, { staggerIndex: 5 })
            verify(sixth.entering)
            compare(sixth.opacity, 0)
            TestHooks.advanceTimer(55)
            verify(!sixth.started)
            TestHooks.advanceTimer(1)
            verify(sixth.started)
            const first = createTemporaryObject(entrance, top, { staggerIndex: 0 })
            verify(first.started)
            // Reduced motion reads the final state.
            TestHooks.setReduceMotion(true)
            compare(sixth.opacity, 1)
            verify(!sixth.entering)
        }

        function test_scrolled_list_or_reduced_motion_shows_plainly() {
            const f = createTemporaryObject(flick, top)
            f.contentY = 9
            const far = createTemporaryObject(entrance, f.contentItem, { staggerIndex: 0 })
            verify(!far.entering)
            f.contentY = 8
            const near = createTemporaryObject(entrance, f.contentItem, { staggerIndex: 0 })
            verify(near.entering)

            const item = createTemporaryObject(entrance, top, { staggerIndex: 3 })
            verify(item.entering)
            TestHooks.setReduceMotion(true)
            verify(!item.entering)
            compare(item.opacity, 1)
        }
    }

    TestCase {
        name: "AppAnimatedSize"
        when: windowShown

        function cleanup() { TestHooks.setReduceMotion(false) }

        function test_size_follows_the_child() {
            const a = createTemporaryObject(animatedSize, top)
            compare(a.implicitHeight, 20)
            a.inner.height = 60
            verify(a.implicitHeight < 60)
            verify(a.clip)

            TestHooks.setReduceMotion(true)
            verify(!a.clip)
            a.inner.height = 10
            compare(a.implicitHeight, 10)
            a.inner.width = 80
            compare(a.implicitWidth, 80)
        }
    }
}
