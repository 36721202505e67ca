import QtQuick
import QtTest
import Korvel

// The sign-in screen against stand-in stores: layouts by window size, the sign-in and waiting
// states, the notice, keyboard shortcuts and the language menu.
Item {
    id: top
    width: 1280
    height: 800

    Component {
        id: fakeAuth
        QtObject {
            property int state: 0
            property string error: ""
            property string pendingProvider: ""
            property int logins: 0
            property int googleLogins: 0
            property int cancels: 0
            function startLogin() { logins++; pendingProvider = "demra"; error = ""; state = 1 }
            function startLoginWithGoogle() { googleLogins++; pendingProvider = "google"; error = ""; state = 1 }
            function cancelLogin() { cancels++; pendingProvider = ""; state = 0 }
        }
    }
    Component {
        id: fakeTheme
        QtObject {
            property var calls: []
            function toggle(syncToServer) { calls = calls.concat([syncToServer]) }
        }
    }
    Component {
        id: fakeLanguage
        QtObject {
            property var calls: []
            function chooseLanguage(code, syncBackend) { calls = calls.concat([[code, syncBackend]]); L10n.language = code }
        }
    }
    Component {
        id: screenComponent
        LoginScreen {}
    }

    TestCase {
        id: test
        name: "LoginScreen"
        when: windowShown

        property var auth: null
        property var theme: null
        property var language: null

        function init() {
            TestHooks.setReduceMotion(true)
            L10n.language = "en"
            auth = createTemporaryObject(fakeAuth, top)
            theme = createTemporaryObject(fakeTheme, top)
            language = createTemporaryObject(fakeLanguage, top)
        }
        function cleanup() {
            AppOverlays.dismissAll(top)
            TestHooks.setReduceMotion(false)
            L10n.language = "en"
        }

        function makeScreen(w, h) {
            const screen = createTemporaryObject(screenComponent, top, {
                authProvider: auth, themeProvider: theme, languageProvider: language, width: w || 1280, height: h || 800 })
            screen.controller.statusOverride = "online"
            waitForRendering(screen)
            return screen
        }
        function child(item, name) {
            const found = findChild(item, name)
            verify(found !== null, "no " + name)
            return found
        }

        function test_layout_by_window_size_data() {
            return [
                { tag: "desktop 1280x800", w: 1280, h: 800, layout: "cardLayout", footer: true },
                { tag: "desktop 1000x530", w: 1000, h: 530, layout: "cardLayout", footer: false },
                { tag: "desktop 1000x540", w: 1000, h: 540, layout: "cardLayout", footer: true },
                { tag: "mobile 600x500", w: 600, h: 500, layout: "twoColumnLayout", footer: false },
                { tag: "mobile 540x500", w: 540, h: 500, layout: "columnLayout", footer: false },
                { tag: "mobile 390x844", w: 390, h: 844, layout: "columnLayout", footer: true },
            ]
        }
        function test_layout_by_window_size(data) {
            const screen = makeScreen(data.w, data.h)
            child(screen, data.layout)
            compare(child(screen, "poweredByFooter").visible, data.footer)
            const area = child(screen, "loginContentArea")
            if (data.w < 650)
                compare(area.x, data.w < 360 ? 20 : 24)
        }

        function test_demra_click_waits_and_escape_cancels() {
            const screen = makeScreen()
            keyClick(Qt.Key_Escape)
            compare(auth.cancels, 0, "Escape on the sign-in view does nothing")
            mouseClick(child(screen, "demraButton"))
            compare(auth.logins, 1)
            tryVerify(function() { return findChild(screen, "waitingTitle") !== null })
            compare(child(screen, "waitingTitle").text, "Waiting for Demra...")
            keyClick(Qt.Key_Escape)
            compare(auth.cancels, 1)
            tryVerify(function() { return findChild(screen, "waitingTitle") === null })
            // The cancelled attempt ends with the store's message in the notice.
            auth.error = "Sign-in canceled"
            tryVerify(function() { const n = findChild(screen, "statusNoticeText"); return n !== null && n.text === "Sign-in canceled" })
        }

        function test_google_waiting_state_and_cancel_button() {
            const screen = makeScreen(390, 844)
            mouseClick(child(screen, "googleButton"))
            compare(auth.googleLogins, 1)
            tryVerify(function() { return findChild(screen, "waitingTitle") !== null })
            compare(child(screen, "waitingTitle").text, "Waiting for Google...")
            mouseClick(child(screen, "cancelSignIn"))
            compare(auth.cancels, 1)
        }

        function test_fetching_user_shows_the_loader_and_blocks_both() {
            auth.state = 2
            auth.pendingProvider = "google"
            const screen = makeScreen()
            const google = child(screen, "googleButton")
            const demra = child(screen, "demraButton")
            verify(google.loading)
            compare(google.opacity, 1)
            compare(demra.opacity, 0.45)
            mouseClick(demra)
            keyClick(Qt.Key_Escape)
            compare(auth.logins, 0)
            compare(auth.cancels, 0, "no cancel while the profile loads")
        }

        function test_unreachable_notice_and_disabled_buttons_data() {
            return [
                { tag: "offline", status: "offline", error: "", text: "Connect to the internet to do this.", disabled: true },
                { tag: "server down", status: "serverDown", error: "",
                  text: "Korvel is temporarily unavailable. Previously loaded content stays available while we reconnect.", disabled: true },
                { tag: "offline hides the error", status: "offline", error: "Sign-in failed", text: "Connect to the internet to do this.", disabled: true },
                { tag: "online shows the error", status: "online", error: "Sign-in failed", text: "Sign-in failed", disabled: false },
                { tag: "error as plain text", status: "online", error: "<b>x</b>", text: "<b>x</b>", disabled: false },
            ]
        }
        function test_unreachable_notice_and_disabled_buttons(data) {
            auth.error = data.error
            const screen = makeScreen()
            screen.controller.statusOverride = data.status
            let notice = null
            tryVerify(function() { notice = findChild(screen, "statusNoticeText"); return notice !== null })
            tryCompare(notice, "text", data.text)
            compare(notice.textFormat, Text.PlainText)
            const demra = child(screen, "demraButton")
            compare(demra.opacity, data.disabled ? 0.45 : 1)
            mouseClick(demra)
            compare(auth.logins, data.disabled ? 0 : 1)
        }

        function test_theme_shortcuts_and_pill() {
            const screen = makeScreen()
            keyClick(Qt.Key_L, Qt.ControlModifier | Qt.ShiftModifier)
            keyClick(Qt.Key_L, Qt.MetaModifier | Qt.ShiftModifier)
            keyClick(Qt.Key_L, Qt.ControlModifier)
            compare(theme.calls, [false, false])
            mouseClick(child(screen, "themePill"))
            compare(theme.calls.length, 3)
            compare(child(screen, "themePill").tooltip, (Theme.isLight ? "Dark mode" : "Light mode") + " (Ctrl+Shift+L)")
        }

        function test_language_menu_relabels_without_syncing() {
            const screen = makeScreen()
            mouseClick(child(screen, "languagePill"))
            // The menu opens in the window's overlay.
            let item = null
            tryVerify(function() {
                for (let id = 3000; id > 0 && !item; --id) {
                    const route = AppOverlays.overlay(top, id)
                    if (route)
                        item = findItemWithText(route.contentItem || route, "\u{1F1F7}\u{1F1FA}  Русский")
                }
                return item !== null
            }, 2000, "menu item")
            mouseClick(item)
            compare(language.calls, [["ru", false]])
            compare(child(screen, "languageName").text, "Русский")
            compare(child(screen, "authPrompt").text, "Войдите или создайте аккаунт")
        }

        function findItemWithText(item, text) {
            if (!item)
                return null
            if (item.label === text && item.visible)
                return item
            const kids = item.children
            for (let i = 0; i < kids.length; ++i) {
                const found = findItemWithText(kids[i], text)
                if (found)
                    return found
            }
            return null
        }
    }
}
