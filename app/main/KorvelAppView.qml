import QtQuick
import Korvel

// The root view's content: the current screen of `app`, loaded by its address, with the
// fade-through when the screen changes (none under reduced motion), and the in-app notification
// cards over it. Text below it is scaled by
// `app.textScale`; screens read it as `KorvelAppView.textScale` through their font sizes.
Item {
    id: view

    property KorvelApp app: null
    property string serverAddress: ""
    property var settingNotices: []
    readonly property string screenKey: app ? app.screenKey : ""
    readonly property real textScale: app ? app.textScale : 1.0
    readonly property Item currentScreen: screenLoader.item

    Component.onCompleted: AppNavigator.currentContext = view

    // The splash is created with its session store already set: it starts restoring the
    // session as it completes, so a store handed over afterwards would never be asked. The
    // other screens get theirs once loaded (their card switcher sizes itself on that change).
    function screenProperties(key) {
        if (key === "splash")
            return { authProvider: view.app.authProvider, textScale: view.textScale }
        return {}
    }
    function loadScreen() {
        if (!view.app) {
            screenLoader.source = ""
            return
        }
        // Read from the controller: the view's own bindings may not have caught up yet.
        const url = view.app.screenUrl
        if (screenLoader.source.toString() === url.toString() && screenLoader.status !== Loader.Null)
            return // already shown (the app arrived and the loader completed in one creation)
        screenLoader.setSource(url, screenProperties(view.app.screenKey))
    }
    onAppChanged: loadScreen()
    Connections {
        target: view.app
        function onScreenChanged() { view.loadScreen() }
    }

    Loader {
        id: screenLoader
        objectName: "screenLoader"
        anchors.fill: parent
        active: view.app !== null
        opacity: 0

        Component.onCompleted: view.loadScreen()
        onLoaded: {
            fadeIn.restart()
            const screen = item
            // Read from the controller: the view's own bindings may not have caught up yet.
            const key = view.app.screenKey
            if (key === "splash") {
                screen.authenticated.connect(view.app.onAuthenticated)
                screen.unauthenticated.connect(view.app.onUnauthenticated)
            } else if (key === "login") {
                screen.authProvider = view.app.authProvider
                screen.themeProvider = view.app.themeProvider
                screen.languageProvider = view.app.languageProvider
            } else if (key === "home") {
                screen.authProvider = view.app.authProvider
                screen.app = view.app
                screen.serverAddress = view.serverAddress
                screen.settingNotices = view.settingNotices
            }
        }

        NumberAnimation {
            id: fadeIn
            target: screenLoader
            property: "opacity"
            from: 0
            to: 1
            duration: Theme.motion.duration(250)
            easing.type: Easing.BezierSpline
            easing.bezierCurve: Theme.motion.enterCurve
        }
    }

    // The in-app notification cards, over every screen.
    InAppNotificationHost {
        anchors.fill: parent
    }
}
