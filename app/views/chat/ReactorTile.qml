import QtQuick
import Korvel

// One person of the reaction details: avatar, name, "YOU" on the user's own row, a role pill,
// and either their emoji (the All tab), a remove button (their own row) or a caret.
Rectangle {
    id: tile

    property var person: ({})
    property bool mobile: false
    property bool showEmojis: false

    signal tapped()
    signal emojiTapped(string key)
    signal removeTapped()

    height: 52
    radius: 12
    color: pointer.containsMouse ? Theme.colors.hoverOverlay : "transparent"
    scale: pointer.pressed ? 0.985 : 1

    MouseArea {
        id: pointer
        anchors.fill: parent
        // The trailing buttons take their own taps.
        anchors.rightMargin: trailing.width + 10
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: tile.tapped()
    }

    Row {
        x: 10
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - 20
        spacing: 10
        UserAvatar {
            anchors.verticalCenter: parent.verticalCenter
            size: 36
            avatarUrl: tile.person.avatarUrl || ""
            name: tile.person.name || ""
            showStatus: true
            status: tile.person.status || "offline"
            statusRingColor: Theme.colors.surface
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 46 - trailing.width - 8
            Row {
                spacing: 6
                width: parent.width
                Text {
                    objectName: "reactorName"
                    text: tile.person.name || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: Theme.colors.textPrimary
                }
                Rectangle {
                    visible: tile.person.isOwn === true
                    width: you.implicitWidth + 8
                    height: you.implicitHeight + 2
                    radius: 4
                    color: Theme.colors.primary
                    Text { id: you; anchors.centerIn: parent; text: L10n.t.youBadge; font.pixelSize: 9; font.weight: Font.ExtraBold; color: Theme.colors.foregroundOn(Theme.colors.primary) }
                }
                Rectangle {
                    visible: (tile.person.roleName || "") !== ""
                    width: role.implicitWidth + 10
                    height: role.implicitHeight + 2
                    radius: 4
                    color: (tile.person.roleColor || "") !== ""
                           ? Theme.colors.withAlpha(tile.person.roleColor, Theme.isLight ? 0.13 : 0.19)
                           : Theme.colors.neutralFill
                    Text { id: role; anchors.centerIn: parent; text: tile.person.roleName || ""; textFormat: Text.PlainText; font.pixelSize: 10; font.weight: Font.DemiBold; color: Theme.colors.textSecondary }
                }
            }
            Text {
                text: "@" + (tile.person.username || "")
                textFormat: Text.PlainText
                elide: Text.ElideRight
                width: parent.width
                font.pixelSize: 11
                color: Theme.colors.textMuted
            }
        }
        Item {
            id: trailing
            anchors.verticalCenter: parent.verticalCenter
            width: tile.showEmojis ? Math.min((tile.person.emojis || []).length * 28 - 4, tile.mobile ? 156 : 220)
                                   : (tile.person.removable ? (tile.mobile ? 38 : 28) : 14)
            height: tile.showEmojis ? emojis.implicitHeight : width
            Flow {
                id: emojis
                visible: tile.showEmojis
                width: parent.width
                spacing: 4
                Repeater {
                    model: tile.showEmojis ? (tile.person.emojis || []) : []
                    delegate: Rectangle {
                        required property var modelData
                        width: 24; height: 24; radius: 8
                        color: Theme.colors.backgroundSecondary
                        AppEmoji { anchors.centerIn: parent; emoji: parent.modelData.emoji; size: 16 }
                        MouseArea {
                            id: emojiPointer
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: tile.emojiTapped(parent.modelData.key)
                        }
                        LazyPlainTextToolTip { shown: emojiPointer.containsMouse; text: parent.modelData.shortcode || "" }
                    }
                }
            }
            AppIconButton {
                objectName: "removeReaction"
                visible: !tile.showEmojis && tile.person.removable === true
                size: tile.mobile ? 38 : 28
                iconSize: 13
                icon: AppIcons.fromCodePoint(0xE4F6)
                tooltip: L10n.t.removeYourReaction
                onPressed: tile.removeTapped()
            }
            Text {
                visible: !tile.showEmojis && tile.person.removable !== true
                anchors.centerIn: parent
                text: "\u203A"
                font.pixelSize: 14
                color: Theme.colors.textMuted
            }
        }
    }
}
