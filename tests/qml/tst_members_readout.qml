import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 480
    height: 400

    MembersReadout { id: readout; width: 480 }

    TestCase {
        name: "MembersReadout"
        when: windowShown

        function test_without_a_session_it_says_so() {
            verify(readout.people !== null)
            compare(readout.memberStore, null)
            compare(readout.memberList, null)
            compare(readout.children[0].text, "Members: not signed in")
        }
    }
}
