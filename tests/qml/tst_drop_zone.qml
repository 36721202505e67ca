import QtQuick
import QtTest
import Korvel

Item {
    id: scene
    width: 800
    height: 600

    property var dropped: []

    AppFileDropZone {
        id: outer
        x: 0
        y: 0
        width: 800
        height: 600
        targetLabel: "  #general  "
        onFilesDropped: function(files) { scene.dropped = ["outer"].concat(files) }

        AppFileDropZone {
            id: inner
            x: 100
            y: 100
            width: 200
            height: 200
            onFilesDropped: function(files) { scene.dropped = ["inner"].concat(files) }
        }
    }

    TestCase {
        name: "FileDropZone"
        when: windowShown

        function init() {
            L10n.language = "en"
            TestHooks.setReduceMotion(true)
            scene.dropped = []
            outer.acceptsFiles = true
            inner.acceptsFiles = true
        }
        function cleanup() {
            TestHooks.sendDropEvent({type: "leave"})
            TestHooks.setReduceMotion(false)
            L10n.language = "uz"
        }

        function overlayOf(zone) { return findChild(zone, "dropZoneOverlay") }

        function test_the_zone_under_the_pointer_lights_up_and_takes_the_drop() {
            TestHooks.sendDropEvent({type: "enter", x: 150, y: 150})
            verify(inner.overlayShown)
            verify(!outer.overlayShown)
            compare(findChild(inner, "dropZoneTitle").text, "Drop files to attach")
            TestHooks.sendDropEvent({type: "update", x: 500, y: 400})
            verify(!inner.overlayShown)
            verify(outer.overlayShown)
            compare(outer.titleText, "Drop files into #general")
            TestHooks.sendDropEvent({type: "drop", x: 500, y: 400, paths: ["/tmp/a.png", "", "/tmp/b.pdf"]})
            compare(scene.dropped, ["outer", "/tmp/a.png", "/tmp/b.pdf"])
            verify(!outer.overlayShown)
            verify(!overlayOf(outer).visible)
        }

        function test_a_disabled_zone_neither_lights_up_nor_takes_files() {
            inner.acceptsFiles = false
            TestHooks.sendDropEvent({type: "enter", x: 150, y: 150})
            verify(!inner.overlayShown)
            verify(outer.overlayShown, "the outer zone is the only one left under the pointer")
            TestHooks.sendDropEvent({type: "drop", x: 150, y: 150, paths: ["/tmp/a.png"]})
            compare(scene.dropped, ["outer", "/tmp/a.png"])
        }

        function test_a_press_ends_a_hover_that_outlived_its_drag() {
            TestHooks.sendDropEvent({type: "enter", x: 150, y: 150})
            verify(inner.overlayShown)
            mousePress(inner, 50, 50)
            mouseRelease(inner, 50, 50)
            verify(!inner.overlayShown)
        }
    }
}
