import QtQuick
import Korvel

// Next to a member's name: the owner badge, else the new-member badge; nothing when neither.
Row {
    id: root
    property var user
    property bool academyOwner: false
    property bool newMember: false
    property var joinedAt: undefined
    property real badgeSize: 16

    spacing: 4
    visible: academyOwner || newMember

    UserAcademyOwnerBadge {
        objectName: "ownerBadge"
        visible: root.academyOwner
        size: root.badgeSize
        anchors.verticalCenter: parent.verticalCenter
    }
    UserNewMemberBadge {
        objectName: "newMemberBadge"
        visible: root.newMember && !root.academyOwner
        size: root.badgeSize
        joinedAt: root.joinedAt
        anchors.verticalCenter: parent.verticalCenter
    }
}
