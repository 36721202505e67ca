import QtQuick
import QtQuick.Controls
import Korvel

// The placeholder main window after sign-in: who is signed in, a sign-out button, and the strip
// of kit controls, until the real main window replaces it.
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

    // The readouts outgrow a short window: the page scrolls.
    Flickable {
        id: homeScroll
        objectName: "homeScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: homeColumn.height + 64
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        // From the top, so the account lines and sign-out keep their place as readouts come and go.
        Column {
            id: homeColumn
            anchors.top: parent.top
            anchors.topMargin: 32
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(home.width - 48, 720)
            spacing: 8

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Korvel"
                textFormat: Text.PlainText
                color: Theme.colors.textPrimary
                font.family: Theme.font.family
                font.pixelSize: 40 * home.textScale
                font.weight: Font.DemiBold
            }
            Text {
                objectName: "signedInUser"
                anchors.horizontalCenter: parent.horizontalCenter
                text: home.user ? L10n.t.homeSignedInAs + " " + (home.user.displayName || home.user.username) : ""
                textFormat: Text.PlainText
                color: Theme.colors.textSecondary
                font.family: Theme.font.family
                font.pixelSize: 16 * home.textScale
            }
            Text {
                objectName: "serverAddress"
                anchors.horizontalCenter: parent.horizontalCenter
                text: home.serverAddress
                textFormat: Text.PlainText
                color: Theme.colors.textMuted
                font.family: Theme.font.family
                font.pixelSize: 14 * home.textScale
            }
            AppModalButton {
                objectName: "signOutButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: L10n.t.homeSignOut
                enabled: home.authProvider !== null
                onClicked: home.authProvider.startLogout()
            }
            Repeater {
                model: home.settingNotices
                Text {
                    objectName: "settingNotice"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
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
                objectName: "lastNotificationRoute"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: text !== ""
                text: NotificationPayloadRouterStandIn.lastRoute
                textFormat: Text.PlainText
                color: Theme.colors.textMuted
                font.family: Theme.font.family
                font.pixelSize: 12 * home.textScale
            }
            // The main window's link handlers, until it exists: links show here as they arrive.
            MainWindowLinkHandlersStandIn { id: linkHandlers }
            Text {
                objectName: "lastLink"
                visible: linkHandlers.lastLink !== ""
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: L10n.t.homeLastLink(linkHandlers.lastLink)
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                color: Theme.colors.textSecondary
                font.family: Theme.font.family
                font.pixelSize: 13 * home.textScale
            }
            Text {
                objectName: "homeDroppedFiles"
                visible: homeDropZone.lastDrop.length > 0
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: homeDropZone.lastDrop.join(", ")
                textFormat: Text.PlainText
                elide: Text.ElideMiddle
                color: Theme.colors.textMuted
                font.family: Theme.font.family
                font.pixelSize: 12 * home.textScale
            }
            ChannelStoreReadout {
                objectName: "channelStoreReadout"
                width: Math.min(parent.width, 480)
                anchors.horizontalCenter: parent.horizontalCenter
            }
            ChatListReadout {
                objectName: "chatListReadout"
                width: Math.min(parent.width, 480)
                anchors.horizontalCenter: parent.horizontalCenter
            }
            AcademyFriendsReadout {
                objectName: "academyFriendsReadout"
                width: Math.min(parent.width, 480)
                anchors.horizontalCenter: parent.horizontalCenter
            }
            DmReadout {
                objectName: "dmReadout"
                width: Math.min(parent.width, 480)
                anchors.horizontalCenter: parent.horizontalCenter
            }
            MembersReadout {
                objectName: "membersReadout"
                width: Math.min(parent.width, 480)
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Item { width: 1; height: 24 }
            KitShowcase {
                width: Math.min(parent.width, 480)
                anchors.horizontalCenter: parent.horizontalCenter
            }
        }
    }

    ConnectivityHost {
        anchors.fill: parent
        authProvider: home.authProvider
        chipEnabled: home.app ? home.app.connectivityChipEnabled : true
    }
}
