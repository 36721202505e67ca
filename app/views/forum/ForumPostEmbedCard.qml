import QtQuick
import Korvel

// A forum post link: channel chip, status pills, title, preview, tags, author and counts; a tap
// opens the post. Posts that are gone show one quiet line.
Item {
    id: root

    property string channelId: "0"
    property string postId: "0"
    property string replyId: ""
    // True when the owner opens posts itself (openPost); otherwise the card hands a link on.
    property bool ownerOpensPost: false
    property real availableWidth: 420
    readonly property alias cardModel: cardState

    signal openPost(string channelId, string postId, string replyId)
    signal openLink(url link)

    implicitWidth: switcher.implicitWidth
    implicitHeight: switcher.implicitHeight

    ForumPostEmbedCardState {
        id: cardState
        channelId: root.channelId
        postId: root.postId
        replyId: root.replyId
        ownerOpensPost: root.ownerOpensPost
        onOpenPostRequested: (c, p, r) => root.openPost(c, p, r)
        onDeepLinkRequested: (link) => root.openLink(link)
    }

    EmbedFaceSwitcher {
        id: switcher
        faceKey: cardState.faceKey
        sourceComponent: cardState.face === "skeleton" ? skeleton : cardState.face === "post" ? postFace : unavailable
    }

    Component {
        id: skeleton
        EmbedCardSurface {
            objectName: "forumSkeleton"
            maxWidth: 420
            availableWidth: root.availableWidth
            AppShimmer {
                width: parent.width
                height: 100
                AppShimmerBox { boxWidth: 88; boxHeight: 18; radius: 9 }
                AppShimmerBox { x: 96; boxWidth: 56; boxHeight: 18; radius: 9 }
                AppShimmerBox { y: 26; boxWidth: 240; boxHeight: 15; radius: 4 }
                AppShimmerBox { y: 45; boxWidth: 190; boxHeight: 12; radius: 4 }
                AppShimmerCircle { y: 69; diameter: 20 }
                AppShimmerBox { x: 28; y: 73; boxWidth: 84; boxHeight: 11; radius: 4 }
                AppShimmerBox { x: parent.width - 64; y: 68; boxWidth: 64; boxHeight: 22; radius: 8 }
            }
        }
    }

    Component {
        id: unavailable
        EmbedCardSurface {
            objectName: "forumUnavailable"
            maxWidth: 420
            availableWidth: root.availableWidth
            padding: 10
            Row {
                spacing: 8
                AppIcon { size: 16; icon: AppIcons.fromCodePoint(0xe168); color: Theme.colors.textMuted }
                Text {
                    text: L10n.t.forumPostEmbedUnavailable
                    textFormat: Text.PlainText
                    color: Theme.colors.textMuted
                    font.pixelSize: 12
                }
            }
        }
    }

    Component {
        id: postFace
        EmbedCardSurface {
            objectName: "forumPost"
            maxWidth: 420
            availableWidth: root.availableWidth
            stripeWidth: 4
            stripeColor: cardState.solved ? Theme.colors.success : Theme.colors.primary

            TapHandler { onTapped: cardState.open() }
            HoverHandler { cursorShape: Qt.PointingHandCursor }

            Column {
                width: parent.width
                spacing: 8
                Flow {
                    width: parent.width
                    spacing: 6
                    EmbedChip { text: cardState.channelLabel; tone: cardState.homework ? Theme.colors.primary : "transparent" }
                    EmbedChip { visible: cardState.solved; text: L10n.t.forumSolvedBadge; tone: Theme.colors.success }
                    EmbedChip { visible: cardState.pinned; text: L10n.t.forumPinnedBadge; tone: Theme.colors.primary }
                    EmbedChip { visible: cardState.locked; text: L10n.t.forumLockedBadge }
                }
                Text {
                    width: parent.width
                    text: cardState.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: Theme.colors.textPrimary
                    font.pixelSize: 14
                    font.weight: Font.Bold
                }
                Text {
                    visible: cardState.preview !== ""
                    width: parent.width
                    text: cardState.preview
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: Theme.colors.textMuted
                    font.pixelSize: 12
                }
                Flow {
                    visible: cardState.tags.length > 0
                    width: parent.width
                    spacing: 6
                    Repeater {
                        model: cardState.tags
                        EmbedChip {
                            required property var modelData
                            text: (modelData.emoji ? modelData.emoji + " " : "") + modelData.name
                            tone: /^#[0-9A-Fa-f]{6}$/.test(modelData.color) ? modelData.color : "transparent"
                        }
                    }
                }
                Item {
                    width: parent.width
                    height: 24
                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        UserAvatar { size: 20; name: cardState.authorName; avatarUrl: cardState.authorAvatarUrl }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: cardState.authorName
                            textFormat: Text.PlainText
                            color: Theme.colors.textMuted
                            font.pixelSize: 12
                            font.weight: Font.Medium
                        }
                    }
                    Row {
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        Text {
                            visible: cardState.upvoteText !== ""
                            anchors.verticalCenter: parent.verticalCenter
                            text: "▲ " + cardState.upvoteText
                            textFormat: Text.PlainText
                            color: cardState.upvoted ? Theme.colors.textPrimary : Theme.colors.textSecondary
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "💬 " + cardState.replyText
                            textFormat: Text.PlainText
                            color: Theme.colors.textSecondary
                            font.pixelSize: 11
                            font.weight: Font.DemiBold
                        }
                        Rectangle {
                            width: openLabel.implicitWidth + 20
                            height: openLabel.implicitHeight + 10
                            radius: 8
                            color: cardState.solved ? Theme.colors.success : Theme.colors.primary
                            Text {
                                id: openLabel
                                anchors.centerIn: parent
                                text: L10n.t.forumOpenPost
                                textFormat: Text.PlainText
                                color: Theme.colors.foregroundOn(parent.color)
                                font.pixelSize: 11
                                font.weight: Font.Bold
                            }
                        }
                    }
                }
            }
        }
    }
}
