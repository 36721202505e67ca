import QtQuick
import QtTest
import Korvel

// The wide window's layout: the panes' identities by mode, the sidebar pane's width through
// the resize handle (drag, double-click reset, collapse) and the rail's buttons.
Item {
    id: scene
    width: 1280
    height: 800

    ListModel {
        id: academyRows
        ListElement { academyId: "12"; name: "Alpha"; isSelected: true; academy: "alpha" }
        ListElement { academyId: "34"; name: "Beta"; isSelected: false; academy: "beta" }
    }
    ListModel { id: treeRows }
    QtObject {
        id: academyStore
        property var academies: academyRows
        property bool hasLoaded: true
        property string selectedAcademyId: "12"
        property string selectedAcademyName: "Alpha"
    }
    QtObject {
        id: channelStore
        property var tree: treeRows
        property string selectedAcademyId: academyStore.selectedAcademyId
        property string selectedChannelId: ""
        function toggleCategoryCollapsed(id) {}
    }
    QtObject {
        id: ctl
        property var academyProvider: academyStore
        property var channelProvider: channelStore
        property bool isDmMode: false
        property bool isDiscoverOpen: false
        property bool isProfileOpen: false
        property bool isChannelSidebarCollapsed: false
        property string selectedDmId: ""
        property string profileSection: "profile"
        property int friendsTabIndex: 0
        property int friendsTabRequest: 0
        property var calls: []
        function record(name, args) { calls = calls.concat([{ name: name, args: args }]) }
        function named(name) { return calls.filter(c => c.name === name) }
        function onAcademySelected(academy, fromNotification, preferredChannelId) { record("onAcademySelected", [academy]) }
        function expandChannelSidebar() { record("expandChannelSidebar", []); isChannelSidebarCollapsed = false }
        function toggleChannelSidebar() { isChannelSidebarCollapsed = !isChannelSidebarCollapsed }
        function onDmTap() { record("onDmTap", []); isDmMode = true }
        function openDiscover() { isDiscoverOpen = true }
        function onProfileTapped() { isProfileOpen = true }
        function handleProfileBack() { record("handleProfileBack", []) }
        property var banner: ({ kind: "none", tappable: false })
        property QtObject restrictionBannerListenable: QtObject { property int revision: 0 }
        function restrictionBanner() { return banner }
        function openRestrictionAppeal() { record("openRestrictionAppeal", []) }
        function selectProfileSection(section) { record("selectProfileSection", [section]); profileSection = section }
    }

    DesktopLayout {
        id: layout
        anchors.fill: parent
        controller: ctl
        windowWidth: scene.width
    }

    RestrictionBanner {
        id: bannerItem
        width: 600
        controller: ctl
    }

    TestCase {
        name: "DesktopLayout"
        when: windowShown

        function init() {
            L10n.language = "en"
            TestHooks.setReduceMotion(true)
            ctl.calls = []
            ctl.isDmMode = false
            ctl.isDiscoverOpen = false
            ctl.isProfileOpen = false
            ctl.isChannelSidebarCollapsed = false
            academyStore.selectedAcademyId = "12"
            scene.width = 1280
            layout.widthState.reset()
            wait(0)
            waitForRendering(layout)
        }
        function cleanup() { TestHooks.setReduceMotion(false) }

        function child(name) { return findChild(layout, name) }

        function test_each_mode_shows_its_identities() {
            const modes = [
                { set: () => {}, sidebar: "sidebar_12", content: "desktop_channel_view" },
                { set: () => { ctl.isDmMode = true }, sidebar: "sidebar_dms", content: "desktop_dm_view" },
                { set: () => { ctl.isProfileOpen = true }, sidebar: "desktop_sidebar_profile", content: "desktop_profile_shell" },
                { set: () => { ctl.isDiscoverOpen = true; ctl.isProfileOpen = true }, sidebar: "desktop_sidebar_discover", content: "desktop_discover" },
            ]
            for (const m of modes) {
                init()
                m.set()
                tryVerify(() => child(m.sidebar) !== null, 2000, m.sidebar)
                tryVerify(() => child(m.content) !== null, 2000, m.content)
            }
            // Another academy re-keys the inner sidebar.
            init()
            academyStore.selectedAcademyId = "34"
            tryVerify(() => child("sidebar_34") !== null && child("sidebar_12") === null)
            verify(child("desktop_sidebar_comm") !== null)
        }

        function test_the_handle_drags_resets_and_hides_while_collapsed() {
            const block = child("desktopNavigationBlock")
            const handle = child("desktopResizeHandle")
            tryCompare(block, "width", 72 + 278)
            mouseDrag(handle, 4, 300, 60, 0)
            tryVerify(() => layout.widthState.draggedWidth > 278, 2000, "dragged " + layout.widthState.draggedWidth)
            compare(block.width, 72 + layout.widthState.width)
            verify(!layout.widthState.resizing)

            // A double-click gives the window's default back.
            mouseClick(handle, 4, 300)
            mouseClick(handle, 4, 300)
            tryCompare(layout.widthState, "width", 278)
            compare(layout.widthState.draggedWidth, -1)

            ctl.isChannelSidebarCollapsed = true
            tryCompare(block, "width", 72)
            verify(!handle.visible)
            compare(child("desktopSidebarSwitcher").width, 278, "the sidebar slides out at its width")
            mouseClick(child("railDmButton"))
            compare(ctl.named("onDmTap").length, 1)
            ctl.expandChannelSidebar()
            tryCompare(block, "width", 72 + 278)
            verify(handle.visible)
        }

        function test_the_pane_follows_the_window() {
            const cases = [[1920, 342], [800, 224], [650, 218], [1280, 278]]
            for (const c of cases) {
                scene.width = c[0]
                tryCompare(layout.widthState, "width", c[1], 2000, "window " + c[0])
            }
        }

        function test_the_dm_home_shows_a_view_per_selection() {
            ctl.isDmMode = true
            const views = [["0", "dm_mode_system"], ["-1", "dm_mode_friends"], ["", "dm_mode_empty"], ["1200", "dm_mode_thread"]]
            for (const v of views) {
                ctl.selectedDmId = v[0]
                tryVerify(() => child("desktop_dm_view") !== null && child("desktop_dm_view").viewKey === v[1], 2000, v[1])
                tryVerify(() => child(v[1]) !== null, 2000, v[1])
            }
            // The conversation's header toggles the sidebar and names the toggle by its state.
            const toggle = child("dmSidebarToggle")
            verify(toggle.visible)
            compare(toggle.tooltip, "Hide sidebar")
            mouseClick(toggle)
            verify(ctl.isChannelSidebarCollapsed)
            compare(toggle.tooltip, "Show sidebar")
            ctl.selectedDmId = ""
        }

        function test_the_restriction_banner_only_leads_owners_to_a_review() {
            const cases = [
                { banner: { kind: "none", tappable: false }, shown: false },
                { banner: { kind: "account", tappable: true }, shown: true, title: "Account restricted", review: true },
                { banner: { kind: "academy", tappable: false }, shown: true, title: "Academy activity restricted", review: false },
            ]
            for (const c of cases) {
                ctl.calls = []
                ctl.banner = c.banner
                ctl.restrictionBannerListenable.revision++
                compare(bannerItem.visible, c.shown)
                if (!c.shown)
                    continue
                compare(findChild(bannerItem, "restrictionBannerTitle").text, c.title)
                compare(findChild(bannerItem, "restrictionBannerReview").visible, c.review)
                mouseClick(findChild(bannerItem, "restrictionBannerCard"))
                compare(ctl.named("openRestrictionAppeal").length, c.review ? 1 : 0)
            }
            ctl.banner = { kind: "none", tappable: false }
        }

        function test_profile_sections_go_to_the_controller() {
            ctl.isProfileOpen = true
            tryVerify(() => child("profileSection_style") !== null)
            mouseClick(child("profileSection_style"))
            compare(ctl.named("selectProfileSection")[0].args, ["style"])
            tryVerify(() => child("profile_desktop_style") !== null)
            mouseClick(child("profileBackButton"))
            compare(ctl.named("handleProfileBack").length, 1)
        }
    }
}
