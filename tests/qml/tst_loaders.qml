import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 400
    height: 300

    Item { id: holder; y: 280; width: 240; height: 10 }

    Component { id: loaderComponent; AppLoader {} }
    Component { id: painterComponent; LoaderPainter {} }
    Component { id: dotsComponent; TypingDots {} }
    Component { id: centerComponent; AppLoader { size: 40; center: Rectangle { width: 10; height: 10 } } }

    TestCase {
        name: "Loaders"
        when: windowShown

        function cleanup() {
            TestHooks.setManualAnimationClock(false)
            TestHooks.setReduceMotion(false)
        }

        function sameImages(a, b) {
            compare(a.width, b.width)
            for (let y = 0; y < a.height; ++y)
                for (let x = 0; x < a.width; ++x)
                    if (!Qt.colorEqual(a.pixel(x, y), b.pixel(x, y)))
                        return false
            return true
        }

        function test_reduced_motion_shows_the_still_frames() {
            TestHooks.setReduceMotion(true)
            const ring = createTemporaryObject(loaderComponent, top, { size: 40 })
            verify(!ring.animating)
            compare(ring.phase, 0.18)
            // The same ring drawn at phase 0.18 with its own painter.
            const reference = createTemporaryObject(painterComponent, top, {
                x: 100, width: 40, height: 40, phase: 0.18, color: ring.painter.color, trackColor: ring.painter.trackColor })
            verify(sameImages(grabImage(ring), grabImage(reference)))
            reference.phase = 0.5
            verify(!sameImages(grabImage(ring), grabImage(reference)), "the phase shows in the drawing")

            const bar = createTemporaryObject(loaderComponent, top, { mode: AppLoader.Bar, width: 200, height: 6, y: 60 })
            const barImage = grabImage(bar)
            const segment = barImage.pixel(100, 3)
            const track = barImage.pixel(20, 3)
            verify(!Qt.colorEqual(segment, track), "a centred segment over the track")
            verify(Qt.colorEqual(barImage.pixel(180, 3), track))

            const dots = createTemporaryObject(dotsComponent, top, { y: 100 })
            verify(!dots.running)
            const dotsImage = grabImage(dots)
            const background = dotsImage.pixel(17, 1)
            for (const x of [2, 8, 14]) {
                verify(!Qt.colorEqual(dotsImage.pixel(x, 7), background), "dot at rest on its baseline at " + x)
                verify(Qt.colorEqual(dotsImage.pixel(x, 3), background))
            }
        }

        function test_indeterminate_loaders_animate_and_stop() {
            TestHooks.setManualAnimationClock(true)
            const ring = createTemporaryObject(loaderComponent, top, { size: 24 })
            verify(ring.animating)
            compare(ring.phase, 0.18, "it starts from the still phase")
            TestHooks.advanceAnimations(675)
            fuzzyCompare(ring.phase, 0.68, 0.01)
            TestHooks.advanceAnimations(1350)
            fuzzyCompare(ring.phase, 0.68, 0.01)

            ring.value = 0.42
            verify(!ring.animating)
            compare(ring.phase, 0.18)
            compare(ring.painter.valueText, "42%")
            compare(ring.Accessible.description, "42%")
            verify(!ring.painter.sparkDrawn)
            ring.value = undefined
            verify(ring.animating)
            compare(ring.phase, 0.18, "restarts from where it was parked")
            TestHooks.advanceAnimations(135)
            fuzzyCompare(ring.phase, 0.28, 0.01)
            compare(ring.painter.valueText, "")

            TestHooks.setReduceMotion(true)
            verify(!ring.animating)
            compare(ring.phase, 0.18)

            TestHooks.setReduceMotion(false)
            const dots = createTemporaryObject(dotsComponent, top)
            verify(dots.running)
            TestHooks.advanceAnimations(300)
            fuzzyCompare(dots.phase, 0.25, 0.01)
            TestHooks.setReduceMotion(true)
            verify(!dots.running)
            compare(dots.phase, 0)
        }

        function test_values_and_defaults() {
            const ring = createTemporaryObject(loaderComponent, top, { size: 22 })
            verify(ring.painter.sparkDrawn, "a spark from 22 up")
            ring.size = 21
            verify(!ring.painter.sparkDrawn)
            ring.showSpark = true
            verify(ring.painter.sparkDrawn)
            compare(createTemporaryObject(centerComponent, top).painter.sparkDrawn, false, "never with a centre")
            compare(ring.implicitWidth, 21)
            fuzzyCompare(createTemporaryObject(loaderComponent, top, { size: 18 }).painter.effectiveStrokeWidth, 2.43, 1e-9)

            ring.value = 1.5
            compare(ring.painter.valueText, "100%")
            ring.value = -0.2
            compare(ring.painter.valueText, "0%")
            compare(ring.Accessible.name, "")

            verify(Qt.colorEqual(ring.painter.color, Theme.colors.primaryText))
            fuzzyCompare(ring.painter.trackColor.a, 0.14, 0.01)
            const button = createTemporaryObject(loaderComponent, top, { mode: AppLoader.Button, size: 16 })
            verify(Qt.colorEqual(button.painter.color, Theme.colors.onPrimary))
            fuzzyCompare(button.painter.trackColor.a, 0.18, 0.01)
            const custom = createTemporaryObject(loaderComponent, top, { color: "red", trackColor: "#00000000" })
            verify(Qt.colorEqual(custom.painter.color, "red"))
            compare(custom.painter.trackColor.a, 0, "an explicit clear track stays clear")

            const bar = createTemporaryObject(loaderComponent, holder, { mode: AppLoader.Bar })
            compare(bar.width, 240, "as wide as its parent allows")
            compare(bar.height, 3)

            const empty = createTemporaryObject(loaderComponent, top, { size: 0 })
            compare(empty.width, 0)

            const dots = createTemporaryObject(dotsComponent, top)
            compare(dots.width, 18)
            compare(dots.height, 10)
            verify(Qt.colorEqual(dots.color, Theme.colors.textMuted))
        }
    }
}
