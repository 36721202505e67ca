import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 400
    height: 300

    Rectangle { id: swatch; width: 10; height: 10; color: Theme.colors.surface }
    Text { id: label; text: "x"; textFormat: Text.PlainText; color: Theme.colors.textPrimary }
    AppIconButton { id: button; x: 40; icon: AppIcons.close; tooltip: "Close" }

    Component {
        id: stackComponent
        AppPageStack { width: 400; height: 300; initialItem: Item {} }
    }
    Component { id: page; Item {} }

    TestCase {
        name: "Theme"
        when: windowShown

        function cleanup() {
            Theme.name = "emeraldDark"
            TestHooks.setReduceMotion(false)
        }

        function test_switching_recolours_bound_items() {
            verify(Qt.colorEqual(swatch.color, Theme.paletteOf("emeraldDark").surface))
            Theme.name = "classicLight"
            verify(Qt.colorEqual(swatch.color, Theme.paletteOf("classicLight").surface))
            verify(Qt.colorEqual(label.color, Theme.paletteOf("classicLight").textPrimary))
            verify(Theme.isLight)
            Theme.name = "ThemeType.draculaDark"
            compare(Theme.name, "draculaDark")
            verify(Qt.colorEqual(swatch.color, Theme.paletteOf("draculaDark").surface))
            Theme.name = "noSuchTheme"
            compare(Theme.name, "emeraldDark")
        }

        function test_motion_durations_follow_the_policy() {
            compare(Theme.motion.hover, 150)
            TestHooks.setReduceMotion(true)
            compare(Theme.motion.hover, 0)
            compare(Theme.motion.page, 0)
        }

        function test_page_transitions_by_width_and_motion() {
            const stack = createTemporaryObject(stackComponent, top)
            verify(stack.pushEnter !== null)
            stack.width = 649.9
            verify(!stack.wide)
            stack.width = 650
            verify(stack.wide)
            TestHooks.setReduceMotion(true)
            compare(stack.pushEnter, null)
            compare(stack.popExit, null)
            stack.push(page)
            compare(stack.busy, false)
            compare(stack.depth, 2)
            stack.pop()
            compare(stack.depth, 1)
        }

        function test_icon_button_highlights_on_focus() {
            button.forceActiveFocus()
            verify(button.active)
            compare(button.hovered, false)
            let pressed = 0
            button.pressed.connect(function() { pressed++ })
            keyClick(Qt.Key_Space)
            compare(pressed, 1)
        }
    }
}
