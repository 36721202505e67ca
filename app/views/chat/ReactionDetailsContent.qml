import QtQuick
import Korvel

// Who reacted to a message: an "All" tab with each person's emoji, and one tab per reaction
// with a card describing the emoji and the people who gave it.
Item {
    id: content

    property var message
    property var members: []
    property var currentUser
    property string currentUserId: ""
    property string initialEmoji: ""
    property var onToggleReaction: null
    property var onUserTap: null
    property bool isSheet: false
    readonly property bool mobile: ResponsiveContext.isMobile
    readonly property alias detailsState: details

    implicitWidth: 540
    // The list's own height waits for rows it has not laid out yet; the rows' count does not.
    readonly property real rowsHeight: details.hasSelection ? 92 + details.groupRows.length * 56
                                                            : details.allRows.length * 56
    implicitHeight: Math.min(header.y + header.height + tabRow.height + 12 + Math.max(body.contentHeight, rowsHeight, 80) + 16,
                             isSheet ? Window.height * 0.78 : 520)

    ReactionDetailsState {
        id: details
        initialEmoji: content.initialEmoji
        canReact: typeof content.onToggleReaction === "function"
        currentUserId: content.currentUserId
        currentUser: content.currentUser
        members: content.members || []
        message: content.message
        onToggleRequested: (emoji, add) => {
            AppHaptics.bottomSheet()
            content.onToggleReaction(emoji, add)
        }
    }

    EmojiInspectorState { id: copier; emoji: details.groupCard.emoji || "" }

    function openUser(userId) {
        AppHaptics.selection()
        if (typeof content.onUserTap === "function")
            content.onUserTap(details.userFor(userId))
    }

    Row {
        id: header
        x: 16
        y: content.isSheet ? 4 : 16
        width: parent.width - 32
        height: 40
        spacing: 10
        Rectangle {
            width: 32; height: 32; radius: 8
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.colors.tintedSurface(Theme.colors.primary, Theme.colors.surface, 0.16)
            AppEmoji { anchors.centerIn: parent; emoji: "\u{1F642}"; size: 17 }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 42 - (closeButton.visible ? closeButton.width + 10 : 0)
            Text {
                text: L10n.t.gifCategoryReactions
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.weight: Font.Bold
                font.letterSpacing: -0.2
                color: Theme.colors.textPrimary
            }
            Text {
                objectName: "reactionsTotal"
                text: L10n.t.reactionsTotalCount(details.totalCount)
                textFormat: Text.PlainText
                font.pixelSize: 12
                color: Theme.colors.textMuted
            }
        }
        AppIconButton {
            id: closeButton
            objectName: "detailsClose"
            visible: !content.isSheet
            anchors.verticalCenter: parent.verticalCenter
            size: content.mobile ? 44 : 32
            icon: AppIcons.fromCodePoint(0xE4F6)
            tooltip: L10n.t.close
            onPressed: ModalRoute.maybeDismiss(content)
        }
    }

    ListView {
        id: tabRow
        objectName: "reactionTabs"
        anchors.top: header.bottom
        anchors.topMargin: 8
        x: 16
        width: parent.width - 32
        height: details.totalCount > 0 ? 34 : 0
        visible: details.totalCount > 0
        orientation: ListView.Horizontal
        spacing: 6
        clip: true
        model: [{ key: "", all: true }].concat(details.tabs)
        delegate: Rectangle {
            id: chip
            required property var modelData
            readonly property bool selected: modelData.all ? !details.hasSelection : modelData.selected
            height: 30
            width: chipRow.implicitWidth + 20
            radius: 15
            color: selected ? Theme.colors.tintedSurface(Theme.colors.primary, Theme.colors.surface, 0.16)
                            : Theme.colors.backgroundSecondary
            scale: chipPointer.pressed ? 0.94 : 1
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 5
                AppEmoji { visible: !chip.modelData.all; emoji: chip.modelData.emoji || ""; size: 18; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: chip.modelData.all ? L10n.t.allTabLabel(details.totalCount) : chip.modelData.count
                    textFormat: Text.PlainText
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    color: chip.selected ? Theme.colors.primary : Theme.colors.textSecondary
                }
            }
            MouseArea {
                id: chipPointer
                anchors.fill: parent
                hoverEnabled: true
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    AppHaptics.selection()
                    if (chip.modelData.all)
                        details.selectAll()
                    else
                        details.selectKey(chip.modelData.key)
                }
            }
            LazyPlainTextToolTip { shown: !chip.modelData.all && chipPointer.containsMouse; text: chip.modelData.shortcode || "" }
        }
    }

    Column {
        objectName: "noReactions"
        visible: details.totalCount === 0
        anchors.top: tabRow.bottom
        anchors.topMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        AppEmoji { anchors.horizontalCenter: parent.horizontalCenter; emoji: "\u{1F642}"; size: 32; opacity: 0.5 }
        Text { text: L10n.t.noReactionsYet; textFormat: Text.PlainText; font.pixelSize: 13; color: Theme.colors.textMuted }
    }

    ListView {
        id: body
        objectName: "reactionBody"
        anchors.top: tabRow.bottom
        anchors.topMargin: 4
        anchors.bottom: parent.bottom
        x: 16
        width: parent.width - 32
        clip: true
        spacing: 4
        bottomMargin: 16
        visible: details.totalCount > 0
        header: details.hasSelection ? groupCardComponent : null
        model: details.hasSelection ? details.groupRows : details.allRows
        delegate: ReactorTile {
            required property var modelData
            width: body.width
            person: modelData
            mobile: content.mobile
            showEmojis: !details.hasSelection
            onTapped: content.openUser(modelData.userId)
            onEmojiTapped: key => { AppHaptics.selection(); details.selectKey(key) }
            onRemoveTapped: details.toggleReaction(details.groupCard.emoji, false)
        }
    }

    Component {
        id: groupCardComponent
        Column {
            width: body.width
            spacing: 8
            bottomPadding: 12
            readonly property var card: details.groupCard
            Rectangle {
                width: parent.width
                height: 72
                radius: 12
                color: Theme.colors.backgroundSecondary
                Row {
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 24
                    spacing: 12
                    Rectangle {
                        width: 48; height: 48; radius: 12
                        color: Theme.colors.surface
                        AppEmoji { anchors.centerIn: parent; emoji: details.groupCard.emoji || ""; size: 32 }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 60 - (reactToggle.visible ? reactToggle.width + 12 : 0)
                        spacing: 2
                        Row {
                            spacing: 4
                            Text {
                                objectName: "cardShortcode"
                                anchors.verticalCenter: parent.verticalCenter
                                text: details.groupCard.shortcode || ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.family: "monospace"
                                font.pixelSize: 13
                                font.weight: Font.Bold
                                color: Theme.colors.textPrimary
                            }
                            AppIconButton {
                                size: content.mobile ? 44 : 28
                                iconSize: 14
                                icon: AppIcons.fromCodePoint(0xE1CA)
                                tooltip: L10n.t.copyShortcode
                                onPressed: { AppHaptics.selection(); copier.copyShortcode(content) }
                            }
                        }
                        Text {
                            width: parent.width
                            text: (details.groupCard.showDisplayName ? details.groupCard.displayName + " · " : "")
                                  + (details.groupCard.isCustom ? L10n.t.customEmojiLabel : L10n.t.platformEmojiLabel)
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.pixelSize: 12
                            color: Theme.colors.textMuted
                        }
                    }
                    Rectangle {
                        id: reactToggle
                        objectName: "cardReact"
                        visible: details.canReact
                        anchors.verticalCenter: parent.verticalCenter
                        width: reactLabel.implicitWidth + 24
                        height: content.mobile ? 44 : 32
                        radius: 10
                        color: details.groupCard.hasReacted ? Theme.colors.tintedSurface(Theme.colors.primary, Theme.colors.surface, 0.16)
                                                            : Theme.colors.primary
                        scale: reactPointer.pressed ? 0.94 : 1
                        Text {
                            id: reactLabel
                            anchors.centerIn: parent
                            text: details.groupCard.hasReacted ? L10n.t.reactedButton : L10n.t.reactButton
                            textFormat: Text.PlainText
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: details.groupCard.hasReacted ? Theme.colors.primary : Theme.colors.foregroundOn(Theme.colors.primary)
                        }
                        MouseArea {
                            id: reactPointer
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: details.toggleReaction(details.groupCard.emoji, !details.groupCard.hasReacted)
                        }
                    }
                }
            }
            EmojiOriginCard {
                width: parent.width
                visible: details.groupCard.isCustom === true && (details.groupCard.customEmojiId || "") !== "" && originState.face !== "empty"
                emojiId: details.groupCard.isCustom ? (details.groupCard.customEmojiId || "0") : "0"
                academyId: details.groupCard.academyId || ""
                academyName: details.groupCard.academyName || ""
            }
        }
    }
}
