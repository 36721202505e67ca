import QtQuick
import QtTest
import Korvel

// The channel sidebar's title bar and category sections driven by real pointer and key events:
// the search field feeds the sidebar's state and answers Escape by its rule, the quick buttons
// fold while the search is in use, and a section's buttons and rows act through the state.
Item {
    id: scene
    width: 360
    height: 700

    ChannelSidebarState { id: sidebarState }

    AcademyTitleBar {
        id: bar
        width: 300
        height: ChannelSidebarHelper.titleBarHeight(1, false)
        sidebarState: sidebarState
        academyName: "Olympiad Maths Academy"
        liveEventCount: 3
    }

    QtObject {
        id: fakeState
        property bool canManageChannels: true
        property string ownerId: "1"
        property string userId: "1"
        property int categoryCount: 2
        property var deleted: []
        property var movedUp: []
        function deleteChannel(id) { deleted = deleted.concat([id]) }
        function moveChannelUp(id) { movedUp = movedUp.concat([id]) }
        function moveChannelDown(id) {}
        function moveChannelToCategory(id) {}
    }
    CollapsibleCategory {
        id: section
        y: 200
        width: 300
        sidebarState: fakeState
        sectionData: ({
            key: "cat_group_5", categoryId: "5", name: "Voice rooms", isPrivate: true, groupId: "", isFirst: true,
            isLast: false, canCreate: true,
            channels: [
                {id: "51", name: "Study Room", type: "voice", topic: "", isPrivate: false, groupId: "", groupName: "",
                 userLimit: 3, academyId: "9", canManage: true},
                {id: "52", name: "notes", type: "text", topic: "", isPrivate: false, groupId: "", groupName: "",
                 userLimit: 0, academyId: "9", canManage: true}
            ]
        })
        voiceNames: ({"51": ["Ali", "Ali"]})
    }
    SignalSpy { id: created; target: section; signalName: "createChannelRequested" }
    SignalSpy { id: opened; target: section; signalName: "channelSelected" }

    TestCase {
        name: "ChannelSidebar"
        when: windowShown

        function init() {
            L10n.language = "en"
            TestHooks.setReduceMotion(true)
            sidebarState.searchCleared()
            created.clear()
            opened.clear()
            waitForRendering(bar)
        }
        function cleanup() { TestHooks.setReduceMotion(false) }

        function input() { return findChild(bar, "searchFieldInput") }

        function test_typing_filters_and_escape_clears_then_leaves() {
            mouseClick(input())
            verify(input().activeFocus)
            keyClick("G")
            keyClick("e")
            keyClick("n")
            compare(sidebarState.searchText, "Gen")
            compare(sidebarState.searchQuery, "gen")
            keyClick(Qt.Key_Escape)
            compare(sidebarState.searchQuery, "")
            compare(input().text, "")
            verify(input().activeFocus, "the first Escape keeps the cursor in the field")
            keyClick(Qt.Key_Escape)
            verify(!input().activeFocus)
        }

        function test_the_quick_buttons_fold_while_searching() {
            const groups = findChild(bar, "academyGroupsButton")
            verify(groups.visible)
            mouseClick(input())
            tryCompare(bar, "quickButtons", 0)
            verify(!groups.visible || groups.width * bar.quickButtons === 0)
            keyClick(Qt.Key_Escape)
            tryCompare(bar, "quickButtons", 1)
            compare(findChild(bar, "academyEventsBadge").visible, true)
        }

        function test_a_section_offers_its_actions_through_real_clicks() {
            mouseClick(findChild(section, "categoryAddButton"))
            compare(created.count, 1)
            compare(created.signalArguments[0][0], "5")
            // Voice names of the same person twice get rows of their own, then the invite row.
            verify(findChild(section, "vc_fallback_51_0_Ali") !== null)
            verify(findChild(section, "vc_fallback_51_1_Ali") !== null)
            verify(findChild(section, "invite_51").visible)
            mouseClick(findChild(section, "vc_fallback_51_1_Ali"))
            compare(opened.count, 1)
            compare(opened.signalArguments[0][0], "51")
            mouseClick(findChild(section, "channel_52"))
            compare(opened.signalArguments[1][0], "52")
        }
    }
}
