import QtQuick
import Korvel

// The sign-in screen: a card on desktop-class windows, one column or two on mobile-class ones;
// the language menu and the theme pill at the top; the waiting state while the browser part of
// a sign-in runs; the status notice under the buttons. Everything shown follows the session
// store and reachability (LoginScreenController).
FocusScope {
    id: root

    property var authProvider: null
    property var themeProvider: null
    property var languageProvider: null
    readonly property alias controller: controller

    readonly property bool mobile: ScreenSize.isMobile(width, height)
    readonly property bool isShort: ScreenSize.isShortScreen(height)
    readonly property int layout: SignInRules.layoutFor(mobile, width, height)
    readonly property bool showsFooter: SignInRules.showsPoweredByFooter(height)
    // False shows everything at once (also under reduced motion).
    property bool animateEntrance: !Theme.motion.reduced
    readonly property bool reduced: !animateEntrance
    readonly property var languages: [
        { code: "uz", name: "O'zbekcha", english: "Uzbek", flag: "\u{1F1FA}\u{1F1FF}" },
        { code: "en", name: "English", english: "English (US)", flag: "\u{1F1FA}\u{1F1F8}" },
        { code: "ru", name: "Русский", english: "Russian", flag: "\u{1F1F7}\u{1F1FA}" }
    ]
    readonly property var currentLanguage: {
        for (let i = 0; i < languages.length; ++i)
            if (languages[i].code === L10n.language)
                return languages[i]
        return languages[0]
    }

    objectName: "loginScreen"
    focus: true

    function toggleTheme() {
        AppHaptics.selection()
        if (root.themeProvider)
            root.themeProvider.toggle(false)
    }
    function chooseLanguage(code) {
        if (root.languageProvider)
            root.languageProvider.chooseLanguage(code, false)
    }
    function cancelWaiting() {
        if (!controller.waiting)
            return false
        AppHaptics.selection()
        return controller.cancelWaiting()
    }
    function startDemra() { AppHaptics.selection(); controller.login() }
    function startGoogle() { AppHaptics.selection(); controller.loginWithGoogle() }

    Component.onCompleted: if (!mobile) forceActiveFocus()

    Keys.onPressed: function(event) {
        const mods = event.modifiers & (Qt.ControlModifier | Qt.MetaModifier | Qt.ShiftModifier | Qt.AltModifier)
        if (event.key === Qt.Key_L && (mods === (Qt.ControlModifier | Qt.ShiftModifier) || mods === (Qt.MetaModifier | Qt.ShiftModifier))) {
            event.accepted = true
            root.toggleTheme()
        } else if (event.key === Qt.Key_Escape) {
            event.accepted = root.cancelWaiting()
        } else if (event.key === Qt.Key_Back) {
            event.accepted = true
            root.backRequested()
        }
    }
    function backRequested() {
        if (controller.waiting)
            AppHaptics.selection()
        controller.backRequested(root)
    }
    // The mouse's back button is the desktop's back request.
    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: root.backRequested()
    }

    LoginScreenController {
        id: controller
        authProvider: root.authProvider
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.background
    }

    // Top controls: the language menu and the theme pill, aligned right.
    Flickable {
        id: topBar
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 12
        height: 36
        contentWidth: Math.max(width, controls.width)
        contentX: Math.max(0, contentWidth - width)
        flickableDirection: Flickable.HorizontalFlick
        interactive: controls.width > width
        clip: true

        Row {
            id: controls
            anchors.right: parent.right
            spacing: 8

            AppPopupMenuButton {
                id: languageMenu
                objectName: "languageMenu"
                tooltip: L10n.t.languageMenuTooltip
                offset: Qt.point(0, 42)
                itemBuilder: function() {
                    return root.languages.map(function(l) {
                        return { kind: "item", value: l.code, label: l.flag + "  " + l.name, selected: l.code === root.currentLanguage.code }
                    })
                }
                onSelected: function(value) { root.chooseLanguage(value) }

                SignInControlPill {
                    objectName: "languagePill"
                    pressScale: 0.94
                    Row {
                        spacing: 6
                        Text {
                            text: root.currentLanguage.flag
                            textFormat: Text.PlainText
                            font: KitFonts.interface(14, Font.Normal)
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            objectName: "languageName"
                            text: root.currentLanguage.name
                            textFormat: Text.PlainText
                            font: KitFonts.interface(13, Font.DemiBold)
                            color: Theme.colors.textPrimary
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        AppIcon {
                            icon: AppIcons.fromCodePoint(0xE136)
                            size: 12
                            color: Theme.colors.textSecondary
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }

            SignInControlPill {
                objectName: "themePill"
                pillWidth: 36
                pressScale: 0.9
                tooltip: (Theme.isLight ? L10n.t.darkMode : L10n.t.lightMode) + " (Ctrl+Shift+L)"
                action: root.toggleTheme
                AppIcon {
                    objectName: "themePillIcon"
                    icon: AppIcons.fromCodePoint(Theme.isLight ? 0xE330 : 0xE472)
                    size: 17
                    color: Theme.colors.textPrimary
                }
            }
        }
    }

    Item {
        id: contentArea
        objectName: "loginContentArea"
        anchors.top: topBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: root.showsFooter ? footer.top : parent.bottom
        anchors.leftMargin: root.mobile ? SignInRules.sideMargin(root.width) : 24
        anchors.rightMargin: anchors.leftMargin

        Flickable {
            anchors.fill: parent
            contentWidth: width
            contentHeight: Math.max(height, entrance.height + 24)
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height
            clip: true

            Item {
                id: entrance
                objectName: "loginEntrance"
                width: parent.width
                height: layoutLoader.height
                anchors.centerIn: parent
                property real progress: root.reduced ? 1 : 0
                opacity: progress
                scale: 0.985 + 0.015 * progress
                transform: Translate { y: (1 - entrance.progress) * 0.015 * entrance.height }
                Component.onCompleted: if (!root.reduced) entranceAnimation.start()
                NumberAnimation {
                    id: entranceAnimation
                    target: entrance; property: "progress"; from: 0; to: 1; duration: Theme.motion.duration(250)
                    easing.type: Easing.BezierSpline; easing.bezierCurve: [0.22, 1.0, 0.36, 1.0, 1, 1]
                }

                Loader {
                    id: layoutLoader
                    objectName: "layoutLoader"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Math.min(parent.width, root.layout === SignInRules.Card ? 404 : root.layout === SignInRules.Column ? 380 : 700)
                    sourceComponent: root.layout === SignInRules.Card ? cardLayout
                                   : root.layout === SignInRules.Column ? columnLayout : twoColumnLayout
                }
            }
        }
    }

    PoweredByDemraFooter {
        id: footer
        visible: root.showsFooter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 18
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, root.width - 32)
    }

    // Desktop: a card holding the sign-in view or the waiting state, the legal line below it.
    Component {
        id: cardLayout
        Column {
            objectName: "cardLayout"
            spacing: 16
            Rectangle {
                objectName: "signInCard"
                width: parent.width
                height: cardSwitch.height + (root.isShort ? 40 : 64)
                radius: 20
                color: Theme.colors.card
                Behavior on height { NumberAnimation { duration: Theme.motion.duration(250); easing.type: Easing.BezierSpline; easing.bezierCurve: [0.22, 1.0, 0.36, 1.0, 1, 1] } }
                clip: true
                AppAnimatedSwitcher {
                    id: cardSwitch
                    anchors.top: parent.top
                    anchors.topMargin: root.isShort ? 20 : 32
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: parent.width - (root.isShort ? 40 : 64)
                    height: implicitHeight
                    key: controller.waiting ? "waiting" : "desktop_signin"
                    duration: Theme.motion.duration(250)
                    sourceComponent: controller.waiting ? waitingState : signInCore
                }
            }
            LegalAgreementFooter {
                width: Math.min(parent.width, 340)
                anchors.horizontalCenter: parent.horizontalCenter
            }
        }
    }

    // Mobile: one column on the page background.
    Component {
        id: columnLayout
        AppAnimatedSwitcher {
            objectName: "columnLayout"
            height: implicitHeight
            key: controller.waiting ? "waiting" : "mobile_signin"
            duration: Theme.motion.duration(250)
            alignment: Qt.AlignCenter
            sourceComponent: controller.waiting ? waitingState : mobileSignIn
        }
    }
    Component {
        id: mobileSignIn
        Column {
            width: layoutLoader.width
            spacing: 18
            Loader { width: parent.width; sourceComponent: signInCore }
            LegalAgreementFooter {
                width: Math.min(parent.width, 320)
                anchors.horizontalCenter: parent.horizontalCenter
            }
        }
    }

    // Short mobile windows with room: the brand on the left, the actions on the right.
    Component {
        id: twoColumnLayout
        Row {
            objectName: "twoColumnLayout"
            readonly property real unit: width / 11
            height: Math.max(brandColumn.height, actions.height)
            Loader {
                id: brandColumn
                property bool small: true
                width: parent.unit * 5
                anchors.verticalCenter: parent.verticalCenter
                sourceComponent: brandIdentity
            }
            AppAnimatedSwitcher {
                id: actions
                width: Math.min(parent.unit * 6, 350)
                height: implicitHeight
                anchors.verticalCenter: parent.verticalCenter
                key: controller.waiting ? "waiting" : "mobile_landscape_signin"
                duration: Theme.motion.duration(250)
                alignment: Qt.AlignCenter
                sourceComponent: controller.waiting ? waitingState : landscapeActions
            }
        }
    }
    Component {
        id: landscapeActions
        Column {
            width: Math.min(layoutLoader.width * 6 / 11, 350)
            spacing: 14
            Loader { width: parent.width; sourceComponent: actionPromptDivider }
            Loader { property real buttonHeight: 46; width: parent.width; sourceComponent: providerButtons }
            LegalAgreementFooter { width: parent.width }
        }
    }

    // Brand, prompt, buttons and notice.
    Component {
        id: signInCore
        Column {
            objectName: "signInCore"
            width: layoutLoader.width - (root.layout === SignInRules.Card ? (root.isShort ? 40 : 64) : 0)
            spacing: root.isShort ? 14 : 20
            Loader { property bool small: root.isShort; width: parent.width; sourceComponent: brandIdentity }
            Loader { width: parent.width; sourceComponent: actionPromptDivider }
            Loader { property real buttonHeight: root.isShort ? 46 : 50; width: parent.width; sourceComponent: providerButtons }
        }
    }

    Component {
        id: brandIdentity
    Column {
        readonly property bool small: parent ? parent.small : false
        spacing: 6
        TintedMark {
            objectName: "loginLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            width: parent.small ? 44 : 60
            height: width
            source: "qrc:/korvel/logo.svg"
            color: Theme.colors.primary
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Korvel"
            textFormat: Text.PlainText
            font: KitFonts.interface(parent.small ? 22 : 26, Font.Bold)
            color: Theme.colors.textPrimary
        }
        Text {
            objectName: "loginTagline"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: L10n.t.tagline
            textFormat: Text.PlainText
            font: KitFonts.interface(14, Font.Normal)
            color: Theme.colors.textSecondary
        }
    }
    }

    Component {
        id: actionPromptDivider
    Row {
        id: divider
        readonly property real labelWidth: Math.min(SignInRules.dividerLabelWidth(width), prompt.implicitWidth)
        readonly property real lineWidth: Math.max(0, (width - labelWidth - 24) / 2)
        spacing: 12
        height: prompt.height
        Rectangle { width: divider.lineWidth; height: 1; color: Theme.colors.border; anchors.verticalCenter: parent.verticalCenter }
        Text {
            id: prompt
            objectName: "authPrompt"
            width: divider.labelWidth
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            text: L10n.t.authContinuePrompt
            textFormat: Text.PlainText
            font: KitFonts.interface(12.5, Font.Medium)
            color: Theme.colors.textSecondary
        }
        Rectangle { width: divider.lineWidth; height: 1; color: Theme.colors.border; anchors.verticalCenter: parent.verticalCenter }
    }
    }

    Component {
        id: providerButtons
    Column {
        readonly property real buttonHeight: parent ? parent.buttonHeight : 50
        readonly property bool blocked: controller.busy || controller.unreachable
        readonly property bool onPage: root.layout !== SignInRules.Card
        spacing: 10
        SignInProviderButton {
            objectName: "demraButton"
            width: parent.width
            buttonHeight: parent.buttonHeight
            label: L10n.t.continueWithDemra
            markSource: "qrc:/korvel/icons/demra.svg"
            markColor: Theme.colors.textPrimary
            onPage: parent.onPage
            loading: controller.busy && controller.providerInProgress === "demra"
            action: parent.blocked ? null : root.startDemra
        }
        SignInProviderButton {
            objectName: "googleButton"
            width: parent.width
            buttonHeight: parent.buttonHeight
            label: L10n.t.continueWithGoogle
            markSource: "qrc:/korvel/icons/google.svg"
            onPage: parent.onPage
            loading: controller.busy && controller.providerInProgress === "google"
            action: parent.blocked ? null : root.startGoogle
        }
        AppAnimatedSwitcher {
            width: parent.width
            height: implicitHeight
            key: controller.noticeIdentity
            duration: Theme.motion.duration(150)
            fit: AppSpatialTransition.Expand
            sourceComponent: controller.noticeIdentity === "status_none" ? noNotice : statusNotice
        }
    }
    }

    Component {
        id: noNotice
        Item { objectName: "statusNone"; width: 1; height: 0 }
    }
    Component {
        id: statusNotice
        Item {
            implicitWidth: 300
            implicitHeight: box.height + 4
            Rectangle {
                id: box
                objectName: "statusNotice"
                y: 4
                width: parent.width
                height: noticeRow.height + 20
                radius: 12
                color: Theme.colors.tintedSurface(Theme.colors.error, Theme.colors.card)
                Row {
                    id: noticeRow
                    x: 12
                    y: 10
                    spacing: 10
                    AppIcon {
                        icon: AppIcons.fromCodePoint(controller.unreachable ? (controller.serverDown ? 0xE1BA : 0xE4BA) : 0xE4E2)
                        size: 18
                        color: Theme.colors.onTintedSurface(Theme.colors.error, Theme.colors.card)
                    }
                    Text {
                        objectName: "statusNoticeText"
                        width: box.width - 52
                        wrapMode: Text.Wrap
                        text: controller.unreachable
                              ? (controller.serverDown ? L10n.t.connectionUnavailableDetails : L10n.t.offlineActionUnavailable)
                              : controller.error
                        textFormat: Text.PlainText
                        font: KitFonts.interface(13, Font.Medium)
                        color: Theme.colors.onTintedSurface(Theme.colors.error, Theme.colors.card)
                    }
                }
            }
        }
    }

    // The browser part runs: the provider's badge, the instructions and Cancel.
    Component {
        id: waitingState
        Column {
            objectName: "waitingState"
            readonly property bool google: controller.waitingProvider === "google"
            readonly property color accent: google ? "#4285F4" : Theme.colors.primary
            width: root.layout === SignInRules.Card ? layoutLoader.width - (root.isShort ? 40 : 64)
                 : root.layout === SignInRules.TwoColumns ? Math.min(layoutLoader.width * 6 / 11, 350) : layoutLoader.width
            spacing: 14
            Rectangle {
                id: badge
                objectName: "providerBadge"
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.isShort || root.layout === SignInRules.TwoColumns ? 64 : 80
                height: width
                radius: width / 2
                color: Theme.colors.tintedSurface(parent.accent, Theme.colors.card)
                property real progress: root.reduced ? 1 : 0
                opacity: progress
                scale: 0.88 + 0.12 * progress
                Component.onCompleted: if (!root.reduced) badgeEntrance.start()
                NumberAnimation {
                    id: badgeEntrance
                    target: badge; property: "progress"; from: 0; to: 1; duration: Theme.motion.duration(250)
                    easing.type: Easing.BezierSpline; easing.bezierCurve: [0.22, 1.0, 0.36, 1.0, 1, 1]
                }
                AppLoader {
                    anchors.centerIn: parent
                    size: parent.width - 12
                    color: badge.parent.accent
                }
                TintedMark {
                    anchors.centerIn: parent
                    width: parent.width * 0.36
                    height: width
                    source: badge.parent.google ? "qrc:/korvel/icons/google.svg" : "qrc:/korvel/icons/demra.svg"
                    color: badge.parent.google ? "transparent" : Theme.colors.textPrimary
                }
            }
            Text {
                objectName: "waitingTitle"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: L10n.t.waitingForProvider(parent.google ? "Google" : "Demra")
                textFormat: Text.PlainText
                font: KitFonts.interface(18, Font.DemiBold)
                color: Theme.colors.textPrimary
            }
            Text {
                objectName: "waitingInstruction"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: L10n.t.completeSignInInstruction
                textFormat: Text.PlainText
                font: KitFonts.interface(13.5, Font.Normal)
                color: Theme.colors.textSecondary
            }
            AppModalButton {
                objectName: "cancelSignIn"
                width: parent.width
                minHeight: 46
                text: L10n.t.cancel
                onClicked: root.cancelWaiting()
            }
        }
    }
}
