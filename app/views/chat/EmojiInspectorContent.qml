import QtQuick
import Korvel

// What one emoji is: drawn large, its shortcode with a copy button, its name, platform or
// academy emoji, the academy it comes from, and the react button when the owner can react.
Item {
    id: content

    property string emoji: ""
    property bool hasReacted: false
    property bool canReact: false
    property bool isSheet: false
    readonly property bool mobile: ResponsiveContext.isMobile

    implicitWidth: 400
    implicitHeight: column.implicitHeight + 32

    EmojiInspectorState { id: inspector; emoji: content.emoji }

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12

        Item {
            visible: !content.isSheet
            width: parent.width
            height: content.mobile ? 44 : 32
            AppIconButton {
                objectName: "inspectorClose"
                anchors.right: parent.right
                size: content.mobile ? 44 : 32
                icon: AppIcons.fromCodePoint(0xE4F6)
                tooltip: L10n.t.close
                onPressed: ModalRoute.maybeDismiss(content)
            }
        }

        Rectangle {
            width: parent.width
            height: card.implicitHeight + 32
            radius: 16
            color: Theme.colors.backgroundSecondary
            Column {
                id: card
                anchors.centerIn: parent
                width: parent.width - 32
                spacing: 8
                AppEmoji {
                    anchors.horizontalCenter: parent.horizontalCenter
                    emoji: content.emoji
                    size: 60
                }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 6
                    Text {
                        objectName: "inspectorShortcode"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, card.width - 50)
                        text: inspector.shortcode
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.family: "monospace"
                        font.pixelSize: 16
                        font.weight: Font.Bold
                        color: Theme.colors.textPrimary
                    }
                    AppIconButton {
                        objectName: "copyShortcode"
                        size: content.mobile ? 44 : 30
                        icon: AppIcons.fromCodePoint(0xE1CA)
                        tooltip: L10n.t.copyShortcode
                        onPressed: { AppHaptics.selection(); inspector.copyShortcode(content) }
                    }
                }
                Text {
                    objectName: "inspectorName"
                    visible: inspector.showDisplayName
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: inspector.displayName
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    color: Theme.colors.textMuted
                }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: kind.implicitWidth + 20
                    height: kind.implicitHeight + 8
                    radius: height / 2
                    color: Theme.colors.neutralFill
                    Text {
                        id: kind
                        objectName: "inspectorKind"
                        anchors.centerIn: parent
                        text: inspector.isCustom ? L10n.t.customEmojiLabel : L10n.t.platformEmojiLabel
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        color: Theme.colors.textSecondary
                    }
                }
            }
        }

        EmojiOriginCard {
            width: parent.width
            visible: inspector.showOriginCard && originState.face !== "empty"
            emojiId: inspector.showOriginCard ? inspector.customEmojiId : "0"
            academyId: inspector.academyId
            academyName: inspector.academyName
        }

        Rectangle {
            objectName: "reactButton"
            visible: content.canReact
            width: parent.width
            height: content.mobile ? 44 : 42
            radius: 12
            color: content.hasReacted ? Theme.colors.tintedSurface(Theme.colors.primary, Theme.colors.surface, 0.16)
                                      : Theme.colors.primary
            scale: react.pressed ? 0.97 : 1
            Text {
                anchors.centerIn: parent
                text: content.hasReacted ? L10n.t.reactedButton : L10n.t.reactButton
                textFormat: Text.PlainText
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: content.hasReacted ? Theme.colors.primary : Theme.colors.foregroundOn(Theme.colors.primary)
            }
            MouseArea {
                id: react
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: { AppHaptics.bottomSheet(); ModalRoute.close(content, "react") }
            }
        }
    }
}
