import QtQuick
import Korvel

// The embed cards in their faces, from the previews the gallery seeds.
Item {
    id: page

    property bool compact: false

    implicitHeight: content.implicitHeight + 48

    component Caption: Text {
        textFormat: Text.PlainText
        font.family: Theme.font.family
        font.pixelSize: 11
        font.weight: 600
        color: Theme.colors.textMuted
    }

    Column {
        id: content
        x: 24
        y: 24
        width: page.width - 48
        spacing: 14

        // The width a message gives its cards.
        readonly property real cardWidth: page.compact ? 340 : 440

        Caption { text: "Invite: preview, prominent, invalid" }
        InviteEmbedCard { code: "GalleryInvite"; availableWidth: content.cardWidth }
        InviteEmbedCard { code: "GalleryInvite"; prominent: true; availableWidth: 300 }
        InviteEmbedCard { code: "not/a code"; availableWidth: content.cardWidth }

        Caption { text: "Group: open, invite-only, paid monthly, full, not found" }
        GroupEmbedCard { groupId: "1"; availableWidth: content.cardWidth }
        GroupEmbedCard { groupId: "2"; availableWidth: content.cardWidth }
        GroupEmbedCard { groupId: "3"; availableWidth: content.cardWidth }
        GroupEmbedCard { groupId: "4"; availableWidth: content.cardWidth }
        GroupEmbedCard { groupId: "0"; inviteCode: "bad code"; availableWidth: content.cardWidth }

        Caption { text: "Event: live, cancelled, completed, upcoming, share preview" }
        EventEmbedCard { eventId: "11"; availableWidth: content.cardWidth }
        EventEmbedCard { eventId: "12"; availableWidth: content.cardWidth }
        EventEmbedCard { eventId: "13"; availableWidth: content.cardWidth }
        EventEmbedCard { eventId: "14"; availableWidth: content.cardWidth }
        EventEmbedCard { eventId: "14"; interactive: false; availableWidth: content.cardWidth }

        Caption { text: "Forum post: post, unavailable" }
        ForumPostEmbedCard { channelId: "5"; postId: "21"; availableWidth: content.cardWidth }
        ForumPostEmbedCard { channelId: "5"; postId: "22"; availableWidth: content.cardWidth }

        Caption { text: "Voice invite: voice, stage, queue (narrow)" }
        VoiceInviteEmbedCard { invite: "<vc_invite:31:41:voice>"; availableWidth: content.cardWidth }
        VoiceInviteEmbedCard { invite: "<vc_invite:31:42:stage:speaker>"; availableWidth: content.cardWidth }
        VoiceInviteEmbedCard { invite: "<vc_invite:31:43:queue>"; availableWidth: 280 }
    }
}
