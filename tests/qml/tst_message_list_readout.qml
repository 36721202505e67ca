import QtQuick
import QtTest
import Korvel

// The home readout of the chat list: the window's size class; no rows without a session.
Item {
    id: top
    width: 1280
    height: 800

    ChatListReadout { id: readout; width: 480 }

    TestCase {
        name: "MessageListReadout"
        when: windowShown

        function test_size_class_line_follows_the_window() {
            var line = findChild(readout, "screenSizeReadout")
            compare(line.text, L10n.t.screenSizeReadout(L10n.t.screenSizeDesktop))
            top.width = 640
            tryCompare(line, "text", L10n.t.screenSizeReadout(L10n.t.screenSizeMobile))
            top.width = 1280
            compare(findChild(readout, "groupedMessages").count, 0)
        }
    }
}
