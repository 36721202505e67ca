import QtQuick
import QtQuick.Controls
import Korvel

// The main window after sign-in: an account strip above the interim navigation and the channel
// pane, until the desktop shell replaces them. The store readouts and kit strip sit behind
// "Readouts".
Rectangle {
    id: home

    property AuthProvider authProvider: null
    property KorvelApp app: null
    property string serverAddress: ""
    property var settingNotices: []
    readonly property var user: authProvider ? authProvider.currentUser : undefined
    readonly property real textScale: app ? app.textScale : 1.0

    objectName: "home"
    // The window's keys reach the shortcuts without a click first.
    focus: true
    color: Theme.colors.background

    // The signed-in session's state and stores: started when built, torn down when destroyed.
    MainWindowController { id: mainWindow; objectName: "mainWindowController"; authProvider: home.authProvider }

    // Files dragged onto the window land here until the channel views take them.
    AppFileDropZone {
        id: homeDropZone
        objectName: "homeDropZone"
        anchors.fill: parent
        property var lastDrop: []
        onFilesDropped: function(files) { lastDrop = files }
    }

    // Who is signed in, where, and the way out; one line above the navigation.
    Rectangle {
        id: accountStrip
        objectName: "accountStrip"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: accountColumn.height + 12
        color: Theme.colors.surface
        z: 1

        Column {
            id: accountColumn
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 6; leftMargin: 16; rightMargin: 16 }
            spacing: 2

            Item {
                width: parent.width
                height: Math.max(accountRow.height, signOutButton.height)
                Row {
                    id: accountRow
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 12
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "Korvel"
                        textFormat: Text.PlainText
                        color: Theme.colors.textPrimary
                        font.family: Theme.font.family
                        font.pixelSize: 18 * home.textScale
                        font.weight: Font.DemiBold
                    }
                    Text {
                        objectName: "signedInUser"
                        anchors.verticalCenter: parent.verticalCenter
                        text: home.user ? L10n.t.homeSignedInAs + " " + (home.user.displayName || home.user.username) : ""
                        textFormat: Text.PlainText
                        color: Theme.colors.textSecondary
                        font.family: Theme.font.family
                        font.pixelSize: 14 * home.textScale
                    }
                    Text {
                        objectName: "serverAddress"
                        anchors.verticalCenter: parent.verticalCenter
                        text: home.serverAddress
                        textFormat: Text.PlainText
                        color: Theme.colors.textMuted
                        font.family: Theme.font.family
                        font.pixelSize: 12 * home.textScale
                    }
                }
                // At the strip's right end, where it stays whatever the name's length.
                AppModalButton {
                    id: signOutButton
                    objectName: "signOutButton"
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.t.homeSignOut
                    enabled: home.authProvider !== null
                    onClicked: home.authProvider.startLogout()
                }
            }
            Repeater {
                model: home.settingNotices
                Text {
                    objectName: "settingNotice"
                    width: accountColumn.width
                    text: modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: Theme.colors.warningText
                    font.family: Theme.font.family
                    font.pixelSize: 12 * home.textScale
                }
            }
            Text {
                objectName: "homeDroppedFiles"
                visible: homeDropZone.lastDrop.length > 0
                width: accountColumn.width
                text: homeDropZone.lastDrop.join(", ")
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                color: Theme.colors.textMuted
                font.family: Theme.font.family
                font.pixelSize: 12 * home.textScale
            }
        }
        Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: Theme.colors.border }
    }

    // Wide windows get the desktop layout; phones keep the interim column until their own
    // layout lands.
    ResponsiveBuilder {
        id: shellBuilder
        objectName: "shellBuilder"
        anchors { left: parent.left; right: parent.right; top: accountStrip.bottom; bottom: parent.bottom }
        builder: function(size) { return size === ScreenSize.Mobile ? interimComponent : desktopComponent }
    }
    Component {
        id: interimComponent
        MainWindowInterimLayout {
            objectName: "mainWindowInterimLayout"
            controller: mainWindow
            textScale: home.textScale
            readoutsComponent: readoutsComponent
        }
    }
    Component {
        id: desktopComponent
        DesktopLayout {
            controller: mainWindow
            textScale: home.textScale
            readoutsComponent: readoutsComponent
        }
    }
    // The store readouts and the kit strip, until the real views replace them.
    Component {
        id: readoutsComponent
        Column {
            spacing: 8
            width: parent ? parent.width : 480
            ChannelStoreReadout {
                objectName: "channelStoreReadout"
                width: Math.min(parent.width - 16, 560)
                anchors.horizontalCenter: parent.horizontalCenter
            }
            ChatListReadout {
                objectName: "chatListReadout"
                width: Math.min(parent.width - 16, 560)
                anchors.horizontalCenter: parent.horizontalCenter
            }
            AcademyFriendsReadout {
                objectName: "academyFriendsReadout"
                width: Math.min(parent.width - 16, 560)
                anchors.horizontalCenter: parent.horizontalCenter
            }
            DmReadout {
                objectName: "dmReadout"
                width: Math.min(parent.width - 16, 560)
                anchors.horizontalCenter: parent.horizontalCenter
            }
            MembersReadout {
                objectName: "membersReadout"
                width: Math.min(parent.width - 16, 560)
                anchors.horizontalCenter: parent.horizontalCenter
            }
            MarkdownSampleReadout {
                objectName: "markdownSampleReadout"
                width: Math.min(parent.width - 16, 560)
                anchors.horizontalCenter: parent.horizontalCenter
            }
            PickerSampleReadout {
                objectName: "pickerSampleReadout"
                width: Math.min(parent.width - 16, 560)
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Item { width: 1; height: 24 }
            KitShowcase {
                width: Math.min(parent.width - 16, 560)
                anchors.horizontalCenter: parent.horizontalCenter
            }
        }
    }

    // The open conversation, over the interim navigation until the layout hosts direct messages.
    DmThreadPane {
        id: dmThread
        objectName: "homeDmThread"
        anchors { left: parent.left; right: parent.right; top: accountStrip.bottom; bottom: parent.bottom }
        visible: shellBuilder.screenSize === ScreenSize.Mobile && mainWindow.isDmMode && partnerId !== ""
        controller: mainWindow
        backAction: function() { mainWindow.selectDm("-1") }
    }

    // The restriction notice over the layout, 12 in from the sides.
    RestrictionBanner {
        anchors { left: parent.left; right: parent.right; top: accountStrip.bottom; leftMargin: 12; rightMargin: 12; topMargin: 4 }
        controller: mainWindow
        z: 2
    }

    // The settings the shortcuts reach; their toasts show over this window.
    ShellQuickSettings { id: quickSettings; authProvider: home.authProvider }

    // A back request (Escape, the mouse's back button, the system's back key) never closes the
    // window; until the phone layout brings the full back order, it steps back in the profile hub.
    function backRequested(isEscape) {
        if (typeof mainWindow.handleBackNavigation === "function")
            mainWindow.handleBackNavigation(isEscape)
        else if (mainWindow.isProfileOpen)
            mainWindow.handleProfileBack()
    }
    // Exact modifiers only: Ctrl+Shift+K is not Ctrl+K. Meta is the Super key on Linux.
    Shortcut { sequences: ["Ctrl+K", "Meta+K"]; onActivated: mainWindow.toggleShortcutSearch() }
    Shortcut { sequences: ["Ctrl+Shift+M", "Meta+Shift+M"]; onActivated: mainWindow.toggleCallAudio(false) }
    Shortcut { sequences: ["Ctrl+Shift+D", "Meta+Shift+D"]; onActivated: mainWindow.toggleCallAudio(true) }
    Shortcut { sequences: ["Ctrl+\\", "Meta+\\"]; onActivated: mainWindow.toggleChannelSidebar() }
    Shortcut { sequences: ["Ctrl+Shift+L", "Meta+Shift+L"]; onActivated: quickSettings.toggleQuickTheme() }
    Shortcut { sequences: ["Ctrl+=", "Meta+="]; onActivated: quickSettings.stepTextScale(1) }
    Shortcut { sequences: ["Ctrl+-", "Meta+-"]; onActivated: quickSettings.stepTextScale(-1) }
    Shortcut { sequences: ["Ctrl+0", "Meta+0"]; onActivated: quickSettings.resetTextScale() }
    // Keys no view took: Escape, the system back key and the keypad's plus and minus with Ctrl.
    Keys.onPressed: event => {
        const mods = event.modifiers & ~Qt.KeypadModifier
        const keypad = (event.modifiers & Qt.KeypadModifier) !== 0
        if (event.key === Qt.Key_Escape && mods === Qt.NoModifier) {
            home.backRequested(true)
        } else if (event.key === Qt.Key_Back) {
            home.backRequested(false)
        } else if (keypad && mods === Qt.ControlModifier && (event.key === Qt.Key_Plus || event.key === Qt.Key_Minus)) {
            quickSettings.stepTextScale(event.key === Qt.Key_Plus ? 1 : -1)
        } else {
            return
        }
        event.accepted = true
    }
    TapHandler {
        objectName: "homeBackButtonHandler"
        acceptedButtons: Qt.BackButton
        onTapped: home.backRequested(false)
    }

    ConnectivityHost {
        anchors.fill: parent
        authProvider: home.authProvider
        chipEnabled: home.app ? home.app.connectivityChipEnabled : true
    }
}
