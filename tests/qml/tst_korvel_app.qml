import QtQuick
import QtTest
import Korvel

// The root view: the splash hands over to the sign-in screen, whose language and theme controls
// reach the stores; signing in shows the home with the user; the screen never returns to the
// splash.
Item {
    id: top
    width: 1280
    height: 800

    Component {
        id: storeSpy
        SignalSpy { signalName: "changed" }
    }
    Component {
        id: viewComponent
        KorvelAppView { anchors.fill: parent }
    }

    // Bindings through the scopes re-evaluate when the stores change.
    QtObject {
        id: scopeReader
        readonly property string theme: ThemeProviderScope.theme
        readonly property string locale: LanguageProviderScope.locale
    }

    TestCase {
        name: "KorvelApp"
        when: windowShown

        function cleanup() {
            Theme.name = "emeraldDark"
            L10n.language = "uz"
            TestHooks.setReduceMotion(false)
        }

        function makeView() {
            const app = TestHooks.makeKorvelApp()
            const view = createTemporaryObject(viewComponent, top, { app: app })
            verify(view)
            return view
        }

        function test_splash_hands_over_to_sign_in() {
            const view = makeView()
            tryCompare(view, "screenKey", "login")
            tryVerify(function() { return view.currentScreen && view.currentScreen.objectName === "loginScreen" })
            compare(view.currentScreen.authProvider, view.app.authProvider)
            compare(view.currentScreen.themeProvider, view.app.themeProvider)
            compare(view.currentScreen.languageProvider, view.app.languageProvider)
            // The card holds its sign-in buttons (not collapsed around an empty switcher).
            tryVerify(function() { return findChild(view.currentScreen, "signInCard").height > 200 })
        }

        // The splash restores the session from the store it was loaded with: its check starts
        // with the session store already in hand (a store given after the start is never asked).
        function test_splash_restores_the_session_it_was_given() {
            const app = TestHooks.makeKorvelApp()
            const spy = createTemporaryObject(storeSpy, top, { target: app.authProvider })
            const view = createTemporaryObject(viewComponent, top, { app: app })
            tryCompare(view, "screenKey", "login")
            verify(spy.count > 0, "the session store's restore ran")
        }
        function test_sign_in_controls_reach_the_stores() {
            const view = makeView()
            tryVerify(function() { return view.currentScreen && view.currentScreen.objectName === "loginScreen" })
            waitForRendering(view)
            view.currentScreen.chooseLanguage("en")
            compare(view.app.languageProvider.languageCode, "en")
            compare(L10n.language, "en")
            compare(LanguageProviderScope.locale, "en")
            compare(scopeReader.locale, "en")
            mouseClick(findChild(view.currentScreen, "themePill"))
            compare(view.app.themeProvider.theme, "sageLight")
            compare(Theme.name, "sageLight")
            compare(scopeReader.theme, "sageLight")
        }

        function test_home_shows_the_user_and_stays() {
            TestHooks.setReduceMotion(true)
            const view = makeView()
            tryCompare(view, "screenKey", "login")
            L10n.language = "en"
            TestHooks.setKorvelAppUser("Aziz")
            view.app.onAuthenticated()
            compare(view.screenKey, "home")
            tryVerify(function() { return view.currentScreen && view.currentScreen.objectName === "home" })
            const user = findChild(view.currentScreen, "signedInUser")
            compare(user.text, "Signed in as Aziz")
            verify(findChild(view.currentScreen, "signOutButton").enabled)
            // Under reduced motion the new screen is fully shown at once.
            compare(findChild(view, "screenLoader").opacity, 1)
            view.app.onUnauthenticated()
            compare(view.screenKey, "login")
        }
    }
}
