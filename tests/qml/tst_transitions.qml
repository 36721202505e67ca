import QtQuick
import QtQuick.Controls
import QtTest
import Korvel

Item {
    id: top
    width: 400
    height: 300

    // Takes the clicks nothing above it takes.
    MouseArea {
        id: beneath
        property int clicks: 0
        anchors.fill: parent
        onClicked: clicks++
    }

    component Page: Rectangle {
        property int clicks: 0
        property string name: ""
        color: "steelblue"
        MouseArea {
            anchors.fill: parent
            onClicked: parent.clicks++
        }
    }
    Component { id: bigPage; Page { name: "big"; implicitWidth: 300; implicitHeight: 200 } }
    Component { id: smallPage; Page { name: "small"; implicitWidth: 100; implicitHeight: 50 } }
    Component { id: sizedPage; Page { name: "sized"; width: 120; height: 60 } }

    Component {
        id: switcherComponent
        AppAnimatedSwitcher { duration: 220; reverseDuration: 187 }
    }
    Component {
        id: axisComponent
        AppSharedAxisSwitcher { width: 300; height: 200; fit: AppSpatialTransition.Expand }
    }

    Component { id: bareRoute; AppSpatialRoute {} }
    Component {
        id: routePage
        Rectangle {
            property var route
            color: "tomato"
            Button {
                objectName: "done"
                anchors.centerIn: parent
                text: "Done"
                onClicked: route.pop("saved")
            }
        }
    }
    Component {
        id: lightboxPage
        Item {
            property var route
            Rectangle { anchors.centerIn: parent; width: 100; height: 100; color: "black" }
        }
    }

    TestCase {
        name: "Transitions"
        when: windowShown

        function init() {
            beneath.clicks = 0
        }

        function cleanup() {
            TestHooks.setManualAnimationClock(false)
            TestHooks.setReduceMotion(false)
        }

        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_first_child_shows_at_once_and_keeps_its_size() {
            const s = createTemporaryObject(switcherComponent, top, { sourceComponent: sizedPage })
            compare(s.currentChild.progress, 1)
            compare(s.currentChild.opacity, 1)
            compare(s.implicitWidth, 120)
            compare(s.implicitHeight, 60)
            compare(s.currentItem.width, 120)
        }

        function test_swap_stages_both_children() {
            TestHooks.setManualAnimationClock(true)
            const s = createTemporaryObject(switcherComponent, top, { sourceComponent: bigPage })
            const leaving = s.currentChild
            s.sourceComponent = smallPage
            s.key = "other" // both in one turn: one swap
            wait(0)
            const arriving = s.currentChild
            compare(s.leavingCount, 1)
            verify(arriving !== leaving)
            compare(arriving.item.name, "small")
            compare(arriving.opacity, 0)
            compare(arriving.frame.scale, 0.988)
            verify(!arriving.ignoring)
            verify(leaving.ignoring)

            TestHooks.advanceAnimations(44) // a fifth of the way in: past the arriving child's 14 %
            verify(arriving.opacity > 0 && arriving.opacity < 1)
            verify(leaving.opacity > 0 && leaving.opacity < 1)
            TestHooks.advanceAnimations(66) // 110 ms: the leaving child is gone after 56 % of 187 ms
            compare(leaving.opacity, 0)
            TestHooks.advanceAnimations(110)
            compare(arriving.progress, 1)
            compare(arriving.opacity, 1)
            compare(s.leavingCount, 0)
            // Sized as the largest child while both stood; now the one left.
            compare(s.implicitWidth, 100)
        }

        function test_click_during_swap_reaches_the_arriving_child() {
            TestHooks.setManualAnimationClock(true)
            const s = createTemporaryObject(switcherComponent, top, { sourceComponent: bigPage })
            const leaving = s.currentItem
            mouseClick(s, 20, 150)
            compare(leaving.clicks, 1, "before the swap the big child takes clicks")

            s.sourceComponent = smallPage
            wait(0)
            const arriving = s.currentItem
            TestHooks.advanceAnimations(20) // the arriving child is still invisible
            compare(s.currentChild.opacity, 0)
            compare(s.leavingCount, 1)
            mouseClick(s, 150, 25) // both children lie under this point
            compare(arriving.clicks, 1)
            compare(leaving.clicks, 1)
            mouseClick(s, 20, 150) // only the leaving child does: the click passes it by
            compare(leaving.clicks, 1)
            compare(beneath.clicks, 1)
        }

        function test_shared_axis_follows_the_index() {
            TestHooks.setManualAnimationClock(true)
            const s = createTemporaryObject(axisComponent, top, { index: 3, sourceComponent: bigPage })
            verify(s.forward, "starts forward")
            const first = s.switcher.currentChild
            s.index = 1
            wait(0)
            verify(!s.forward)
            const second = s.switcher.currentChild
            verify(second !== first)
            TestHooks.advanceAnimations(1)
            verify(second.frame.dx < -0.015, "3 -> 1 comes in from the left")
            TestHooks.advanceAnimations(60)
            verify(first.frame.dx > 0, "and the old child leaves to the right")

            // The same index with new content keeps the last direction.
            s.sourceComponent = smallPage
            wait(0)
            const third = s.switcher.currentChild
            verify(!s.forward)
            TestHooks.advanceAnimations(1)
            verify(third.frame.dx < 0)
            // A leaving child follows a flip of direction at once.
            s.index = 4
            wait(0)
            verify(s.forward)
            verify(third.frame.dx < 0, "leaving forward: to the left")
            verify(s.switcher.currentChild.frame.dx > 0, "arriving from the right")
            compare(s.switcher.reverseDuration, 187)
        }

        function test_reduced_motion_swaps_without_transition() {
            TestHooks.setReduceMotion(true)
            const s = createTemporaryObject(axisComponent, top, { index: 0, sourceComponent: bigPage })
            s.index = 1
            wait(0)
            compare(s.switcher.duration, 0)
            compare(s.switcher.leavingCount, 0)
            compare(s.switcher.currentChild.progress, 1)
            compare(s.switcher.currentChild.opacity, 1)
        }

        function test_page_route_opens_rises_and_returns_its_result() {
            TestHooks.setManualAnimationClock(true)
            const route = AppSpatialTransition.pageRoute(routePage, top)
            verify(route)
            let result = "none"
            route.push(function(r) { result = r })
            TestHooks.advanceAnimations(125)
            verify(route.progress > 0.45 && route.progress < 0.55)
            verify(route.contentItem.opacity > 0.5 && route.contentItem.opacity < 1)
            verify(route.contentItem.transform[0].y > 0)
            TestHooks.advanceAnimations(130)
            compare(route.progress, 1)
            compare(route.contentItem.opacity, 1)
            verify(route.opened)

            const done = findNamed(route.pageItem, "done")
            verify(done)
            mouseClick(done)
            compare(result, "none")
            TestHooks.advanceAnimations(75) // closes in 150 ms
            verify(route.reversing)
            verify(route.visible)
            TestHooks.advanceAnimations(80)
            compare(result, "saved")
            compare(beneath.clicks, 0)
        }

        function test_lightbox_keeps_the_screen_below_and_ignores_its_barrier() {
            TestHooks.setManualAnimationClock(true)
            const route = AppSpatialTransition.lightboxRoute(lightboxPage, top)
            let result = "none"
            route.push(function(r) { result = r })
            TestHooks.advanceAnimations(400)
            verify(route.opened)
            compare(route.closeDuration, 250)
            mouseClick(top, 10, 10) // on the clear barrier
            TestHooks.advanceAnimations(300)
            verify(route.opened, "the barrier does not dismiss")
            compare(beneath.clicks, 0, "and the screen below takes no click")
            const image = grabImage(top)
            verify(!Qt.colorEqual(image.pixel(10, 10), Theme.colors.background), "the screen below stays painted")
            route.pop()
            TestHooks.advanceAnimations(250)
            compare(result, undefined)
        }

        function test_routes_under_reduced_motion_show_and_go_at_once() {
            TestHooks.setReduceMotion(true)
            for (const lightbox of [false, true]) {
                const route = lightbox ? AppSpatialTransition.lightboxRoute(routePage, top)
                                       : AppSpatialTransition.pageRoute(routePage, top)
                let result = "none"
                route.push(function(r) { result = r })
                verify(route.opened)
                compare(route.contentItem.opacity, 1)
                compare(route.contentItem.transform[0].y, 0)
                route.pop(42)
                compare(result, 42)
                verify(!route.visible)
            }
        }

        function test_route_needs_a_page() {
            compare(AppSpatialTransition.pageRoute(null, top), null)
        }

        function test_result_after_the_caller_is_gone_is_dropped() {
            TestHooks.setReduceMotion(true)
            const caller = createTemporaryQmlObject("import QtQuick; Item {}", top)
            const route = AppSpatialTransition.pageRoute(routePage, caller)
            let results = 0
            route.push(function() { results++ })
            verify(route.opened)
            caller.destroy()
            wait(0)
            route.pop("late")
            verify(!route.visible)
            compare(results, 0)
        }

        function test_declared_route_without_a_place_resolves_at_once() {
            const route = bareRoute.createObject(null)
            compare(route.parent, null)
            let result = "none"
            route.push(function(r) { result = r })
            compare(result, undefined)
            verify(!route.visible)
            route.destroy()
        }
    }
}
