import QtQuick
import QtTest
import Korvel

Item {
    id: scene
    width: 900
    height: 700

    readonly property string base: "http://127.0.0.1:9/media/files/"

    Component {
        id: listComponent
        AttachmentList { width: 400 }
    }
    Component {
        id: cardComponent
        UniversalAttachmentCard { availableWidth: 400 }
    }
    Component {
        id: imageLightboxComponent
        AttachmentImageLightbox { width: scene.width; height: scene.height }
    }
    Component {
        id: videoLightboxComponent
        AttachmentVideoLightbox { width: scene.width; height: scene.height }
    }
    // Stands where the lightbox route would: records the pops.
    QtObject {
        id: fakeRoute
        property int pops: 0
        function pop() { pops += 1 }
    }

    TestCase {
        name: "AttachmentCards"
        when: windowShown

        property string folder: ""

        function init() {
            L10n.language = "en"
            TestHooks.setReduceMotion(true)
            folder = TestHooks.environment("TMPDIR") !== "" ? TestHooks.environment("TMPDIR") : "/tmp"
            TestHooks.setDownloadsFolder(folder + "/korvel-qml-attachments")
            fakeRoute.pops = 0
        }
        function cleanup() {
            TestHooks.setReduceMotion(false)
            TestHooks.setManualAnimationClock(false)
        }

        function card(record) {
            const c = createTemporaryObject(cardComponent, scene, { record: record })
            verify(c)
            waitForRendering(c)
            return c
        }
        function part(root, name) {
            const found = findChild(root, name)
            verify(found, name)
            return found
        }

        function test_every_kind_gets_its_card() {
            const cases = [
                { record: { url: scene.base + "a.png", width: 1920, height: 1080 }, part: "imageAttachmentCard", w: 320, h: 180 },
                { record: { url: scene.base + "v.mp4" }, part: "videoAttachmentCard", w: 320 },
                { record: scene.base + "t.ogg", part: "inlineAudioPlayerCard", w: 320 },
                { record: { url: scene.base + "n.pdf", size: 0 }, part: "documentAttachmentCard", w: 320 },
                { record: { url: scene.base + "x?sig=1", filename: "data.csv" }, part: "documentAttachmentCard", w: 320 }
            ]
            for (const c of cases) {
                const made = card(c.record)
                const view = part(made, c.part)
                compare(view.width, c.w, c.part)
                if (c.h !== undefined)
                    compare(view.height, c.h)
            }
            for (const bad of [{ url: "" }, { filename: "a.pdf" }, 7, null]) {
                const none = card(bad)
                compare(none.visible, false)
                compare(none.card, null)
            }
        }

        function test_list_skips_unusable_entries_and_keeps_positions() {
            const list = createTemporaryObject(listComponent, scene, {
                entries: [{ url: scene.base + "a.pdf" }, { url: "" }, { url: scene.base + "c.pdf" }], keyPrefix: "msg_42" })
            compare(list.cards.length, 2)
            verify(list.cards[0].heroTag.startsWith("msg_42_att_0_"))
            verify(list.cards[1].heroTag.startsWith("msg_42_att_2_"))
            const second = part(list, "attachmentCard_1")
            const first = part(list, "attachmentCard_0")
            compare(second.y - (first.y + first.height), 6)
            const empty = createTemporaryObject(listComponent, scene, { entries: [{ url: "" }] })
            compare(empty.visible, false)
            compare(empty.height, 0)
        }

        function test_document_card_follows_the_shared_record() {
            const url = scene.base + "report.pdf"
            const made = card({ url: url, filename: "report.pdf", size: 10485760 })
            const status = part(made, "documentStatus")
            compare(status.text, "10 MB")
            verify(part(made, "downloadButton").visible)
            // A second view of the same url moves with the first.
            const twin = card({ url: url + "?sig=2", filename: "report.pdf", size: 10485760 })
            TestHooks.setDownloadState(url, "report.pdf", 1, 0.446, 4404019, 10485760, "")
            compare(status.text, "Downloading: 45% · 4.2 MB / 10 MB")
            compare(part(twin, "documentStatus").text, status.text)
            const cancel = part(made, "cancelDownloadButton")
            verify(cancel.visible)
            mouseClick(cancel, cancel.width / 2, cancel.height / 2)
            compare(status.text, "10 MB")
            compare(part(twin, "documentStatus").text, "10 MB")
            TestHooks.setDownloadState(url, "report.pdf", 2, 1, 10485760, 10485760, folder + "/report.pdf")
            compare(status.text, "10 MB • Ready to open")
            verify(part(made, "openFileButton").visible)
            verify(part(made, "fileOptionsButton").visible)
            compare(part(made, "documentBadge").text, "PDF")
        }

        function test_image_card_overlays_badge_and_hint() {
            const url = scene.base + "spin.gif?x=1"
            const made = card({ url: url, filename: "spin.gif", width: 240, height: 160 })
            const image = part(made, "imageAttachmentCard")
            verify(part(made, "imageGifBadge").visible)
            const hint = part(made, "imageHoverHint")
            compare(hint.visible, false)
            mouseMove(image, image.width / 2, image.height / 2)
            tryCompare(hint, "visible", true)
            TestHooks.setDownloadState(url, "spin.gif", 1, 0.429, 2048, 0, "")
            verify(part(made, "imageCancelDownload").visible)
            const pill = part(made, "imageProgressPill")
            verify(pill.visible)
            compare(pill.children[0].text, "42% • 2.0 KB")
            // A record's file address never loads: the placeholder stays.
            const local = card({ url: "file:///etc/hostname", filename: "x.png", content_type: "image/png" })
            compare(part(local, "imageNetwork").url, "")
            verify(part(local, "imagePlaceholder").visible)
        }

        function test_video_card_status_and_pills() {
            const url = scene.base + "clip.mp4"
            const made = card({ url: url, size: 1536, duration: 75 })
            compare(part(made, "videoStatus").text, "1.5 KB • Tap to download")
            compare(part(made, "videoDurationPill").children[0].children[1].text, "1:15")
            compare(part(made, "videoTypePill").children[0].text, "MP4")
            const none = card({ url: scene.base + "other.mp4", duration: 0 })
            compare(part(none, "videoDurationPill").visible, false)
            compare(part(none, "videoStatus").text, "Tap to download")
            TestHooks.setDownloadState(url, "clip.mp4", 2, 1, 1536, 1536, folder + "/clip.mp4")
            compare(part(made, "videoStatus").text, "1.5 KB • Ready to watch")
        }

        function test_audio_card_plays_the_downloaded_copy() {
            const url = scene.base + "tone.wav"
            const path = folder + "/tone.wav"
            verify(TestHooks.writeFile(path, "UklGRg=="))
            const made = card({ url: url, filename: "tone.wav" })
            compare(part(made, "audioStatus").text, "Tap to listen")
            compare(part(made, "audioTime").text, "00:00")
            compare(part(made, "audioSeekSection").height, 0)
            compare(part(made, "downloadActionButton").width, 0)
            TestHooks.setDownloadState(url, "tone.wav", 2, 1, 4, 4, path)
            compare(part(made, "audioStatus").text, "Ready to listen")
            waitForRendering(made)
            const button = part(made, "audioPlayButton")
            mouseClick(button, 22, 22)
            compare(TestHooks.audioCalls(), ["play " + path])
            TestHooks.audioReport(207000, 0)
            compare(part(made, "audioTime").text, "00:00 / 03:27")
            verify(part(made, "audioSeekBar").visible)
            mouseClick(button, 22, 22)
            mouseClick(button, 22, 22)
            compare(TestHooks.audioCalls(), ["play " + path, "pause", "resume"])
        }

        function test_image_lightbox_zoom_drag_and_keys() {
            TestHooks.setManualAnimationClock(true)
            TestHooks.setReduceMotion(false)
            const box = createTemporaryObject(imageLightboxComponent, scene, {
                route: fakeRoute, url: scene.base + "sunrise.png", fileName: "sunrise.png", pictureWidth: 1920, pictureHeight: 1080, fileSize: 0 })
            waitForRendering(box)
            compare(part(box, "lightboxInfo").text, "1920 × 1080")
            // Double tap at (100, 200): 2.5 about the point, the top bar hides past 1.25.
            mouseDoubleClickSequence(box, 100, 200)
            TestHooks.advanceAnimations(250)
            fuzzyCompare(box.zoomScale, 2.5, 0.001)
            fuzzyCompare(box.panX, -150, 0.01)
            fuzzyCompare(box.panY, -300, 0.01)
            compare(box.chromeVisible, false)
            mouseDoubleClickSequence(box, 300, 300)
            TestHooks.advanceAnimations(250)
            fuzzyCompare(box.zoomScale, 1, 0.001)
            compare(box.chromeVisible, false)
            // A single tap shows the bar once no second tap followed (the real clock from here).
            TestHooks.setManualAnimationClock(false)
            mouseClick(box, 400, 400)
            compare(box.chromeVisible, false)
            tryCompare(box, "chromeVisible", true, 3000)

            // A slow drag of 60 pixels springs back; one past 75 closes.
            mousePress(box, 400, 300)
            for (let y = 310; y <= 360; y += 10)
                mouseMove(box, 400, y, 200)
            verify(box.dragOffset >= 30, "offset " + box.dragOffset)
            compare(part(box, "lightboxTopBar").enabled, box.dragOffset <= 57)
            mouseRelease(box, 400, 360, Qt.LeftButton, Qt.NoModifier, 200)
            tryCompare(box, "dragOffset", 0, 3000)
            compare(fakeRoute.pops, 0)
            mousePress(box, 400, 300)
            for (let y = 320; y <= 400; y += 20)
                mouseMove(box, 400, y, 200)
            mouseRelease(box, 400, 400, Qt.LeftButton, Qt.NoModifier, 200)
            compare(fakeRoute.pops, 1)

            // Escape closes on the press only; a held key's repeats do nothing.
            keyPress(Qt.Key_Escape)
            keyRelease(Qt.Key_Escape)
            compare(fakeRoute.pops, 2)
        }

        function test_image_lightbox_copies_with_control_c() {
            const box = createTemporaryObject(imageLightboxComponent, scene, {
                route: fakeRoute, url: "http://127.0.0.1:9/nowhere.png", fileName: "nowhere.png" })
            waitForRendering(box)
            box.forceActiveFocus()
            verify(box.activeFocus)
            keyClick(Qt.Key_C, Qt.ControlModifier | Qt.AltModifier)
            compare(box.copyingImage, false)
            keyClick(Qt.Key_C, Qt.ControlModifier)
            compare(box.copyingImage, true)
            // The download of an unreachable address fails, and the copy ends.
            tryCompare(box, "copyingImage", false, 10000)
        }

        function test_video_lightbox_meta_drag_and_escape() {
            const box = createTemporaryObject(videoLightboxComponent, scene, {
                route: fakeRoute, url: scene.base + "clip.mp4", fileName: "clip.mp4", pictureWidth: 1920, pictureHeight: 1080,
                fileSize: 0, durationSeconds: 59.5, typeLabel: "MP4" })
            waitForRendering(box)
            compare(part(box, "videoLightboxMeta").text, "1920 × 1080")
            compare(part(box, "videoLightboxDuration").children[0].children[1].text, "1:00")
            compare(part(box, "videoPlayButton").text, "Play video")
            mousePress(box, 450, 600)
            mouseMove(box, 450, 615, 50)
            mouseMove(box, 450, 620, 10)
            mouseMove(box, 450, 625, 10)
            mouseRelease(box, 450, 625, Qt.LeftButton, Qt.NoModifier, 10)
            compare(fakeRoute.pops, 1) // a fling downwards
            box.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            compare(fakeRoute.pops, 2)
        }
    }
}
