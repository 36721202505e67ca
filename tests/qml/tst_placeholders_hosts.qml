import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 1000
    height: 700

    readonly property string markup: "<b>bold</b><img src=\"http://127.0.0.1:9/x.png\">"
    readonly property var star: AppIcons.fromCodePoints(0xE46A, 0xE46A, 0xE46B, 0xE46A)

    Component {
        id: placeholder
        EmptyStatePlaceholder { width: 600; height: 500; icon: top.star; title: "Nothing here" }
    }
    Component {
        id: plainAction
        Rectangle {
            objectName: "plainAction"
            width: 120; height: 40; color: "gray"
            property int taps: 0
            TapHandler { onTapped: parent.taps++ }
        }
    }
    Component {
        id: buttonAction
        AppIconButton { objectName: "buttonAction"; icon: AppIcons.close; tooltip: "Close" }
    }
    Component {
        id: fab
        AppFloatingActionButton {
            x: 800; y: 500
            label: "Create"
            property int presses: 0
            onPressed: presses++
        }
    }
    Component {
        id: handleScene
        Item {
            id: scene
            width: 400; height: 300
            property alias handle: grip
            property alias beneath: underneath
            property var deltas: []
            property int starts: 0
            property int ends: 0
            property int resets: 0
            MouseArea {
                id: underneath
                anchors.fill: parent
                property int clicks: 0
                onClicked: clicks++
            }
            ResizeHandle {
                id: grip
                x: 196
                height: parent.height
                tooltip: "Drag to resize"
                onDragStarted: scene.starts++
                onDragged: (delta) => scene.deltas.push(delta)
                onDragEnded: scene.ends++
                onReset: scene.resets++
            }
        }
    }
    Component {
        id: scopedHost
        AppScopedScrollHost {
            width: 300; height: 200
            property var log: []
            onControllerAttached: (c) => log.push({ attached: c })
            onControllerDetached: (c) => log.push({ detached: c })
            builder: Component {
                ListView {
                    id: scopedList
                    required property AppScrollController controller
                    objectName: "scopedList"
                    model: 100
                    delegate: Rectangle { width: 300; height: 40 }
                    Component.onCompleted: controller.flickable = scopedList
                }
            }
        }
    }

    function sum(list) {
        let total = 0
        for (let i = 0; i < list.length; ++i)
            total += list[i]
        return total
    }

    TestCase {
        name: "EmptyStatePlaceholder"
        when: windowShown

        function cleanup() { TestHooks.setReduceMotion(false) }

        function test_texts_are_plain_and_optional_parts_stay_out() {
            const p = createTemporaryObject(placeholder, top, { title: top.markup, subtitle: "" })
            const title = findChild(p, "emptyStateTitle")
            compare(title.text, top.markup)
            compare(title.textFormat, Text.PlainText)
            verify(!findChild(p, "emptyStateSubtitle").visible, "an empty subtitle shows no line")
            p.subtitle = top.markup
            verify(findChild(p, "emptyStateSubtitle").visible)
            compare(findChild(p, "emptyStateSubtitle").textFormat, Text.PlainText)
            verify(findChild(p, "emptyStateSubtitle").width <= 420)

            p.actionLabel = top.markup
            verify(!findChild(p, "emptyStateAction").visible, "a label without a callback makes no button")
        }

        function test_the_standard_action_runs_its_callback_by_pointer_and_keyboard() {
            let runs = 0
            const p = createTemporaryObject(placeholder, top, { actionLabel: "Create invite", actionCallback: function() { runs++ } })
            const button = findChild(p, "emptyStateAction")
            verify(button.visible)
            verify(button.height >= 44)
            compare(button.scaleDown, 0.94)
            mouseClick(button)
            compare(runs, 1)
            button.forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(runs, 2)
        }

        function test_a_given_action_is_shown_with_a_press_scale_unless_it_has_one() {
            const plain = createTemporaryObject(plainAction, top)
            const p = createTemporaryObject(placeholder, top, { action: plain, actionLabel: "ignored", actionCallback: function() {} })
            const scale = findChild(p, "emptyStateActionScale")
            compare(plain.parent, scale)
            verify(scale.interactive)
            compare(scale.scaleDown, 0.94)
            verify(!findChild(p, "emptyStateAction").visible, "the given view replaces the standard button")
            mouseClick(plain)
            compare(plain.taps, 1, "the caller's view keeps its taps")

            const button = createTemporaryObject(buttonAction, top)
            p.action = button
            verify(!scale.interactive, "a button with its own press scale is not wrapped in another")
        }

        function test_icon_tile_colours() {
            const c = Theme.colors
            const accent = "#e0457b"
            const tileBg = "#203040"
            const rows = [
                { props: {}, tile: c.iconButtonBg, icon: c.icon },
                { props: { accentColor: accent }, tile: c.tintedSurface(accent, c.background), icon: c.onTintedSurface(accent, c.background) },
                { props: { accentColor: accent, backgroundColor: "#101010" }, tile: c.tintedSurface(accent, "#101010"), icon: c.onTintedSurface(accent, "#101010") },
                { props: { accentColor: accent, iconBackground: tileBg }, tile: tileBg, icon: c.readableOn(c.harmonizeColor(accent), tileBg) },
                { props: { iconBackground: tileBg }, tile: tileBg, icon: c.icon },
            ]
            for (let i = 0; i < rows.length; ++i) {
                const p = createTemporaryObject(placeholder, top, rows[i].props)
                verify(Qt.colorEqual(findChild(p, "emptyStateIconTile").color, rows[i].tile), "tile " + i)
                verify(Qt.colorEqual(findChild(p, "emptyStateIcon").color, rows[i].icon), "icon " + i)
            }
        }

        function test_short_screens_tighten_the_spacing() {
            const window = top.Window.window
            const oldHeight = window.height
            const p = createTemporaryObject(placeholder, top, { subtitle: "More", actionLabel: "Go", actionCallback: function() {} })
            compare(p.titleGap, 20)
            window.height = 500
            try {
                tryCompare(p, "shortScreen", true)
                compare(p.outerMargin, 12)
                compare(p.titleGap, 12)
                compare(p.actionGap, 12)
                const tileRow = findChild(p, "emptyStateIconTile").parent
                const title = findChild(p, "emptyStateTitle")
                compare(title.y - (tileRow.y + tileRow.height), 12)
            } finally {
                window.height = oldHeight
            }
        }

        function test_the_tile_grows_in_once_unless_motion_is_reduced() {
            TestHooks.setReduceMotion(true)
            const still = createTemporaryObject(placeholder, top)
            compare(findChild(still, "emptyStateIconTile").scale, 1)
            TestHooks.setReduceMotion(false)
            const p = createTemporaryObject(placeholder, top)
            const tile = findChild(p, "emptyStateIconTile")
            verify(tile.scale < 1)
            tryCompare(tile, "scale", 1)
        }
    }

    TestCase {
        name: "AppFloatingActionButton"
        when: windowShown

        function init() { TestHooks.setReduceMotion(true) }
        function cleanup() { TestHooks.setReduceMotion(false) }

        function test_presses_by_pointer_and_keyboard() {
            const b = createTemporaryObject(fab, top)
            compare(b.width, 56)
            mouseClick(b)
            compare(b.presses, 1)
            b.forceActiveFocus()
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Space)
            compare(b.presses, 3)
        }

        function test_gives_way_to_the_software_keyboard() {
            const b = createTemporaryObject(fab, top)
            compare(b.keyboardHeight, 0, "no software keyboard on the desktop")
            verify(b.shown)
            b.keyboardHeight = 280
            verify(!b.shown)
            const presence = findChild(b, "fabPresence")
            verify(!presence.visible)
            mouseClick(b)
            compare(b.presses, 0, "nothing to press while the keyboard is up")
            b.keyboardHeight = 0
            verify(presence.visible)
            mouseClick(b)
            compare(b.presses, 1)
        }

        function test_fades_and_scales_with_the_keyboard() {
            TestHooks.setReduceMotion(false)
            const b = createTemporaryObject(fab, top)
            const presence = findChild(b, "fabPresence")
            b.keyboardHeight = 280
            verify(presence.visible, "still leaving")
            tryCompare(presence, "visible", false)
            compare(presence.scale, 0.86)
            b.keyboardHeight = 0
            tryCompare(presence, "opacity", 1)
            compare(presence.scale, 1)
        }

        function test_shows_a_plain_text_tooltip_on_hover() {
            const b = createTemporaryObject(fab, top, { label: top.markup })
            mouseMove(b, 28, 28)
            const tip = findChild(b, "fabTooltip")
            verify(tip !== null)
            tryCompare(tip, "visible", true)
            compare(tip.contentItem.text, top.markup)
            compare(tip.contentItem.textFormat, Text.PlainText)
            mouseMove(top, 10, 10)
            tryCompare(tip, "visible", false)
        }
    }

    TestCase {
        name: "ResizeHandle"
        when: windowShown

        function test_drags_report_deltas_and_highlight() {
            const s = createTemporaryObject(handleScene, top)
            const h = s.handle
            compare(h.width, 8)
            mouseMove(h, 4, 100)
            verify(h.hovered)
            mousePress(h, 4, 100)
            for (let x = 4 + 10; x <= 4 + 60; x += 10)
                mouseMove(h, x, 100)
            verify(h.dragging)
            compare(s.starts, 1)
            verify(s.deltas.length >= 3)
            for (let i = 1; i < s.deltas.length; ++i)
                compare(s.deltas[i], 10, "each update passes the movement since the previous one")
            const before = top.sum(s.deltas)
            mouseMove(h, 4 + 40, 100)
            compare(s.deltas[s.deltas.length - 1], -20)
            compare(top.sum(s.deltas), before - 20)
            mouseRelease(h, 4 + 40, 100)
            verify(!h.dragging)
            compare(s.ends, 1)
            compare(s.resets, 0)
        }

        function test_a_cancelled_drag_still_ends() {
            const s = createTemporaryObject(handleScene, top)
            const h = s.handle
            mousePress(h, 4, 100)
            for (let x = 14; x <= 44; x += 10)
                mouseMove(h, x, 100)
            verify(h.dragging)
            h.visible = false // the grip loses the pointer mid-drag: the drag is cancelled
            mouseMove(h, 80, 100)
            mouseRelease(h, 80, 100)
            verify(!h.dragging)
            compare(s.ends, 1)
            verify(!h.highlighted || h.hovered)
        }

        function test_double_click_resets_once_and_presses_reach_beneath() {
            const s = createTemporaryObject(handleScene, top)
            const h = s.handle
            mouseDoubleClickSequence(h, 4, 100)
            compare(s.resets, 1)
            compare(s.starts, 0)
            verify(s.beneath.clicks >= 1, "the grip does not swallow presses")
            mouseClick(h, 4, 200)
            compare(s.resets, 1, "a single press far from the last is no double-click")
        }

        function test_the_bar_shows_while_hovered() {
            TestHooks.setReduceMotion(true)
            const s = createTemporaryObject(handleScene, top)
            const bar = findChild(s.handle, "resizeBar")
            compare(bar.width, 0)
            mouseMove(s.handle, 4, 50)
            compare(bar.width, 3)
            compare(bar.color, Theme.colors.primaryText)
            mouseMove(top, 5, 5)
            compare(bar.width, 0)
            TestHooks.setReduceMotion(false)
        }
    }

    TestCase {
        name: "AppScopedScrollHost"
        when: windowShown

        function test_attaches_its_controller_and_swaps_it_per_key() {
            const host = createTemporaryObject(scopedHost, top, { key: "channel_1" })
            compare(host.log.length, 1)
            const first = host.log[0].attached
            verify(first !== undefined && first !== null)
            compare(first, host.controller)
            const list = findChild(host, "scopedList")
            compare(list.controller, first)
            compare(first.flickable, list)

            first.jumpTo(400)
            compare(list.contentY, 400)
            compare(first.offset, 400)
            first.jumpTo(1e9)
            compare(list.contentY, list.contentHeight - list.height, "held within the content")
            first.scrollToStart()
            compare(list.contentY, 0)

            host.key = "channel_2"
            compare(host.log.length, 3)
            compare(host.log[1].detached, first)
            const second = host.log[2].attached
            verify(second !== first)
            compare(host.controller, second)
            compare(host.content.controller, second)
            compare(second.flickable, host.content)

            host.key = "channel_2"
            compare(host.log.length, 3, "the same key keeps the area")
        }

        function test_detaches_when_removed() {
            const host = createTemporaryObject(scopedHost, top)
            const controller = host.controller
            let detached = 0
            host.controllerDetached.connect(function(c) { if (c === controller) detached++ })
            host.destroy()
            tryVerify(function() { return detached === 1 })
        }
    }
}
