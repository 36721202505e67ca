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

    MainWindowInterimLayout {
        id: interimLayout
        objectName: "mainWindowInterimLayout"
        anchors { left: parent.left; right: parent.right; top: accountStrip.bottom; bottom: parent.bottom }
        controller: mainWindow
        textScale: home.textScale
        // The store readouts and the kit strip, until the real views replace them.
        readoutsComponent: Component {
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
    }

    // The open conversation, over the interim navigation until the layout hosts direct messages.
    DmThreadPane {
        id: dmThread
        objectName: "homeDmThread"
        anchors { left: parent.left; right: parent.right; top: accountStrip.bottom; bottom: parent.bottom }
        visible: mainWindow.isDmMode && partnerId !== ""
        controller: mainWindow
        backAction: function() { mainWindow.selectDm("-1") }
    }

    ConnectivityHost {
        anchors.fill: parent
        authProvider: home.authProvider
        chipEnabled: home.app ? home.app.connectivityChipEnabled : true
    }
}
