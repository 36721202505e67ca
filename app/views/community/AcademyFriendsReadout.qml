import QtQuick
import Korvel

// A plain readout of the academy and friends stores for the placeholder home: the joined
// academies with the open one marked (click one to open it), friends with their presence, and
// friend requests received, each with an Accept button.
Column {
    id: root
    spacing: 6
    readonly property var session: PeopleSession
    readonly property var academyStore: session.academies
    readonly property var friendStore: session.friends

    Text {
        objectName: "academiesTitle"
        textFormat: Text.PlainText
        color: Theme.colors.textSecondary
        text: root.academyStore ? L10n.t.readoutAcademiesTitle(academyList.count) : L10n.t.readoutAcademiesSignedOut
    }
    ListView {
        id: academyList
        objectName: "academyList"
        width: root.width
        height: Math.min(contentHeight, 160)
        clip: true
        model: root.academyStore ? root.academyStore.academies : null
        delegate: Text {
            required property string academyId
            required property string name
            required property bool isSelected
            width: ListView.view.width
            elide: Text.ElideRight
            textFormat: Text.PlainText
            color: isSelected ? Theme.colors.accent : Theme.colors.textPrimary
            text: name + (isSelected ? " " + L10n.t.readoutSelectedMarker : "")
            MouseArea {
                anchors.fill: parent
                onClicked: root.academyStore.selectAcademyById(parent.academyId)
            }
        }
    }
    Text {
        objectName: "friendsTitle"
        visible: root.friendStore !== null
        textFormat: Text.PlainText
        color: Theme.colors.textSecondary
        text: L10n.t.readoutFriendsTitle(friendList.count)
    }
    ListView {
        id: friendList
        objectName: "friendList"
        width: root.width
        height: Math.min(contentHeight, 160)
        clip: true
        model: root.friendStore ? root.friendStore.friendsModel : null
        delegate: Text {
            required property string name
            required property string presence
            width: ListView.view.width
            elide: Text.ElideRight
            textFormat: Text.PlainText
            color: Theme.colors.textPrimary
            text: name + " · " + presence
        }
    }
    Text {
        objectName: "incomingTitle"
        visible: root.friendStore !== null
        textFormat: Text.PlainText
        color: Theme.colors.textSecondary
        text: L10n.t.readoutIncomingRequestsTitle(incomingList.count)
    }
    ListView {
        id: incomingList
        objectName: "incomingList"
        width: root.width
        height: Math.min(contentHeight, 160)
        clip: true
        model: root.friendStore ? root.friendStore.incomingModel : null
        delegate: Row {
            required property string friendshipId
            required property string name
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, root.width - acceptButton.width - 8)
                elide: Text.ElideRight
                textFormat: Text.PlainText
                color: Theme.colors.textPrimary
                text: parent.name
            }
            AppModalButton {
                id: acceptButton
                objectName: "acceptRequest"
                text: L10n.t.accept
                minHeight: 28
                onClicked: root.friendStore.accept(parent.friendshipId)
            }
        }
    }
    Text {
        objectName: "outgoingTitle"
        visible: root.friendStore !== null
        textFormat: Text.PlainText
        color: Theme.colors.textMuted
        text: L10n.t.readoutOutgoingRequestsTitle(root.friendStore ? root.friendStore.outgoingModel.count : 0)
    }
}
