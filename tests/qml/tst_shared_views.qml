import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 600
    height: 700

    Component { id: dotComponent; StatusDot { size: 20 } }
    Component { id: avatarComponent; UserAvatar { size: 40 } }
    Component { id: groupComponent; GroupAvatar { size: 40 } }
    Component { id: nameComponent; AccentNameText {} }
    Component { id: badgeRowComponent; RoleBadgeRow { badgeSize: 16 } }
    Component { id: emojiComponent; AppEmoji { size: 24 } }
    Component { id: holderComponent; UploadProgressHolder { fallbackName: "notes.pdf"; fallbackSize: 2048 } }
    Component { id: uploadComponent; FileUploadProgressContent { width: 380 } }
    Component { id: securityComponent; FileSecurityWarningContent {} }
    Component { id: barComponent; SharedAcademiesBar { width: 320 } }
    Component { id: userBadgesComponent; UserBadgeRow { badgeSize: 16 } }
    Component {
        id: profilePage
        Item { UserAvatar { objectName: "bigAvatar"; x: 200; y: 120; size: 96; name: "Zoe"; heroTag: "user_5" } }
    }

    function find(item, name) {
        if (!item)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const hit = find(item.children[i], name)
            if (hit)
                return hit
        }
        return null
    }

    TestCase {
        name: "SharedViews"
        when: windowShown

        function init() { L10n.language = "en" }
        function cleanup() {
            TestHooks.setManualAnimationClock(false)
            TestHooks.setReduceMotion(false)
            L10n.language = "uz"
        }

        function test_status_dot_blends_unless_motion_is_reduced() {
            const dot = createTemporaryObject(dotComponent, top, { status: "online", ringed: true })
            compare(dot.normalizedStatus, "online")
            dot.status = "DND "
            compare(dot.normalizedStatus, "dnd")
            verify(dot.progress < 1, "a ringed change animates")
            tryCompare(dot, "progress", 1)
            TestHooks.setReduceMotion(true)
            dot.status = "idle"
            compare(dot.progress, 1, "switches in one frame")
            verify(Qt.colorEqual(dot.currentDotColor(), StatusDotRules.color("idle")))
        }

        function test_user_avatar_initial_and_presence() {
            const avatar = createTemporaryObject(avatarComponent, top, { name: "  zoe", showStatus: true })
            compare(find(avatar, "initial").text, "Z")
            const dot = find(avatar, "statusDot")
            verify(dot.visible)
            compare(dot.status, "offline", "no status draws the offline dot")
            compare(dot.width, 12)
            avatar.name = ""
            compare(find(avatar, "initial").text, "?")
        }

        // Pictures come through the image cache and are drawn round, in the software backend too.
        function test_pictures_are_drawn_in_their_shapes() {
            const still = Qt.resolvedUrl("media/still.png")
            const avatar = createTemporaryObject(avatarComponent, top, { avatarUrl: still + "?avatar=1" })
            tryCompare(find(avatar, "picture"), "status", AppNetworkImage.Ready)
            verify(!find(avatar, "initial").visible)
            let shot = grabImage(avatar)
            verify(Qt.colorEqual(shot.pixel(20, 20), "#3366cc"))
            verify(!Qt.colorEqual(shot.pixel(2, 2), "#3366cc"), "the corner stays clear")
            const group = createTemporaryObject(groupComponent, top, { pictureUrl: " " + still + "?group=1 ", name: "Art" })
            tryCompare(find(group, "picture"), "status", AppNetworkImage.Ready)
            shot = grabImage(group)
            verify(Qt.colorEqual(shot.pixel(20, 20), "#3366cc"))
            verify(!Qt.colorEqual(shot.pixel(2, 2), "#3366cc"))
        }

        // A route whose page shows an avatar tagged like one beneath flies one into the other, both
        // ways; under reduced motion nothing flies.
        function test_tagged_avatars_fly_between_routes() {
            TestHooks.setManualAnimationClock(true)
            const small = createTemporaryObject(avatarComponent, top, { name: "Zoe", heroTag: "user_5", x: 10, y: 10 })
            const before = AppOverlays.openCount(small)
            let route = AppSpatialTransition.pageRoute(profilePage, small)
            route.push(null)
            wait(0)
            compare(AppOverlays.openCount(small), before + 1, "one flight for the one pair")
            TestHooks.advanceAnimations(400)
            compare(AppOverlays.openCount(small), before, "the flight ends when it lands")
            route.pop()
            compare(AppOverlays.openCount(small), before + 1, "and flies back on closing")
            TestHooks.advanceAnimations(400)
            compare(AppOverlays.openCount(small), before)

            TestHooks.setReduceMotion(true)
            route = AppSpatialTransition.pageRoute(profilePage, small)
            route.push(null)
            wait(0)
            compare(AppOverlays.openCount(small), before)
            route.pop()
            TestHooks.advanceAnimations(400)
        }

        function test_group_avatar_monogram_badge_and_busy() {
            const group = createTemporaryObject(groupComponent, top, { name: "Data Science Club", editable: true, tappable: true })
            compare(group.monogram, "DS")
            verify(find(group, "editBadge").visible)
            let taps = 0
            group.tapped.connect(() => ++taps)
            mouseClick(group)
            compare(taps, 1)
            group.busy = true
            verify(!find(group, "editBadge").visible)
            verify(find(group, "busyOverlay").visible)
            mouseClick(group)
            compare(taps, 1, "a busy avatar ignores taps")
            group.size = 24
            compare(group.monogram, "D")
        }

        function test_accent_name_escapes_and_colours_names() {
            const text = createTemporaryObject(nameComponent, top, {
                templateText: "\uE000 is typing...",
                entries: [{ name: "<b>Ann</b>", accentColor: "#ff0000" }] })
            compare(text.textFormat, Text.StyledText)
            verify(text.text.indexOf("&lt;b&gt;Ann&lt;/b&gt;") >= 0, text.text)
            verify(text.text.indexOf(" is typing...") >= 0)
            const plain = createTemporaryObject(nameComponent, top, { name: "<i>x</i>" })
            compare(plain.textFormat, Text.PlainText)
            compare(plain.text, "<i>x</i>")
        }

        function test_role_badge_row_caps_at_three_with_counter() {
            const roles = []
            for (let i = 0; i < 5; ++i)
                roles.push({ name: "R" + i, showBadge: true, isDefault: false, color: "#3366ff" })
            roles.push({ name: "everyone", showBadge: true, isDefault: true })
            const row = createTemporaryObject(badgeRowComponent, top, { roles: roles })
            compare(row.badgeRoles.length, 5)
            compare(row.remaining, 2)
            verify(find(row, "remainingPill").visible)
            const none = createTemporaryObject(badgeRowComponent, top, { roles: [{ name: "everyone", showBadge: true, isDefault: true }] })
            verify(!none.visible)
        }

        function test_owner_hides_new_member_badge() {
            const row = createTemporaryObject(userBadgesComponent, top, { academyOwner: true, newMember: true })
            verify(find(row, "ownerBadge").visible)
            verify(!find(row, "newMemberBadge").visible)
        }

        function test_emoji_faces() {
            const fire = createTemporaryObject(emojiComponent, top, { emoji: ":Fire:" })
            compare(fire.face, "text")
            compare(find(fire, "emojiText").text, "\u{1F525}")
            compare(fire.Accessible.name, ":fire:")
            const blank = createTemporaryObject(emojiComponent, top, { emoji: "   " })
            compare(blank.face, "empty")
            const unknownTag = createTemporaryObject(emojiComponent, top, { emoji: "<:nope:42>" })
            compare(unknownTag.face, "fallback")
            verify(find(unknownTag, "fallbackFace").visible)
            compare(unknownTag.Accessible.name, "Emoji unavailable")
        }

        function test_upload_progress_escape_cancels_and_stays_open() {
            const holder = createTemporaryObject(holderComponent, top)
            const view = createTemporaryObject(uploadComponent, top, { progress: holder })
            compare(find(view, "statusLine").text, "Uploading...")
            verify(find(view, "progressBar").indeterminate, "indeterminate until bytes are counted")
            holder.update(4, 10, 2, 3, false, 1)
            compare(find(view, "statusLine").text, "Uploading 2 of 3")
            verify(find(view, "detailLine").text.endsWith("40%"))
            let cancels = 0
            holder.cancelRequested.connect(() => ++cancels)
            view.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            keyClick(Qt.Key_Escape)
            compare(cancels, 2, "once per press")
            verify(!holder.closed)
            holder.update(10, 10, 3, 3, true, 0)
            compare(find(view, "statusLine").text, "3 files uploaded")
            verify(find(view, "doneMark").visible)
            verify(!find(view, "cancelButton").visible)
            holder.close()
            holder.close()
            verify(holder.closed)
        }

        function test_file_security_buttons_and_answers() {
            const wide = createTemporaryObject(securityComponent, top, { fileName: "setup.EXE", width: 392 })
            compare(find(wide, "extensionPill").visible, true)
            verify(find(wide, "description").text.indexOf(".exe file") >= 0)
            const openButton = find(wide, "openButton")
            const cancelButton = find(wide, "cancelButton")
            verify(openButton.x > cancelButton.x, "side by side, Cancel first")
            let answers = []
            wide.answered.connect((open) => answers.push(open))
            mouseClick(openButton)
            wide.forceActiveFocus()
            keyClick(Qt.Key_Escape)
            compare(answers, [true, false])

            const narrow = createTemporaryObject(securityComponent, top, { fileName: "weird.", width: 279 })
            verify(!find(narrow, "extensionPill").visible)
            verify(find(narrow, "openButton").y < find(narrow, "cancelButton").y, "stacked, Open anyway on top")
        }

        function test_shared_academies_bar_unique_and_toggle() {
            const bar = createTemporaryObject(barComponent, top, {
                academies: [{ id: "1", name: "A" }, { id: "2", name: "B" }, { id: "1", name: "A" }, { id: "3", name: "" },
                            { id: "4", name: "D", memberCount: 3 }] })
            compare(bar.unique.length, 4)
            compare(bar.shown.length, 3)
            const toggle = find(bar, "toggle")
            verify(toggle.visible)
            compare(find(bar, "toggleText").text, "View all 4 shared academies")
            mouseClick(toggle)
            compare(bar.shown.length, 4)
            compare(find(bar, "toggleText").text, "Show less")
            const empty = createTemporaryObject(barComponent, top, { academies: [] })
            compare(empty.implicitHeight, 0)
        }
    }
}
