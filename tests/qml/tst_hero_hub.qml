import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 1000
    height: 700

    Rectangle {
        id: launcher
        property string heroTag: AppSpatialTransition.academyHubHeroTag("9007199254740993", "events")
        x: 900
        y: 20
        width: 40
        height: 40
    }
    Rectangle {
        id: hiddenLauncher
        property string heroTag: AppSpatialTransition.academyHubHeroTag("5", "groups")
        x: -200
        y: 20
        width: 40
        height: 40
    }

    Rectangle { id: endA; x: 20; y: 500; width: 60; height: 60; color: "tomato" }
    Rectangle { id: endB; x: 600; y: 100; width: 300; height: 200; color: "navy" }
    // A page that slides in while a flight lands on its avatar.
    Item {
        id: slidingPage
        x: 400
        y: 0
        Rectangle { id: endC; x: 200; y: 300; width: 80; height: 80; color: "gold" }
    }

    Component {
        id: hubContent
        Rectangle {
            property bool sheet: false
            property var route
            color: "honeydew"
            MouseArea {
                objectName: "pick"
                x: 10
                y: 10
                width: 80
                height: 40
                onClicked: parent.route.closeWith("picked")
            }
        }
    }

    TestCase {
        name: "HeroHub"
        when: windowShown

        property var results: []

        function init() {
            results = []
            TestHooks.setManualAnimationClock(true)
        }

        function cleanup() {
            AppOverlays.dismissAll(top)
            TestHooks.advanceAnimations(1000)
            TestHooks.setManualAnimationClock(false)
            TestHooks.setReduceMotion(false)
            top.width = 1000
            top.height = 700
            slidingPage.x = 400
            endC.width = 80
            endC.height = 80
            top.Window.window.width = 1000
            top.Window.window.height = 700
        }

        function open(tag) {
            const id = AppSpatialTransition.showHeroHub(launcher, hubContent, tag, AppIcons.close,
                                                        function(result, dismissed) {
                                                            results.push({ result: result, dismissed: dismissed })
                                                        })
            verify(id > 0)
            const route = AppOverlays.overlay(top, id)
            verify(route)
            return route
        }

        function reveal(route) {
            return findChild(route.hub, "heroHubReveal")
        }

        function test_tags_carry_ids_as_text_data() {
            return [
                { tag: "events", id: "9007199254740993", section: "events", expected: "academy_hub_9007199254740993_events" },
                { tag: "groups", id: "12", section: "groups", expected: "academy_hub_12_groups" },
                { tag: "bad id", id: "12.5", section: "groups", expected: "" },
                { tag: "bad section", id: "12", section: "members", expected: "" },
            ]
        }

        function test_tags_carry_ids_as_text(data) {
            compare(AppSpatialTransition.academyHubHeroTag(data.id, data.section), data.expected)
        }

        function test_card_flies_from_the_launcher_lands_and_reveals() {
            const route = open(launcher.heroTag)
            verify(!route.sheet)
            compare(route.hub.x, 90)
            compare(route.hub.y, 42)
            compare(route.hub.width, 820)
            compare(route.hub.height, 616)

            TestHooks.advanceAnimations(120)
            verify(route.flying)
            verify(route.shuttle.visible)
            verify(!route.hub.visible)
            const box = route.shuttle
            verify(box.width > 40 && box.width < 820)
            verify(box.x > 90 && box.x < 900)
            verify(route.t > 0 && route.t < 1)

            TestHooks.advanceAnimations(240)
            compare(route.t, 1)
            verify(!route.flying)
            verify(route.hub.visible)
            verify(route.arrived)
            verify(reveal(route).opacity < 1)
            TestHooks.advanceAnimations(65)
            verify(reveal(route).opacity > 0.88 && reveal(route).opacity < 1)
            TestHooks.advanceAnimations(80)
            compare(reveal(route).opacity, 1)
            compare(reveal(route).y, 0)

            // Escape closes the card, flying back into the launcher.
            keyClick(Qt.Key_Escape)
            TestHooks.advanceAnimations(100)
            verify(route.flying)
            verify(!route.opening)
            TestHooks.advanceAnimations(200)
            compare(results.length, 1)
            verify(results[0].dismissed)
        }

        function test_card_closes_on_a_barrier_tap_and_with_its_content_result() {
            let route = open(launcher.heroTag)
            TestHooks.advanceAnimations(500)
            mouseClick(top, 500, 300) // on the card: stays
            mouseClick(top, 40, 300)
            TestHooks.advanceAnimations(500)
            compare(results.length, 1)
            verify(results[0].dismissed)

            route = open(launcher.heroTag)
            TestHooks.advanceAnimations(500)
            mouseClick(findChild(route.content, "pick"))
            TestHooks.advanceAnimations(500)
            compare(results.length, 2)
            compare(results[1].result, "picked")
            verify(!results[1].dismissed)
        }

        function test_sheet_form_on_a_phone_ignores_barrier_and_escape() {
            top.width = 390
            top.height = 844
            top.Window.window.width = 390
            top.Window.window.height = 844
            wait(0) // the resize reaches the window's content
            compare(top.Window.window.contentItem.width, 390)
            const route = open(launcher.heroTag)
            verify(route.sheet)
            compare(route.content.sheet, true)
            compare(route.hub.width, 390)
            compare(route.hub.height, 844)
            TestHooks.advanceAnimations(500)
            mouseClick(top, 300, 600)
            keyClick(Qt.Key_Escape)
            TestHooks.advanceAnimations(500)
            compare(results.length, 0)
            verify(route.visible)
            mouseClick(findChild(route.content, "pick"))
            TestHooks.advanceAnimations(500)
            compare(results.length, 1)
            compare(results[0].result, "picked")
        }

        function test_launcher_off_screen_opens_without_flight_then_reveals() {
            const route = open(hiddenLauncher.heroTag)
            TestHooks.advanceAnimations(100)
            verify(!route.flying)
            verify(!route.shuttle.visible)
            verify(route.hub.visible)
            verify(route.hub.opacity > 0 && route.hub.opacity < 1)
            compare(reveal(route).opacity, 0.88)
            fuzzyCompare(reveal(route).y, 0.008 * 616, 0.001)
            TestHooks.advanceAnimations(250)
            compare(route.hub.opacity, 1)
            TestHooks.advanceAnimations(140)
            compare(reveal(route).opacity, 1)
        }

        function test_unknown_tag_still_opens() {
            const route = open("academy_hub_1_events")
            TestHooks.advanceAnimations(100)
            verify(!route.flying)
            TestHooks.advanceAnimations(400)
            verify(route.hub.visible)
        }

        function test_reduced_motion_opens_and_closes_at_once() {
            TestHooks.setReduceMotion(true)
            const route = open(launcher.heroTag)
            TestHooks.advanceAnimations(16)
            compare(route.t, 1)
            verify(!route.flying)
            verify(route.hub.visible)
            compare(route.hub.opacity, 1)
            compare(reveal(route).opacity, 1)
            verify(!route.arrived)
            keyClick(Qt.Key_Escape)
            TestHooks.advanceAnimations(16)
            compare(results.length, 1)
        }

        function test_flight_follows_an_end_that_slides_and_resizes() {
            let done = []
            const flight = AppOverlays.overlay(top, AppOverlays.open(top, "qrc:/qt/qml/Korvel/AppHeroFlight.qml",
                                                                     { sourceItem: endA, targetItem: endC },
                                                                     function(result, dismissed) { done.push(dismissed) }))
            verify(flight)
            const landing = function() { return endC.mapToItem(flight.parent, 0, 0, endC.width, endC.height) }
            compare(flight.targetRect, landing())
            // The page slides left under the flight, then its avatar grows.
            for (let step = 0; step < 10; ++step) {
                slidingPage.x -= 40
                TestHooks.advanceAnimations(16)
                compare(flight.targetRect, landing())
            }
            endC.width = 120
            endC.height = 120
            TestHooks.advanceAnimations(16)
            compare(flight.targetRect, landing())
            compare(flight.sourceRect, endA.mapToItem(flight.parent, 0, 0, endA.width, endA.height))

            // Just before landing the proxy covers the end where it is now, not where it was.
            TestHooks.advanceAnimations(flight.duration - 11 * 16 - 8)
            verify(flight.shuttle.visible)
            const end = landing()
            fuzzyCompare(flight.shuttle.x, end.x, 4)
            fuzzyCompare(flight.shuttle.y, end.y, 4)
            fuzzyCompare(flight.shuttle.width, end.width, 4)
            fuzzyCompare(flight.shuttle.height, end.height, 4)
            TestHooks.advanceAnimations(100)
            compare(done.length, 1)
        }

        function test_general_flight_travels_in_the_overlay() {
            let done = []
            const id = AppOverlays.open(top, "qrc:/qt/qml/Korvel/AppHeroFlight.qml",
                                        { sourceItem: endA, targetItem: endB },
                                        function(result, dismissed) { done.push(dismissed) })
            verify(id > 0)
            const flight = AppOverlays.overlay(top, id)
            verify(flight)
            TestHooks.advanceAnimations(120)
            const shuttle = flight.shuttle
            verify(shuttle.visible)
            verify(shuttle.width > 60 && shuttle.width < 300)
            verify(shuttle.eased > 0 && shuttle.eased < 1)
            TestHooks.advanceAnimations(300)
            compare(done.length, 1)
            compare(done[0], false)

            // Closing direction: e starts at 1, the corners square.
            const back = AppOverlays.overlay(top, AppOverlays.open(top, "qrc:/qt/qml/Korvel/AppHeroFlight.qml",
                                                                   { sourceItem: endB, targetItem: endA, reverse: true },
                                                                   function(result, dismissed) { done.push(dismissed) }))
            compare(back.shuttle.eased, 1)
            compare(back.shuttle.radius, 0)
            TestHooks.advanceAnimations(400)
            compare(done.length, 2)

            TestHooks.setReduceMotion(true)
            AppOverlays.open(top, "qrc:/qt/qml/Korvel/AppHeroFlight.qml", { sourceItem: endA, targetItem: endB },
                             function(result, dismissed) { done.push(dismissed) })
            wait(0)
            compare(done.length, 3)
        }
    }
}
