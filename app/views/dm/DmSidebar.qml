import QtQuick
import Korvel

// Stands in for the conversation list until its own work lands: the official notices and
// friends entries, the conversations of `dmProvider` and the user panel at its foot. Every
// choice goes back through the signals; `inputs` records what the host gave it.
Rectangle {
    id: sidebar

    property var dmProvider: null
    property var authProvider: null
    property string selectedDmId: ""
    readonly property var inputs: ({ selectedDmId: sidebar.selectedDmId, hasConversations: sidebar.dmProvider !== null })

    signal conversationSelected(string id)
    signal friendsRequested(int tab)
    signal inviteRequested()
    signal settingsRequested()
    signal statusChosen(string status)
    signal profileRequested()

    objectName: "dmSidebar"
    color: Theme.colors.sidebarBg

    component Entry: Rectangle {
        id: entry
        property string label: ""
        property int glyph: 0xE17C
        property bool selected: false
        property int badge: 0
        signal activated()
        width: ListView.view ? ListView.view.width : parent.width
        height: 40
        radius: 8
        color: selected ? Theme.colors.navItemActiveBg : hover.hovered ? Theme.colors.rowHoverBg : "transparent"
        Accessible.role: Accessible.Button
        Accessible.name: label
        HoverHandler { id: hover }
        TapHandler { onTapped: entry.activated() }
        AppIcon {
            id: icon
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            icon: AppIcons.fromCodePoint(entry.glyph)
            size: 18
            color: entry.selected ? Theme.colors.navItemActiveText : Theme.colors.iconMuted
        }
        Text {
            anchors { left: icon.right; leftMargin: 10; right: badgeText.left; rightMargin: 6; verticalCenter: parent.verticalCenter }
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: entry.label
            color: entry.selected ? Theme.colors.navItemActiveText : Theme.colors.navItemText
            font: KitFont.of(14, entry.selected ? 600 : 500)
        }
        Text {
            id: badgeText
            anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
            visible: entry.badge > 0
            text: AcademyRailRules.countBadgeText(entry.badge)
            color: Theme.colors.textSecondary
            font: KitFont.of(12, 700)
        }
    }

    Column {
        id: fixedEntries
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 8 }
        spacing: 2
        Entry {
            objectName: "dmSidebarFriends"
            width: parent.width
            glyph: 0xE4D6
            label: L10n.t.friends
            selected: sidebar.selectedDmId === "-1"
            onActivated: sidebar.friendsRequested(0)
        }
        Entry {
            objectName: "dmSidebarNotices"
            width: parent.width
            glyph: 0xE0CE
            label: L10n.t.officialNotices
            selected: sidebar.selectedDmId === "0"
            onActivated: sidebar.conversationSelected("0")
        }
    }

    ListView {
        id: list
        objectName: "dmSidebarConversations"
        anchors { left: parent.left; right: parent.right; top: fixedEntries.bottom; bottom: userPanel.top; margins: 8 }
        clip: true
        spacing: 2
        model: sidebar.dmProvider ? sidebar.dmProvider.conversations : null
        delegate: Entry {
            required property string partnerId
            required property string name
            required property string username
            required property int unreadCount
            objectName: "dmSidebarRow_" + partnerId
            label: name !== "" ? name : username
            glyph: 0xE4C2
            badge: unreadCount
            selected: sidebar.selectedDmId === partnerId
            onActivated: sidebar.conversationSelected(partnerId)
        }
    }

    UserPanel {
        id: userPanel
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        visible: user !== null && user !== undefined
        height: visible ? implicitHeight : 0
        user: sidebar.authProvider ? sidebar.authProvider.currentUser : null
        authProvider: sidebar.authProvider
        onStatusChosen: status => sidebar.statusChosen(status)
        onSettingsRequested: sidebar.settingsRequested()
        onProfileRequested: sidebar.profileRequested()
    }
}
