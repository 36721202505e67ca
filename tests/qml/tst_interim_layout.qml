import QtQuick
import QtTest
import Korvel

// The interim navigation beside the channel pane: the academy rail's tiles and direct-messages
// button and the channel sidebar's choices call the controller; "Readouts" shows the given
// readouts; phones show one side at a time.
Item {
    id: scene
    width: 1280
    height: 800

    ListModel {
        id: academyRows
        ListElement { academyId: "1"; name: "Alpha"; isSelected: true; academy: "alpha" }
        ListElement { academyId: "2"; name: "Beta"; isSelected: false; academy: "beta" }
    }
    ListModel {
        id: treeRows
        ListElement { kind: "channel"; rowId: "10"; name: "welcome"; channelType: "text"; categoryId: ""; isCollapsed: false; isSelected: true }
        ListElement { kind: "category"; rowId: "3"; name: "Lessons"; channelType: ""; categoryId: ""; isCollapsed: false; isSelected: false }
        ListElement { kind: "channel"; rowId: "11"; name: "homework"; channelType: "forum"; categoryId: "3"; isCollapsed: false; isSelected: false }
    }
    QtObject {
        id: academyStore
        property var academies: academyRows
        property bool hasLoaded: true
        property string selectedAcademyId: "1"
        property string selectedAcademyName: "Alpha"
    }
    QtObject {
        id: channelStore
        property var tree: treeRows
        property string selectedAcademyId: "1"
        property var toggled: []
        function toggleCategoryCollapsed(id) { toggled = toggled.concat([id]) }
    }
    QtObject {
        id: ctl
        property var academyProvider: academyStore
        property var channelProvider: channelStore
        property bool isDmMode: false
        property var calls: []
        function record(name, args) { calls = calls.concat([{ name: name, args: args }]) }
        function named(name) { return calls.filter(c => c.name === name) }
        function onAcademySelected(academy, fromNotification, preferredChannelId) { record("onAcademySelected", [academy, fromNotification, preferredChannelId]) }
        function onChannelSelected(channel) { record("onChannelSelected", [channel]) }
        function selectDm(id) { record("selectDm", [id]); isDmMode = true }
    }
    Component {
        id: readouts
        Text { objectName: "testReadouts"; text: "readouts" }
    }

    MainWindowInterimLayout {
        id: layout
        anchors.fill: parent
        controller: ctl
        readoutsComponent: readouts
    }

    TestCase {
        name: "MainWindowInterimLayout"
        when: windowShown

        function init() {
            L10n.language = "en"
            TestHooks.setReduceMotion(true)
            ctl.calls = []
            ctl.isDmMode = false
            channelStore.toggled = []
            layout.shownSide = "pane"
            layout.mobileDetailOpen = false
            scene.width = 1280
            scene.height = 800
            waitForRendering(layout)
        }
        function cleanup() { TestHooks.setReduceMotion(false) }

        function entry(name) { return findChild(layout, name) }

        function test_choices_go_to_the_controller() {
            verify(entry("channelContentPane") !== null)
            mouseClick(entry("railAcademy_2"))
            compare(ctl.named("onAcademySelected")[0].args, ["beta", false, ""])
            // The sidebar (its rows are tested with real stores) opens a channel by id.
            verify(entry("interimChannelSidebar").visible)
            entry("interimChannelSidebar").sidebarState.channelSelected("11")
            compare(ctl.named("onChannelSelected")[0].args[0].id, "11")
            // Keyboard: a focused tile activates on Enter.
            entry("railAcademy_1").forceActiveFocus()
            keyClick(Qt.Key_Return)
            compare(ctl.named("onAcademySelected")[1].args[0], "alpha")
        }

        function test_direct_messages_and_readouts_take_the_pane_side() {
            mouseClick(entry("railDmButton"))
            compare(ctl.named("selectDm")[0].args, ["-1"])
            verify(entry("interimDmSide").visible)
            verify(!entry("channelContentPane").visible)
            mouseClick(entry("interimReadoutsEntry"))
            tryVerify(() => entry("testReadouts") !== null)
            verify(entry("interimReadouts").visible)
            // Back in an academy the pane returns.
            ctl.isDmMode = false
            mouseClick(entry("railAcademy_1"))
            verify(entry("channelContentPane").visible)
            verify(!entry("interimReadouts").visible)
        }

        function test_phones_show_one_side_at_a_time() {
            scene.width = 390
            scene.height = 844
            tryVerify(() => layout.sizeClass === ScreenSize.Mobile)
            tryVerify(() => entry("interimNavigation") !== null && entry("channelContentPane") === null)
            entry("interimChannelSidebar").sidebarState.channelSelected("10")
            tryVerify(() => entry("channelContentPane") !== null)
            verify(entry("channelContentPane").embedded)
            tryVerify(() => entry("interimNavigation") === null)
            mouseClick(entry("interimBackButton"))
            tryVerify(() => entry("interimNavigation") !== null)
        }
    }
}
