import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 1200
    height: 800

    readonly property string markup: "<b>bold</b><img src=\"http://127.0.0.1:9/x.png\">"

    Item { id: focusStart; activeFocusOnTab: true; width: 1; height: 1 }

    Component {
        id: iconCard
        AppIconCard { x: 100; y: 100; iconSize: 16; size: 40; icon: AppIcons.close }
    }
    Component {
        id: infoChip
        AppInfoChip { x: 100; y: 200; label: "12"; fontSize: 11 }
    }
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
    Component { id: trailingDot; Rectangle { width: 10; height: 10; radius: 5; color: "red" } }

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
    function tooltipOf(item) {
        return item.tooltipPopup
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

    TestCase {
        name: "IconCard"
        when: windowShown

        function cleanup() {
            Theme.name = "emeraldDark"
            TestHooks.setReduceMotion(false)
            TestHooks.setAssistiveTechnology(false)
            top.Window.window.width = 1200
            top.Window.window.height = 800
            mouseMove(top, 1, 1)
        }

        function test_tappable_card_highlights_on_hover_and_focus_and_taps() {
            const card = createTemporaryObject(iconCard, top, { hasTap: true })
            let taps = 0
            card.tapped.connect(() => taps++)
            verify(Qt.colorEqual(card.shownBackground, Theme.colors.iconButtonBg))
            verify(Qt.colorEqual(card.shownIconColor, Theme.colors.iconMuted))
            verify(card.animatesColours)
            mouseMove(card, 20, 20)
            verify(card.highlighted)
            verify(Qt.colorEqual(card.shownBackground, Theme.colors.iconButtonHoverBg))
            verify(Qt.colorEqual(card.shownIconColor, Theme.colors.icon))
            mouseMove(top, 1, 1)
            verify(!card.highlighted)

            mousePress(card, 20, 20)
            compare(scalerOf(card).targetScale, 0.9)
            mouseRelease(card, 20, 20)
            compare(taps, 1)

            focusStart.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(card.activeFocus)
            verify(card.highlighted)
            keyClick(Qt.Key_Space)
            keyClick(Qt.Key_Return)
            compare(taps, 3)
        }

        function test_hover_off_keeps_the_focus_highlight() {
            const card = createTemporaryObject(iconCard, top, { hasTap: true, hoverable: false })
            let taps = 0
            card.tapped.connect(() => taps++)
            mouseMove(card, 20, 20)
            verify(!card.highlighted)
            focusStart.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(card.highlighted)
            keyClick(Qt.Key_Enter)
            compare(taps, 1)
        }

        function test_decorative_and_tooltip_only_cards() {
            const plain = createTemporaryObject(iconCard, top, { hoverable: true })
            mouseMove(plain, 20, 20)
            verify(!plain.highlighted)
            verify(!plain.animatesColours)
            verify(!plain.activeFocusOnTab)

            const tip = createTemporaryObject(iconCard, top, { x: 200, tooltip: "Info" })
            mouseMove(tip, 20, 20)
            verify(tip.highlighted)
            verify(!tip.activeFocusOnTab)
            mousePress(tip, 20, 20)
            verify(!scalerOf(tip).pressed)
            mouseRelease(tip, 20, 20)
        }

        function test_transparent_active_and_shadow() {
            const card = createTemporaryObject(iconCard, top, { hasTap: true, transparentWhenIdle: true, showLightShadow: true })
            compare(card.shownBackground.a, 0)
            compare(card.shadows.length, 0)
            mouseMove(card, 20, 20)
            verify(Qt.colorEqual(card.shownBackground, Theme.colors.iconButtonHoverBg))
            card.activeBackgroundColor = "#224466"
            card.isActive = true
            verify(Qt.colorEqual(card.shownBackground, Theme.colors.hoverOn("#224466")))
            mouseMove(top, 1, 1)
            verify(Qt.colorEqual(card.shownBackground, "#224466"))
            verify(Qt.colorEqual(card.shownIconColor, Theme.colors.icon))
            compare(card.shadows.length, 0) // dark theme
            Theme.name = "classicLight"
            compare(card.shadows.length, 1)
            card.isActive = false
            compare(card.shadows.length, 0) // transparent again
        }

        function test_assistive_technology_reads_role_and_name() {
            const card = createTemporaryObject(iconCard, top, { hasTap: true, tooltip: "Open", isActive: true })
            TestHooks.setAssistiveTechnology(true) // a screen reader that starts later still hears the card
            compare(card.Accessible.role, Accessible.Button)
            compare(card.Accessible.name, "Open")
            verify(card.Accessible.selected)
            let taps = 0
            card.tapped.connect(() => taps++)
            card.Accessible.pressAction()
            compare(taps, 1)
            card.hasTap = false
            card.isActive = false
            compare(card.Accessible.role, Accessible.Graphic)
            verify(!card.Accessible.selected)
        }

        function test_caller_text_is_plain() {
            TestHooks.setAssistiveTechnology(true)
            const card = createTemporaryObject(iconCard, top, { hasTap: true, tooltip: top.markup })
            compare(card.Accessible.name, top.markup)
            mouseMove(card, 20, 20)
            const tip = tooltipOf(card)
            verify(tip)
            compare(tip.contentItem.text, top.markup)
            compare(tip.contentItem.textFormat, Text.PlainText)
        }

        function test_mobile_window_has_no_highlight() {
            top.Window.window.width = 390
            top.Window.window.height = 844
            const card = createTemporaryObject(iconCard, top, { hasTap: true, tooltip: "Info" })
            verify(card.mobile)
            mouseMove(card, 20, 20)
            verify(!card.highlighted)
            verify(!card.animatesColours)
            verify(!card.activeFocusOnTab)
            card.forceActiveFocus()
            verify(!card.highlighted)
        }
    }

    TestCase {
        name: "InfoChip"
        when: windowShown

        function cleanup() {
            TestHooks.setAssistiveTechnology(false)
            top.Window.window.width = 1200
            top.Window.window.height = 800
            mouseMove(top, 1, 1)
        }

        function test_row_gaps() {
            const iconOnly = createTemporaryObject(infoChip, top, { label: "", icon: AppIcons.close, iconSize: 12 })
            compare(iconOnly.implicitWidth, 12 + 16)
            const withLabel = createTemporaryObject(infoChip, top, { label: "Online", icon: AppIcons.close, iconSize: 12 })
            compare(withLabel.implicitWidth, 12 + 4 + withLabel.labelItem.implicitWidth + 16)
            const trailingOnly = createTemporaryObject(infoChip, top, { label: "" })
            trailingOnly.trailing = createTemporaryObject(trailingDot, top)
            compare(trailingOnly.implicitWidth, 10 + 16)
            const all = createTemporaryObject(infoChip, top, { label: "3", icon: AppIcons.close, iconSize: 12 })
            all.trailing = createTemporaryObject(trailingDot, top)
            compare(all.implicitWidth, 12 + 4 + all.labelItem.implicitWidth + 4 + 10 + 16)
        }

        function test_label_is_plain_and_cut_at_its_limit() {
            TestHooks.setAssistiveTechnology(true)
            const chip = createTemporaryObject(infoChip, top, { label: top.markup, hasTap: true })
            compare(chip.labelItem.text, top.markup)
            compare(chip.labelItem.textFormat, Text.PlainText)
            compare(chip.Accessible.name, top.markup)
            chip.tooltip = "<i>tip</i>"
            compare(chip.Accessible.name, "<i>tip</i>")
            mouseMove(chip, 5, 5)
            compare(tooltipOf(chip).contentItem.textFormat, Text.PlainText)

            const cut = createTemporaryObject(infoChip, top, { y: 300, label: "A rather long status label", maxLabelWidth: 40 })
            compare(cut.labelItem.width, 40)
            verify(cut.labelItem.truncated)
            cut.width = 30
            verify(cut.labelItem.width <= 14)
        }

        function test_highlight_and_colours() {
            const chip = createTemporaryObject(infoChip, top, { icon: AppIcons.close, textColor: "#22aa44" })
            verify(Qt.colorEqual(chip.shownBackground, Theme.colors.infoChipBg))
            verify(Qt.colorEqual(chip.shownIconColor, "#22aa44"))
            mouseMove(chip, 5, 5)
            verify(chip.highlighted) // a plain chip still tracks the pointer
            verify(Qt.colorEqual(chip.shownBackground, Theme.colors.infoChipHoverBg))
            verify(!chip.activeFocusOnTab)

            const button = createTemporaryObject(infoChip, top, { y: 300, hasTap: true, hoverable: false })
            let taps = 0
            button.tapped.connect(() => taps++)
            mouseMove(button, 5, 5)
            verify(!button.highlighted)
            focusStart.forceActiveFocus()
            keyClick(Qt.Key_Tab)
            verify(button.highlighted)
            keyClick(Qt.Key_Space)
            mouseClick(button, 5, 5)
            compare(taps, 2)
        }

        function test_mobile_window_has_no_highlight() {
            top.Window.window.width = 390
            top.Window.window.height = 844
            const chip = createTemporaryObject(infoChip, top, { hasTap: true })
            mouseMove(chip, 5, 5)
            verify(!chip.highlighted)
            verify(!chip.animatesColours)
        }
    }
}
