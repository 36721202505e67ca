import QtQuick
import Korvel

// The row under a voice, stage or queue room's people that invites more: "Invite to voice",
// "Invite to stage" or "Invite to queue", with the free places when the room has a limit. It
// shows only while someone is in the room and the room is not full.
FocusScope {
    id: invite

    property string channelType: "voice"
    property int participantCount: 0
    property int userLimit: 0
    property bool isMobile: false
    readonly property bool shown: (channelType === "voice" || channelType === "stage" || channelType === "queue")
                                  && participantCount >= 1 && (userLimit <= 0 || participantCount < userLimit)
    // None (-1) without a limit.
    readonly property int freePlaces: userLimit >= 1 ? userLimit - participantCount : -1
    readonly property string label: L10n.t ? ChannelTileHelper.inviteLabel(channelType) : ""
    property bool isHovered: false
    readonly property bool highlighted: !isMobile && (isHovered || activeFocus)

    signal tapped()

    visible: shown
    height: shown ? 2 + 36 + 4 : 0
    activeFocusOnTab: shown && !isMobile
    Accessible.role: Accessible.Button
    Accessible.name: label
    Keys.onPressed: event => {
        if (!invite.isMobile && (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space)) {
            invite.tapped()
            event.accepted = true
        }
    }

    AppInteractiveScale {
        id: inviteRow
        objectName: "voiceInviteRow"
        x: 24
        y: 2
        width: invite.width - 24 - 8
        height: 36
        scaleDown: 0.98
        hasTap: true
        onTapped: invite.tapped()

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: invite.highlighted ? Theme.colors.rowHoverBg : "transparent"
            Behavior on color { ColorAnimation { duration: Theme.motion.reduced || invite.isMobile ? 0 : 150 } }
        }
        Rectangle {
            id: inviteCircle
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            radius: 12
            color: invite.highlighted ? Theme.colors.controlHoverBg : Theme.colors.neutralFill
            AppIcon {
                anchors.centerIn: parent
                icon: AppIcons.fromCodePoint(58576)
                size: 13
                color: invite.highlighted ? Theme.colors.navItemActiveText : Theme.colors.iconMuted
            }
        }
        Text {
            objectName: "voiceInviteLabel"
            anchors.left: inviteCircle.right
            anchors.leftMargin: 8
            anchors.right: freePill.visible ? freePill.left : parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: invite.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font: KitFonts.interface(12, invite.highlighted ? Font.DemiBold : Font.Medium)
            color: invite.highlighted ? Theme.colors.textPrimary : Theme.colors.textMuted
        }
        Rectangle {
            id: freePill
            objectName: "voiceInviteFreePlaces"
            visible: invite.freePlaces >= 1
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            width: freeText.implicitWidth + 12
            height: freeText.implicitHeight + 3
            radius: height / 2
            color: Theme.colors.chipBg
            Text {
                id: freeText
                anchors.centerIn: parent
                text: String(invite.freePlaces)
                textFormat: Text.PlainText
                font.pixelSize: 10
                font.bold: true
                color: Theme.colors.textMuted
            }
        }
    }
    MouseArea {
        anchors.fill: inviteRow
        hoverEnabled: !invite.isMobile
        acceptedButtons: Qt.NoButton
        cursorShape: Qt.PointingHandCursor
        onEntered: invite.isHovered = true
        onExited: invite.isHovered = false
    }
}
