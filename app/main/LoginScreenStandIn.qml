import QtQuick
import Korvel

// Stands in for the sign-in screen until it lands: the Demra sign-in, the language and the
// theme toggle, through the stores' own operations.
Rectangle {
    id: login

    property AuthProvider authProvider: null
    property ThemeProvider themeProvider: null
    property LanguageProvider languageProvider: null

    objectName: "loginStandIn"
    color: Theme.colors.background

    Column {
        anchors.centerIn: parent
        spacing: 12

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Korvel"
            textFormat: Text.PlainText
            color: Theme.colors.textPrimary
            font.family: Theme.font.family
            font.pixelSize: 32
        }
        AppModalButton {
            objectName: "signInButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Demra"
            enabled: login.authProvider !== null && login.authProvider.state === AuthProvider.idle
            onClicked: login.authProvider.startLogin()
        }
        Text {
            objectName: "signInError"
            anchors.horizontalCenter: parent.horizontalCenter
            text: login.authProvider ? login.authProvider.error : ""
            textFormat: Text.PlainText
            color: Theme.colors.textMuted
            font.family: Theme.font.family
            font.pixelSize: 13
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 8
            Repeater {
                model: ["uz", "en", "ru"]
                AppModalButton {
                    objectName: "language_" + modelData
                    text: modelData
                    onClicked: login.languageProvider.chooseLanguage(modelData, false)
                }
            }
            AppModalButton {
                objectName: "themeToggle"
                text: login.themeProvider && login.themeProvider.isDark ? "☀" : "☾"
                onClicked: login.themeProvider.toggle(false)
            }
        }
    }
}
