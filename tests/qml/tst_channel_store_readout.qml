import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 480
    height: 600

    ChannelStoreReadout { id: readout; width: 480 }

    TestCase {
        name: "ChannelStoreReadout"
        when: windowShown

        function test_without_a_session_it_says_so() {
            verify(readout.session !== null)
            compare(readout.channelTree, null)
            compare(readout.children[0].text, "Channels: not signed in")
            compare(readout.children[4].text, "Unread: none")
            compare(readout.children[5].text, "Typing: nobody")
        }
    }
}
