import QtQuick
import Korvel

// Stands in for the splash screen until it lands: resumes the stored session through the root
// view and reports the outcome with the splash screen's two signals.
Rectangle {
    id: splash

    property AuthProvider authProvider: null
    signal authenticated()
    signal unauthenticated()

    objectName: "splashStandIn"
    color: Theme.colors.background

    Text {
        anchors.centerIn: parent
        text: "Korvel"
        textFormat: Text.PlainText
        color: Theme.colors.textPrimary
        font.family: Theme.font.family
        font.pixelSize: 40
        font.weight: Font.DemiBold
    }

    Connections {
        target: splash.parent && splash.parent.parent ? splash.parent.parent.app : null
        ignoreUnknownSignals: true
        function onSessionChecked(signedIn) {
            if (signedIn)
                splash.authenticated()
            else
                splash.unauthenticated()
        }
    }

    Component.onCompleted: Qt.callLater(function() {
        const view = splash.parent ? splash.parent.parent : null
        if (view && view.app)
            view.app.checkStoredSession()
    })
}
