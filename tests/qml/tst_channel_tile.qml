import QtQuick
import QtTest
import Korvel

// Channel rows and the voice invite row with real pointer and key events: badges and chips,
// the hover gear, the menu by secondary click and long press, and the exact id copied.
Item {
    id: scene
    width: 400
    height: 600

    property var events: []
    function record(name) { events = events.concat([name]) }

    Column {
        width: 320
        ChannelTile {
            id: textTile
            width: parent.width
            channelId: "9007199254740993"
            channelName: "<b>general</b>"
            unreadCount: 100
            onTapped: scene.record("tap")
            onEditRequested: scene.record("edit")
            onCopied: message => scene.record(message)
        }
        ChannelTile {
            id: voiceTile
            width: parent.width
            channelId: "42"
            channelName: "lounge"
            channelType: "voice"
            topic: "Algebra"
            userLimit: 5
            voiceParticipantCount: 5
            onInviteRequested: scene.record("invite")
        }
        VoiceSidebarInviteTile {
            id: inviteTile
            width: parent.width
            channelType: "stage"
            participantCount: 7
            userLimit: 10
            onTapped: scene.record("inviteRow")
        }
    }

    TestCase {
        name: "ChannelTile"
        when: windowShown

        function init() {
            L10n.language = "en"
            TestHooks.setReduceMotion(true)
            scene.events = []
            textTile.isSelected = false
            textTile.canEdit = false
            waitForRendering(textTile)
        }
        function cleanup() {
            const menu = findChild(scene.Window.contentItem, "appAnchoredMenu")
            if (menu)
                menu.close()
            tryVerify(() => findChild(scene.Window.contentItem, "appAnchoredMenu") === null, 3000)
            TestHooks.setReduceMotion(false)
        }
        function part(tile, name) {
            const found = findChild(tile, name)
            verify(found, name)
            return found
        }
        function entryOf(menu, value) {
            for (let i = 0; i < 12; ++i) {
                const item = findChild(menu.contentItem, "menuItem_" + i)
                if (item && item.value === value)
                    return item
            }
            return null
        }
        function openMenu() {
            let menu = null
            tryVerify(() => (menu = findChild(scene.Window.contentItem, "appAnchoredMenu")) !== null)
            tryCompare(menu, "opened", true)
            tryVerify(() => menu.height > 20 && menu.height === menu.menuHeight)
            waitForItemPolished(menu.contentItem)
            return menu
        }

        function test_badges_chips_and_plain_names() {
            compare(part(textTile, "channelTileName").text, "<b>general</b>")
            compare(part(textTile, "channelTileName").textFormat, Text.PlainText)
            verify(part(textTile, "channelTileUnread").visible)
            compare(textTile.look.unreadText, "99+")
            textTile.isSelected = true
            verify(!part(textTile, "channelTileUnread").visible)
            // A full room: 5/5 on the error surface, the topic shown while voice is active.
            compare(voiceTile.look.voiceChip, "full")
            compare(voiceTile.look.voiceChipText, "5/5")
            compare(part(voiceTile, "channelTileSecondLine").text, "Algebra")
            // The invite row: a stage with 7 of 10 places.
            verify(inviteTile.visible)
            compare(part(inviteTile, "voiceInviteLabel").text, "Invite to stage")
            compare(inviteTile.freePlaces, 3)
            inviteTile.userLimit = 0
            verify(!part(inviteTile, "voiceInviteFreePlaces").visible)
            inviteTile.userLimit = 7
            verify(!inviteTile.visible, "a full room gets no invite row")
            inviteTile.userLimit = 10
            mouseClick(inviteTile)
            compare(scene.events, ["inviteRow"])
        }

        function test_hover_shows_the_gear_only_with_an_edit_action() {
            mouseMove(textTile, 40, textTile.height / 2)
            verify(textTile.isHovered)
            verify(!part(textTile, "channelTileGear").visible)
            textTile.canEdit = true
            verify(part(textTile, "channelTileGear").visible)
            verify(!part(textTile, "channelTileStatusRow").visible)
            mouseClick(part(textTile, "channelTileGear"))
            compare(scene.events, ["edit"])
            mouseMove(scene, 390, 590)
            verify(!part(textTile, "channelTileGear").visible)
        }

        function test_keys_and_taps_open_the_channel() {
            mouseClick(textTile, 40, textTile.height / 2)
            textTile.forceActiveFocus()
            keyClick(Qt.Key_Return)
            keyClick(Qt.Key_Space)
            compare(scene.events, ["tap", "tap", "tap"])
        }

        function test_menu_copies_the_exact_id_and_mention() {
            mouseClick(textTile, 40, textTile.height / 2, Qt.RightButton)
            let menu = openMenu()
            // A text channel without rights: mark read (unread), copy id, copy mention.
            verify(entryOf(menu, "mark_read"), "unread rows offer mark as read")
            mouseClick(entryOf(menu, "copy_id"))
            tryCompare(scene, "events", ["Channel ID copied"])
            compare(TestHooks.clipboardText(), "9007199254740993")
            tryVerify(() => findChild(scene.Window.contentItem, "appAnchoredMenu") === null, 3000)
            mouseClick(textTile, 40, textTile.height / 2, Qt.RightButton)
            menu = openMenu()
            mouseClick(entryOf(menu, "copy_mention"))
            tryVerify(() => scene.events.length === 2)
            compare(TestHooks.clipboardText(), "<#9007199254740993>")
        }

        function test_long_press_opens_the_menu_at_the_row_centre() {
            mousePress(voiceTile, 40, voiceTile.height / 2)
            let menu = null
            tryVerify(() => (menu = findChild(scene.Window.contentItem, "appAnchoredMenu")) !== null, 3000)
            mouseRelease(voiceTile, 40, voiceTile.height / 2)
            tryCompare(menu, "opened", true)
            const centre = voiceTile.mapToItem(null, voiceTile.width / 2, voiceTile.height / 2)
            verify(Math.abs(menu.x - centre.x) < 2 || Math.abs(menu.x + menu.width - centre.x) < 2, "menu at the row's centre")
            waitForItemPolished(menu.contentItem)
            // A voice room offers the invite first.
            compare(findChild(menu.contentItem, "menuItem_0").value, "invite_voice")
        }
    }
}
