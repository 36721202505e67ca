import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 1200
    height: 800

    Component {
        id: pressable
        AppInteractiveScale {
            x: 300; y: 300; width: 200; height: 60; hasTap: true
            property int taps: 0
            onTapped: taps++
            Rectangle { anchors.fill: parent; color: "gray" }
        }
    }
    Component {
        id: cardWithButton
        AppInteractiveScale {
            id: cardRoot
            property int taps: 0
            property int buttonTaps: 0
            property alias button: inner
            x: 300; y: 300; width: 200; height: 100; hasTap: true; scaleDown: 0.9
            onTapped: taps++
            AppIconButton { id: inner; x: 20; y: 20; icon: AppIcons.close; tooltip: "Close"; onPressed: cardRoot.buttonTaps++ }
        }
    }

    // The press scale inside a control (the icon button's, a card's).
    function scalerOf(item) {
        if (item.isInteractiveScale === true)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const c = item.children[i]
            if (c.isInteractiveScale === true)
                return c
            const inner = scalerOf(c)
            if (inner)
                return inner
        }
        return null
    }

    TestCase {
        name: "PressScale"
        when: windowShown

        function cleanup() {
            TestHooks.setReduceMotion(false)
            mouseMove(top, 1, 1)
        }

        function test_icon_button_shrinks_under_real_presses() {
            const card = createTemporaryObject(cardWithButton, top)
            card.scaleDown = 0.99 // a parent that barely shrinks leaves the button its own scale
            const button = card.button
            const scaler = scalerOf(button)
            verify(scaler.scales)
            mousePress(button, 14, 14)
            verify(scaler.pressed)
            compare(scaler.targetScale, 0.9)
            mouseRelease(button, 14, 14)
            compare(scaler.targetScale, 1)
            compare(card.buttonTaps, 1)

            touchEvent(button).press(0, button, 14, 14).commit()
            verify(scaler.pressed)
            compare(scaler.targetScale, 0.9)
            touchEvent(button).release(0, button, 14, 14).commit()
            verify(!scaler.pressed)
            compare(card.buttonTaps, 2)
            compare(card.taps, 0)

            mousePress(button, 14, 14, Qt.RightButton)
            verify(!scaler.pressed)
            mouseRelease(button, 14, 14, Qt.RightButton)
        }

        function test_dragging_away_springs_back_while_held() {
            const p = createTemporaryObject(pressable, top)
            mousePress(p, 20, 30)
            mouseMove(p, 38, 30)
            verify(p.pressed)
            mouseMove(p, 39, 30)
            verify(!p.pressed)
            compare(p.targetScale, 1)
            mouseMove(p, 20, 30)
            verify(!p.pressed)
            mouseRelease(p, 20, 30)
            compare(p.taps, 0)
            mouseClick(p, 20, 30)
            compare(p.taps, 1)
        }

        function test_disabled_while_held_snaps_to_full_size() {
            const p = createTemporaryObject(pressable, top)
            mousePress(p, 20, 30)
            verify(p.pressed)
            p.interactive = false
            verify(!p.pressed)
            compare(p.currentScale, 1)
            mouseRelease(p, 20, 30)
            compare(p.taps, 0)
        }

        function test_reduced_motion_taps_without_scaling() {
            TestHooks.setReduceMotion(true)
            const p = createTemporaryObject(pressable, top)
            mousePress(p, 20, 30)
            compare(p.targetScale, 1)
            mouseRelease(p, 20, 30)
            compare(p.taps, 1)
            compare(p.currentScale, 1)
        }

        function test_button_in_a_shrinking_card_leaves_the_press_to_it() {
            // Built under reduced motion, then motion returns: the decision follows.
            TestHooks.setReduceMotion(true)
            const card = createTemporaryObject(cardWithButton, top)
            const scaler = scalerOf(card.button)
            verify(scaler.scales)
            TestHooks.setReduceMotion(false)
            verify(!scaler.scales)

            mousePress(card.button, 14, 14)
            compare(scaler.targetScale, 1)
            verify(card.pressed)
            compare(card.targetScale, 0.9)
            mouseRelease(card.button, 14, 14)
            compare(card.targetScale, 1)
            compare(card.buttonTaps, 1)
            compare(card.taps, 0)
        }
    }
}
