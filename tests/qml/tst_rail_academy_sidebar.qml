import QtQuick
import QtTest
import Korvel

// The academy rail with real pointer and key events: tiles, selection and badges, the press
// released on pointer travel, the tile menu and the avatar's secondary menu.
Item {
    id: scene
    width: 1280
    height: 800

    ListModel {
        id: railRows
        ListElement { academyId: "1"; name: "Alpha"; academy: "alpha" }
        ListElement { academyId: "2"; name: "beta"; academy: "beta" }
        ListElement { academyId: "3"; name: ""; academy: "nameless" }
    }
    QtObject {
        id: fakeRailState
        property int revision: 0
        property var unread: ({"1": 5, "2": 100})
        property var voice: ["2"]
        function unreadFor(id) { return unread[id] || 0 }
        function hasActiveVoice(id) { return voice.indexOf(id) >= 0 }
    }

    property var events: []
    function record(name, arg) { events = events.concat([{name: name, arg: arg}]) }
    function named(name) { return events.filter(e => e.name === name) }

    AcademySidebar {
        id: rail
        height: scene.height
        academies: railRows
        selectedAcademyId: "1"
        railState: fakeRailState
        dmBadgeCount: 3
        onAcademySelected: academy => scene.record("select", academy)
        onAcademyMembers: academy => scene.record("members", academy)
        onMarkAcademyRead: academy => scene.record("markRead", academy)
        onDmTapped: scene.record("dm")
        onDiscoverTapped: scene.record("discover")
        onProfileMenu: rect => scene.record("profileMenu", rect)
    }

    Component {
        id: faceMaker
        RailTileFace { name: "gamma" }
    }

    TestCase {
        name: "AcademyRail"
        when: windowShown

        function init() {
            L10n.language = "en"
            TestHooks.setReduceMotion(true)
            scene.events = []
            rail.isDmMode = false
            rail.selectedAcademyId = "1"
            rail.isLoadingAcademies = false
            rail.academies = railRows
            waitForRendering(rail)
        }
        function cleanup() {
            const menu = findChild(scene.Window.contentItem, "appAnchoredMenu")
            if (menu)
                menu.close()
            tryVerify(() => findChild(scene.Window.contentItem, "appAnchoredMenu") === null, 3000)
            TestHooks.setReduceMotion(false)
        }
        function cell(name) {
            const found = findChild(rail, name)
            verify(found, name)
            return found
        }
        function badgeOf(item) {
            return findChild(item, "railBadge")
        }
        // The pill is made only while there is a count to show.
        function badgeShown(item) {
            const badge = badgeOf(item)
            return badge !== null && badge.visible
        }

        function test_tiles_show_selection_badges_and_voice() {
            const alpha = cell("railAcademy_1")
            const beta = cell("railAcademy_2")
            compare(rail.width, 72)
            verify(alpha.isSelected)
            verify(!badgeShown(alpha), "a selected tile shows no badge")
            verify(badgeShown(beta))
            compare(badgeOf(beta).text, "99+")
            compare(beta.label, "beta • Active voice channel")
            // The marker moves to the top edge while the badge shows.
            const marker = findChild(beta, "railVoiceMarker")
            verify(marker.visible)
            verify(marker.y < 0)
            compare(findChild(cell("railAcademy_3"), "railAcademyShape").initial, "?")
            compare(findChild(beta, "railAcademyShape").initial, "B")
            // The direct-message home covers the selection: alpha's badge shows.
            rail.isDmMode = true
            verify(!alpha.isSelected)
            compare(badgeOf(alpha).text, "5")
            verify(cell("railDmButton").isSelected)
            verify(!badgeShown(cell("railDmButton")))
            rail.isDmMode = false
            compare(badgeOf(cell("railDmButton")).text, "3")
            // Spacing: 14 above the first tile, 11 below the last.
            compare(alpha.topPadding, 14)
            compare(cell("railAcademy_3").bottomPadding, 11)
        }

        // The tile's face: circle at rest, rounded square while selected or highlighted; a
        // loaded picture replaces the initial, and a cleared address brings the initial back.
        function test_tile_face_shape_and_picture() {
            const face = createTemporaryObject(faceMaker, scene)
            compare(face.radius, 24)
            face.highlighted = true
            compare(face.radius, 16, "reduced motion: no blend")
            face.highlighted = false
            face.isSelected = true
            compare(face.radius, 16)
            compare(face.initial, "G")
            verify(!face.pictureShown)
            face.iconUrl = Qt.resolvedUrl("media/still.png")
            tryVerify(() => face.pictureShown, 3000)
            face.iconUrl = ""
            verify(!face.pictureShown)
            compare(face.radius, 16)
        }

        function test_taps_and_keys_reach_the_window() {
            mouseClick(cell("railAcademy_2"))
            compare(scene.named("select")[0].arg, "beta")
            mouseClick(cell("railAcademy_1"))
            compare(scene.named("select")[1].arg, "alpha", "the selected tile calls again")
            cell("railAcademy_2").forceActiveFocus()
            keyClick(Qt.Key_Space)
            compare(scene.named("select").length, 3)
            keyClick(Qt.Key_Return, Qt.ShiftModifier)
            compare(scene.named("select").length, 3, "a modifier does not activate")
            mouseClick(cell("railDmButton"))
            compare(scene.named("dm").length, 1)
            mouseClick(cell("railDiscoverButton"))
            compare(scene.named("discover").length, 1)
        }

        function test_pointer_travel_releases_the_press() {
            const tile = cell("railAcademy_2")
            mousePress(tile, 36, tile.height / 2)
            verify(tile.isPressed)
            mouseMove(tile, 36, tile.height / 2 + 8)
            verify(tile.isPressed)
            mouseMove(tile, 36, tile.height / 2 + 19)
            verify(!tile.isPressed)
            mouseMove(tile, 36, tile.height / 2)
            verify(!tile.isPressed, "moving back does not press again")
            mouseRelease(tile, 36, tile.height / 2)
            verify(!tile.isPressed)
        }

        function test_the_whole_cell_takes_the_pointer() {
            TestHooks.setReduceMotion(false)
            const beta = cell("railAcademy_2")
            // The padding above the tile, outside the 48-pixel tile.
            mouseClick(beta, 3, 1)
            compare(scene.named("select").length, 1)
            // Near the tile's left edge: the pressed tile shrinks away from the pointer, the
            // press still ends in a tap.
            const y = beta.topPadding + 24
            mousePress(beta, 13, y)
            tryVerify(() => findChild(beta, "railTile").scale < 0.95)
            mouseRelease(beta, 13, y)
            compare(scene.named("select").length, 2)
        }

        function test_tiles_enter_staggered_unless_motion_is_reduced() {
            rail.academies = null
            TestHooks.setReduceMotion(false)
            rail.academies = railRows
            const first = findChild(rail, "railAcademyEntrance_1")
            const third = findChild(rail, "railAcademyEntrance_3")
            verify(first && third)
            verify(first.entering && third.entering)
            verify(third.opacity <= first.opacity, "a later tile starts no earlier")
            tryCompare(third, "opacity", 1, 2000)

            rail.academies = null
            TestHooks.setReduceMotion(true)
            rail.academies = railRows
            const plain = findChild(rail, "railAcademyEntrance_2")
            verify(!plain.entering)
            compare(plain.opacity, 1)
        }

        function test_secondary_press_opens_the_tile_menu() {
            const beta = cell("railAcademy_2")
            mousePress(beta, 36, beta.height / 2, Qt.RightButton)
            mouseRelease(beta, 36, beta.height / 2, Qt.RightButton)
            let menu = null
            tryVerify(() => (menu = findChild(scene.Window.contentItem, "appAnchoredMenu")) !== null)
            tryCompare(menu, "opened", true)
            tryVerify(() => menu.height > 20 && menu.height === menu.menuHeight)
            waitForItemPolished(menu.contentItem)
            // mark read, divider, info, members, invite
            const members = findChild(menu.contentItem, "menuItem_3")
            verify(members)
            mouseClick(members)
            tryVerify(() => scene.named("members").length === 1)
            compare(scene.named("members")[0].arg, "beta")
        }

        function test_empty_rail_and_avatar() {
            rail.academies = null
            rail.isLoadingAcademies = true
            verify(!findChild(rail, "railDiscoverButton").visible, "empty while loading")
            rail.isLoadingAcademies = false
            verify(findChild(rail, "railDiscoverButton").visible)
            compare(findChild(rail, "railDiscoverButton").topPadding, 14)

            const avatar = cell("railAvatarButton")
            compare(avatar.label, "Profile")
            mousePress(avatar, 36, avatar.height / 2, Qt.RightButton)
            mouseRelease(avatar, 36, avatar.height / 2, Qt.RightButton)
            compare(scene.named("profileMenu").length, 1)
            const rect = scene.named("profileMenu")[0].arg
            compare(rect.width, 72)
            compare(rect.y, avatar.mapToItem(null, 0, 0).y)
        }
    }
}
