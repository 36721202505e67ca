import QtQuick
import Korvel

// A plain readout of the member and presence stores for the placeholder home: the selected
// academy's members, each with the status presence gives them, live as the socket reports.
Column {
    id: root
    spacing: 6
    readonly property var people: PeopleSession
    readonly property var memberStore: people.members
    readonly property var presence: people.presence
    readonly property var channels: ChannelMessageSession.channels
    readonly property string academyId: channels ? channels.selectedAcademyId : ""
    readonly property var memberList: memberStore && academyId.length > 0 ? memberStore.membersOf(academyId) : null
    readonly property int presenceRevision: presence ? presence.revision : 0

    function load() {
        if (memberStore && academyId.length > 0)
            memberStore.fetch(academyId)
    }
    onAcademyIdChanged: load()
    onMemberStoreChanged: load()
    Component.onCompleted: load()

    Text {
        objectName: "membersHeader"
        textFormat: Text.PlainText
        color: Theme.colors.textSecondary
        text: !root.memberStore ? "Members: not signed in"
              : root.memberList ? "Members (" + memberRows.count + ")"
              : "Members: no academy selected"
    }
    ListView {
        id: memberRows
        width: root.width
        height: Math.min(contentHeight, 200)
        clip: true
        model: root.memberList
        delegate: Text {
            required property string userId
            required property string name
            required property string userStatus
            readonly property string shownStatus: {
                root.presenceRevision // re-read on every presence change
                return root.presence ? root.presence.statusOf(userId, userStatus) : userStatus
            }
            width: ListView.view.width
            elide: Text.ElideRight
            textFormat: Text.PlainText
            color: shownStatus === "offline" || shownStatus === "invisible" ? Theme.colors.textSecondary
                                                                            : Theme.colors.textPrimary
            text: name + " \u2014 " + shownStatus
        }
    }
}
