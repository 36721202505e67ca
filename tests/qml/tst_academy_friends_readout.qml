import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 480
    height: 600

    AcademyFriendsReadout { id: readout; width: 480 }

    TestCase {
        name: "AcademyFriendsReadout"
        when: windowShown

        function findNamed(item, name) {
            if (item.objectName === name)
                return item
            for (let i = 0; i < item.children.length; ++i) {
                const found = findNamed(item.children[i], name)
                if (found)
                    return found
            }
            return null
        }

        function test_without_a_session_it_says_so() {
            compare(readout.academyStore, null)
            compare(readout.friendStore, null)
            compare(findNamed(readout, "academiesTitle").text, L10n.t.readoutAcademiesSignedOut)
            compare(findNamed(readout, "academyList").count, 0)
            verify(!findNamed(readout, "friendsTitle").visible)
            verify(!findNamed(readout, "incomingTitle").visible)
        }
    }
}
