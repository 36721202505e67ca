import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 400
    height: 300

    Component { id: stillComponent; AppNetworkImage {} }
    Component { id: providedComponent; Image { asynchronous: true; sourceSize.width: 32; cache: false } }
    Component { id: gifComponent; ControlledGifImage { width: 16; height: 16 } }

    TestCase {
        name: "NetworkImage"
        when: windowShown

        readonly property string still: Qt.resolvedUrl("media/still.png")
        readonly property string gif: Qt.resolvedUrl("media/three_frames.gif")

        function test_still_picture_decodes_at_the_shown_width() {
            const image = createTemporaryObject(stillComponent, top, { url: still + "?sig=1", width: 40, height: 40 })
            tryCompare(image, "status", AppNetworkImage.Ready)
            // 64 x 32 shown 40 wide at ratio 1: decoded 40 x 20.
            compare(image.decodedSize.width, 40)
            compare(image.decodedSize.height, 20)
            const grabbed = grabImage(image)
            verify(Qt.colorEqual(grabbed.pixel(20, 20), "#3366cc"))
        }

        function test_decode_width_from_the_caller_wins() {
            const image = createTemporaryObject(stillComponent, top,
                                                { url: still, width: 40, height: 40, memCacheWidth: 16, memCacheHeight: 30 })
            tryCompare(image, "status", AppNetworkImage.Ready)
            compare(image.decodedSize.width, 16)
        }

        // A plain Image reaches the same loader through the provider, decoded to its sourceSize.
        function test_provider_serves_plain_images() {
            createTemporaryObject(stillComponent, top, { url: "", width: 1, height: 1 }) // installs the provider
            const encode = url => Qt.btoa(url).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "")
            const image = createTemporaryObject(providedComponent, top,
                                                { source: "image://korvel-network/" + encode(still + "?sig=3") })
            tryCompare(image, "status", Image.Ready)
            compare(image.implicitWidth, 32)
            compare(image.implicitHeight, 16)
            const broken = createTemporaryObject(providedComponent, top, { source: "image://korvel-network/%%%" })
            tryCompare(broken, "status", Image.Error)
        }

        function test_empty_and_missing_addresses() {
            const empty = createTemporaryObject(stillComponent, top, { url: "", width: 10, height: 10 })
            compare(empty.status, AppNetworkImage.Empty)
            const missing = createTemporaryObject(stillComponent, top,
                                                  { url: Qt.resolvedUrl("media/none.png"), width: 10, height: 10 })
            tryCompare(missing, "status", AppNetworkImage.Error)
        }

        function test_gif_shows_its_first_frame_until_it_may_play() {
            const first = createTemporaryObject(gifComponent, top, { url: gif + "?a=1" })
            tryCompare(first, "hasFirstFrame", true)
            verify(!first.playing)
            compare(first.frameNumber, -1)
            verify(Qt.colorEqual(grabImage(first).pixel(8, 8), "red"))
            // Another view of the same GIF with another query has the frame at once.
            const second = createTemporaryObject(gifComponent, top, { url: gif + "?b=2" })
            verify(second.hasFirstFrame)
            second.mediaAllowed = true
            verify(second.playing)
            tryVerify(() => second.frameNumber >= 0)
            first.animate = true
            tryVerify(() => first.frameNumber >= 0)
        }

        function test_failed_gif_reports_failure_even_where_it_would_play() {
            const broken = createTemporaryObject(gifComponent, top, { url: Qt.resolvedUrl("media/none.gif"), animate: true })
            tryCompare(broken, "failed", true)
            verify(!broken.hasFirstFrame)
        }
    }
}
