import QtQuick
import QtTest
import Korvel

// Offscreen grabs of the rail, rows, dock, picker and move dialog in both themes at desktop and
// phone sizes, written where KORVEL_RAIL_GRABS points (nothing is written without it).
Item {
    id: scene
    width: 1280
    height: 800

    ListModel {
        id: grabAcademies
        ListElement { academyId: "1"; name: "Olympiad Maths"; academy: "" }
        ListElement { academyId: "2"; name: "English Club"; academy: "" }
        ListElement { academyId: "3"; name: "Physics"; academy: "" }
    }
    QtObject {
        id: grabState
        property int revision: 0
        function unreadFor(id) { return id === "2" ? 7 : id === "3" ? 120 : 0 }
        function hasActiveVoice(id) { return id === "2" || id === "1" }
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.colors.background
    }
    Row {
        height: scene.height
        AcademySidebar {
            id: grabRail
            height: parent.height
            academies: grabAcademies
            selectedAcademyId: "1"
            railState: grabState
            dmBadgeCount: 4
            displayName: "Aziz"
            presenceStatus: "online"
        }
        Rectangle {
            width: 300
            height: parent.height
            color: Theme.colors.sidebarBg
            Column {
                id: grabRows
                y: 8
                width: parent.width
                ChannelTile { x: 8; width: parent.width - 16; channelId: "1"; channelName: "announcements"; channelType: "announcement"; isSelected: true }
                ChannelTile { x: 8; width: parent.width - 16; channelId: "2"; channelName: "general"; unreadCount: 12 }
                ChannelTile { x: 8; width: parent.width - 16; channelId: "3"; channelName: "homework-help"; channelType: "forum"; isAssignmentsChannel: true; pendingAssignmentCount: 3 }
                ChannelTile { x: 8; width: parent.width - 16; channelId: "4"; channelName: "mod-chat"; categoryIsPrivate: true; categoryName: "Staff"; hasPendingOnboardingTask: true }
                ChannelTile { x: 8; width: parent.width - 16; channelId: "5"; channelName: "Study Room"; channelType: "voice"; topic: "Algebra revision"; userLimit: 10; voiceParticipantCount: 4; isActiveVoiceChannel: true }
                VoiceSidebarInviteTile { width: parent.width; channelType: "voice"; participantCount: 4; userLimit: 10 }
                ChannelTile { x: 8; width: parent.width - 16; channelId: "6"; channelName: "Office Hours"; channelType: "queue"; userLimit: 5; voiceParticipantCount: 5 }
                ChannelTile { x: 8; width: parent.width - 16; channelId: "7"; channelName: "Friday Lecture"; channelType: "stage"; liveEventTitle: "Open lecture: vectors"; userLimit: 50 }
                ChannelTile { x: 8; width: parent.width - 16; channelId: "8"; channelName: "team-notes"; groupName: "Olympiad team"; groupId: "5"; canEdit: true; isHovered: true }
            }
            UserPanel {
                anchors.bottom: parent.bottom
                width: parent.width
                user: ({id: "1", username: "aziz", effectiveName: "Aziz", displayName: "Aziz", bio: "Maths teacher",
                        emeralds: "1250", avatarUrl: "", isDeleted: false, nameFont: "", primaryAccentColor: "#22aa66"})
            }
        }
        Rectangle {
            width: 340
            height: parent.height
            color: Theme.colors.background
            Column {
                x: 10
                y: 10
                spacing: 10
                Rectangle {
                    width: 320
                    height: grabPicker.implicitHeight
                    radius: 16
                    color: Theme.colors.backgroundFloating
                    StatusPickerModal {
                        id: grabPicker
                        width: 304
                        user: ({id: "1", username: "aziz", effectiveName: "Aziz", bio: "Maths teacher", avatarUrl: "", isDeleted: false, nameFont: ""})
                    }
                }
            }
        }
        Rectangle {
            width: 420
            height: parent.height
            color: Theme.colors.surface
            MoveChannelDialog {
                width: 420
                snapshot: ({channelName: "off-topic", showsInheritNotice: true, targets: [
                    {catId: "", name: "Uncategorized", isPrivate: false, count: 1, countLabel: "1 channel", isCurrent: false, hasGroup: false, groupColor: ""},
                    {catId: "1", name: "General", isPrivate: false, count: 4, countLabel: "4 channels", isCurrent: true, hasGroup: false, groupColor: ""},
                    {catId: "2", name: "Voice rooms", isPrivate: false, count: 3, countLabel: "3 channels", isCurrent: false, hasGroup: false, groupColor: ""},
                    {catId: "3", name: "Staff", isPrivate: true, count: 1, countLabel: "1 channel", isCurrent: false, hasGroup: false, groupColor: ""}]})
            }
        }
    }

    TestCase {
        name: "RailScreens"
        when: windowShown

        function grab(tag) {
            const folder = TestHooks.environment("KORVEL_RAIL_GRABS")
            if (folder === "")
                return
            const image = grabImage(scene)
            image.save(folder + "/" + tag + ".png")
        }
        function test_grabs() {
            L10n.language = "en"
            // Fills ease into a new theme over 150 ms; a grab taken sooner shows the last theme's.
            TestHooks.setReduceMotion(true)
            const sizes = [[1280, 800, "desktop"], [390, 844, "phone"]]
            for (const theme of ["classicLight", "emeraldDark"]) {
                Theme.name = theme
                for (const s of sizes) {
                    scene.width = s[0]
                    scene.height = s[1]
                    waitForRendering(scene)
                    grab("rail_" + theme + "_" + s[2])
                }
            }
            Theme.name = "emeraldDark"
            TestHooks.setReduceMotion(false)
            verify(grabRail.width === 72)
        }
    }
}
