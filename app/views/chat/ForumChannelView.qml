import QtQuick
import Korvel

// Stands in for the forum board until its issue lands: it keeps the values the board is given
// and says which forum it stands for.
Item {
    id: root

    property var channel: null
    property var academy: null
    property var currentUser: null
    property var forumProvider: null
    property var memberProvider: null
    property var channelProvider: null
    property string openForumPostId: ""
    property string openForumReplyId: ""
    property var profileAction: null
    property var channelMentionAction: null
    property var mentionAction: null
    property var messageLinkAction: null
    property var postLinkAction: null
    property var roles: []
    property var events: []
    property bool embedded: false

    objectName: "forumChannelView"

    EmptyStatePlaceholder {
        anchors.fill: parent
        icon: AppIcons.fromCodePoint(0xE17C)
        title: root.channel ? "#" + root.channel.name : ""
        subtitle: L10n.t.forumBoardComingSoon
    }
}
