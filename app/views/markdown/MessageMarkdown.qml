import QtQuick
import Korvel

// A message body in markdown: one selectable text view per paragraph, heading or table, code
// blocks on the code surface, quotes on the quote surface, list markers on the first line's
// baseline, pictures through the media rule. Links report their target as written; emoji tags
// ask for the inspector. The content is the text after the formatting pre-pass. A sticker
// message shows its sticker; links that get preview cards follow the body as those cards.
Item {
    id: root

    property string content: ""
    property bool mobile: false
    property bool interactiveEmoji: true

    signal linkTapped(string target)
    signal emojiTapped(string tag)

    readonly property alias model: bodyModel
    readonly property int blockCount: blocks.count

    implicitHeight: column.implicitHeight
    implicitWidth: 360

    MessageMarkdownModel {
        id: bodyModel
        content: root.content
        mobile: root.mobile
        linkColor: Theme.colors.textLink
        codeColor: Theme.colors.codeText
        codeBackground: Theme.colors.codeBg
        mutedColor: Theme.colors.textMuted
        borderColor: Theme.colors.border
    }

    Column {
        id: column
        width: root.width
        spacing: 6

        Loader {
            active: bodyModel.sticker
            visible: active
            sourceComponent: MessageSticker {
                objectName: "markdownSticker"
                content: root.content
                mobile: root.mobile
            }
        }

        Repeater {
            id: blocks
            model: bodyModel.blocks

            delegate: Item {
                id: blockItem

                required property var modelData
                required property int index
                readonly property var block: modelData
                readonly property bool quoted: block.quoteDepth > 0
                readonly property real quoteInset: quoted ? 14 + (block.quoteDepth - 1) * 10 : 0
                readonly property real listInset: block.listDepth * 22

                objectName: "markdownBlock_" + block.kind
                width: column.width
                height: loader.height + (quoted ? 12 : 0)

                // Quote surfaces and list markers are rare: made only for the blocks that show them.
                Loader {
                    active: blockItem.quoted
                    anchors.fill: parent
                    sourceComponent: Rectangle {
                        radius: 12
                        color: Theme.colors.quoteBg
                        Rectangle {
                            x: 4
                            y: 6
                            width: 3
                            height: parent.height - 12
                            radius: 1.5
                            color: Theme.colors.textMuted
                        }
                    }
                }

                Loader {
                    active: blockItem.block.marker !== ""
                    sourceComponent: Text {
                        objectName: "markdownMarker"
                        text: blockItem.block.marker
                        textFormat: Text.PlainText
                        color: Theme.colors.textSecondary
                        font.family: Theme.font.family
                        font.pixelSize: blockItem.block.fontSize || 14.5
                        x: loader.x - width - 6
                        y: loader.y + (loader.item ? loader.item.baselineOffset : 0) - baselineOffset
                    }
                }

                Loader {
                    id: loader
                    x: blockItem.quoteInset + blockItem.listInset
                    y: blockItem.quoted ? 6 : 0
                    width: Math.max(0, blockItem.width - x - (blockItem.quoted ? 10 : 0))
                    height: item ? item.implicitHeight : 0
                    sourceComponent: {
                        switch (blockItem.block.kind) {
                        case "code": return codeBlock
                        case "rule": return ruleBlock
                        case "image": return imageBlock
                        default: return textBlock
                        }
                    }
                }

                Component {
                    id: textBlock
                    MarkdownTextBlock {
                        block: blockItem.block
                        blockIndex: blockItem.index
                        markdownModel: bodyModel
                        mobile: root.mobile
                        interactiveEmoji: root.interactiveEmoji
                        textColor: blockItem.quoted ? Theme.colors.textSecondary : Theme.colors.textPrimary
                        onLinkTapped: (target) => root.linkTapped(target)
                        onEmojiTapped: (tag) => root.emojiTapped(tag)
                    }
                }

                Component {
                    id: codeBlock
                    Rectangle {
                        objectName: "markdownCode"
                        implicitHeight: code.implicitHeight + 20
                        baselineOffset: code.y + code.baselineOffset
                        radius: 12
                        color: Theme.colors.codeBg
                        TextEdit {
                            id: code
                            x: 12
                            y: 10
                            width: parent.width - 24
                            text: blockItem.block.text
                            textFormat: TextEdit.PlainText
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.WrapAnywhere
                            color: Theme.colors.codeText
                            selectionColor: Theme.colors.primary
                            selectedTextColor: "white"
                            font.family: "monospace"
                            font.pixelSize: 13
                        }
                    }
                }

                Component {
                    id: ruleBlock
                    Item {
                        implicitHeight: 9
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width
                            height: 1
                            color: Theme.colors.border
                        }
                    }
                }

                Component {
                    id: imageBlock
                    MarkdownImage {
                        url: blockItem.block.imageUrl
                        alt: blockItem.block.text
                    }
                }
            }
        }

        // The preview cards, in the cards' order. Opening what a card names goes through the
        // link dispatcher with the card's link, as a tap on the link itself would.
        Repeater {
            model: bodyModel.embeds
            delegate: Loader {
                id: embed
                required property var modelData
                objectName: "markdownEmbedCard"
                width: column.width
                sourceComponent: modelData.kind === "academyInvite" || modelData.kind === "academy" ? inviteCard
                               : modelData.kind === "group" ? groupCard
                               : modelData.kind === "event" ? eventCard
                               : modelData.kind === "voiceInvite" ? voiceCard : forumCard

                Component {
                    id: inviteCard
                    InviteEmbedCard {
                        code: embed.modelData.code || ""
                        academyId: embed.modelData.academyId || ""
                        availableWidth: column.width
                        onOpenAcademy: (id) => root.linkTapped("korvel://academy/" + id)
                        onInfoRequested: root.linkTapped(embed.modelData.target)
                    }
                }
                Component {
                    id: groupCard
                    GroupEmbedCard {
                        groupId: embed.modelData.groupId
                        inviteCode: embed.modelData.inviteCode
                        availableWidth: column.width
                        onOpenDetails: root.linkTapped(embed.modelData.target)
                    }
                }
                Component {
                    id: eventCard
                    EventEmbedCard {
                        eventId: embed.modelData.eventId
                        isFeedback: embed.modelData.isFeedback
                        sessionId: embed.modelData.sessionId
                        availableWidth: column.width
                        onOpenDetails: root.linkTapped(embed.modelData.target)
                    }
                }
                Component {
                    id: voiceCard
                    VoiceInviteEmbedCard {
                        invite: embed.modelData.invite
                        availableWidth: column.width
                        onOpenAcademy: root.linkTapped(embed.modelData.target)
                    }
                }
                Component {
                    id: forumCard
                    ForumPostEmbedCard {
                        channelId: embed.modelData.channelId
                        postId: embed.modelData.postId
                        replyId: embed.modelData.replyId
                        availableWidth: column.width
                        onOpenLink: root.linkTapped(embed.modelData.target)
                    }
                }
            }
        }
    }
}
