import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 500
    height: 700

    Component { id: cropperComponent; ImageCropperDialog { width: 398 } }

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const hit = find(item.children[i], name)
            if (hit)
                return hit
        }
        return null
    }
    function localPath(relative) {
        return Qt.resolvedUrl(relative).toString().replace(/^file:\/\//, "")
    }

    TestCase {
        name: "ImageCropper"
        when: windowShown

        function init() { L10n.language = "en" }
        function cleanup() { L10n.language = "uz" }

        function test_still_picture_frames_and_cancels() {
            const view = createTemporaryObject(cropperComponent, top, { sourcePath: localPath("data/cropper_still.png") })
            const cropper = view.controller
            tryVerify(() => !cropper.loading, 10000)
            verify(cropper.sourceKnown)
            compare(find(view, "title").text, "Change avatar")
            verify(!find(view, "modeSwitch").visible, "a still has no mode switch")
            verify(!find(view, "animationPanel").visible)
            verify(find(view, "zoomRow").visible)

            mouseClick(find(view, "rotateButton"))
            compare(cropper.quarterTurns, 1)
            const stage = find(view, "stage")
            mouseWheel(stage, stage.width / 2, stage.height / 2, 0, 120)
            compare(cropper.zoom, 1.15)
            // The zoom slider's own look: a 3 px track whose accent part follows the value.
            const slider = find(view, "zoomSlider")
            compare(slider.background.height, 3)
            compare(slider.handle.radius, 6)
            fuzzyCompare(find(slider.background, "activeTrack").width, slider.background.width * 0.05, 0.5)
            mouseWheel(stage, stage.width / 2, stage.height / 2, 0, -120)
            mouseWheel(stage, stage.width / 2, stage.height / 2, 0, -120)
            compare(cropper.zoom, 1, "never below 1")
            mouseClick(find(view, "resetButton"))
            compare(cropper.quarterTurns, 0)

            let closedWith = null
            view.finished.connect((path) => closedWith = path)
            mouseClick(find(view, "cancelButton"))
            compare(closedWith, "")
        }

        function test_animated_picture_switches_modes() {
            const view = createTemporaryObject(cropperComponent, top, { sourcePath: localPath("data/cropper_animated.gif"), shape: CropShapes.Banner })
            const cropper = view.controller
            tryVerify(() => !cropper.loading, 10000)
            compare(cropper.frameCount, 4)
            compare(find(view, "title").text, "Change banner")
            verify(find(view, "modeSwitch").visible)
            verify(cropper.animatedMode)
            verify(find(view, "windowBadge").visible)
            verify(!find(view, "trimSlider").visible, "0.4 s or less: no trim row")
            // The segments are laid out on the next frame; a click before it lands nowhere.
            waitForRendering(view)
            tryVerify(() => find(view, "staticSegment").width > 0)
            mouseClick(find(view, "staticSegment"))
            verify(!cropper.animatedMode)
            verify(!find(view, "windowBadge").visible)
            mouseClick(find(view, "animatedSegment"))
            verify(cropper.animatedMode)
            verify(cropper.playing)
            mouseClick(find(view, "playPill"))
            verify(!cropper.playing)
        }

        function test_broken_source_shows_the_failure() {
            const view = createTemporaryObject(cropperComponent, top, { sourcePath: localPath("tst_image_cropper.qml") })
            const cropper = view.controller
            tryVerify(() => !cropper.loading, 10000)
            verify(find(view, "errorText").visible)
            compare(find(view, "errorText").text, "Couldn't load image")
            verify(!find(view, "saveButton").enabled)
        }
    }
}
