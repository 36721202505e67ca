import QtQuick
import QtTest
import Korvel

// The splash: when it hands over (on the virtual clock), and its layout by window height.
Item {
    id: top
    width: 800
    height: 600

    Component {
        id: fakeStore
        QtObject {
            property bool isAuthenticated: false
            property int initCalls: 0
            function init() { initCalls++ }
        }
    }
    Component {
        id: splashComponent
        SplashScreen {}
    }

    TestCase {
        name: "SplashScreen"
        when: windowShown

        function init() {
            L10n.language = "en"
        }
        function cleanup() {
            TestHooks.setReduceMotion(false)
            L10n.language = "en"
        }

        // Creates the splash on the manual timer; returns [splash, store, events].
        function startSplash(signedIn, height) {
            TestHooks.useManualTimer(true)
            const store = createTemporaryObject(fakeStore, top, { isAuthenticated: signedIn })
            const events = []
            const splash = createTemporaryObject(splashComponent, top, { authProvider: store, width: 800, height: height || 600 })
            splash.authenticated.connect(function() { events.push("authenticated") })
            splash.unauthenticated.connect(function() { events.push("unauthenticated") })
            return [splash, store, events]
        }

        function test_hand_over_after_the_minimum_time_data() {
            return [
                { tag: "signed in", signedIn: true, reduce: false, at: 850, expected: "authenticated" },
                { tag: "signed out", signedIn: false, reduce: false, at: 850, expected: "unauthenticated" },
                { tag: "reduced motion", signedIn: true, reduce: true, at: 150, expected: "authenticated" },
            ]
        }
        function test_hand_over_after_the_minimum_time(data) {
            TestHooks.setReduceMotion(data.reduce)
            const started = startSplash(data.signedIn)
            const splash = started[0], store = started[1], events = started[2]
            compare(store.initCalls, 1)
            TestHooks.advanceTimer(data.at - 1)
            compare(events.length, 0)
            TestHooks.advanceTimer(1)
            compare(events, [data.expected])
            TestHooks.advanceTimer(5000)
            compare(events.length, 1)
            splash.destroy()
            TestHooks.useManualTimer(false)
        }

        function test_layout_by_height_data() {
            return [
                { tag: "tall", height: 800, compact: false, footer: true },
                { tag: "400 high", height: 400, compact: true, footer: true },
                { tag: "359 high", height: 359, compact: true, footer: false },
            ]
        }
        function test_layout_by_height(data) {
            TestHooks.setReduceMotion(true)
            const started = startSplash(false, data.height)
            const splash = started[0]
            compare(splash.compact, data.compact)
            compare(findChild(splash, "splashMark").width, data.compact ? 56 : 84)
            compare(findChild(splash, "splashFooter").visible, data.footer)
            compare(findChild(splash, "splashTagline").text, "Big ideas, good company.")
            splash.destroy()
            TestHooks.useManualTimer(false)
        }

        // Uzbek puts the mark and the name before the words.
        function test_footer_word_order() {
            TestHooks.setReduceMotion(true)
            const splash = startSplash(false)[0]
            verify(findChild(splash, "poweredByMessage").visible)
            verify(!findChild(splash, "poweredByMessageTrailing").visible)
            L10n.language = "uz"
            verify(!findChild(splash, "poweredByMessage").visible)
            const trailing = findChild(splash, "poweredByMessageTrailing")
            verify(trailing.visible)
            compare(trailing.text, "ishlab chiqqan")
            tryVerify(function() { return trailing.x > findChild(splash, "poweredByName").x })
            splash.destroy()
            TestHooks.useManualTimer(false)
        }
    }
}
