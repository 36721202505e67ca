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
        ChannelTile {
            id: marksTile
            width: parent.width
            channelId: "77"
            channelName: "homework"
            channelType: "forum"
            isPrivate: true
            isAssignmentsChannel: true
            pendingAssignmentCount: 3
            hasPendingOnboardingTask: true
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
            // Names are painted as plain text: markup shows as typed.
            compare(textTile.shownName, "<b>general</b>")
            compare(textTile.objectName, "channelTile_9007199254740993")
            verify(part(textTile, "channelTileFace").width > 20)
            compare(textTile.shownUnread, "99+")
            compare(textTile.look.unreadText, "99+")
            textTile.isSelected = true
            compare(textTile.shownUnread, "")
            verify(part(textTile, "channelTileFace").width < 200, "no badge painted at the far end")
            // A full room: 5/5 on the error surface, the topic shown while voice is active.
            compare(voiceTile.look.voiceChip, "full")
            compare(voiceTile.look.voiceChipText, "5/5")
            compare(voiceTile.shownSecondLine, "Algebra")
            verify(voiceTile.implicitHeight > textTile.implicitHeight, "the second line makes the row taller")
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

        // The marks read left to right as painted, each with its tooltip where it is drawn.
        function test_marks_show_their_tooltips_where_they_are_painted() {
            const y = marksTile.height / 2
            let seen = []
            for (let x = 0; x < marksTile.width; ++x) {
                const text = marksTile.tooltipAt(Qt.point(x, y))
                if (text !== "" && seen[seen.length - 1] !== text)
                    seen.push(text)
            }
            compare(seen, ["Assignments", "Private channel", "3 pending assignments", "Onboarding task channel"])
            // Resting on the lock makes its tooltip; leaving the row drops it.
            let lockX = -1
            for (let x = marksTile.width - 1; x >= 0 && lockX < 0; --x) {
                if (marksTile.tooltipAt(Qt.point(x, y)) === "Private channel")
                    lockX = x
            }
            mouseMove(marksTile, lockX, y)
            compare(marksTile.tooltipText, "Private channel")
            tryVerify(() => findChild(marksTile, "channelTileTooltip") !== null && findChild(marksTile, "channelTileTooltip").visible)
            mouseMove(scene, 390, 590)
            compare(marksTile.tooltipText, "")
            // An unread badge hides the pending badge and the dot.
            marksTile.unreadCount = 2
            compare(marksTile.look.pendingText, "")
            verify(!marksTile.look.showsOnboardingDot)
            marksTile.unreadCount = 0
        }

        function test_hover_shows_the_gear_only_with_an_edit_action() {
            mouseMove(textTile, 40, textTile.height / 2)
            verify(textTile.isHovered)
            verify(!part(textTile, "channelTileGear").visible)
            textTile.canEdit = true
            verify(part(textTile, "channelTileGear").visible)
            verify(!textTile.showsStatusRow)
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
