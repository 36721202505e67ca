import QtQuick
import Korvel

// Which academy a custom emoji comes from; a tap closes the sheet around it first and then
// shows the academy.
Item {
    id: card

    property string emojiId: ""
    property string academyId: ""
    property string academyName: ""
    readonly property alias originState: origin

    implicitHeight: content.implicitHeight
    visible: origin.face !== "empty"

    EmojiOriginCardState {
        id: origin
        givenAcademyName: card.academyName
        givenAcademyId: card.academyId
        emojiId: card.emojiId
    }

    function open() {
        if (origin.academyId === "0")
            return
        AppHaptics.selection()
        const window = card.Window.window
        const academy = origin.academyId
        ModalRoute.maybeDismiss(card)
        AcademyPreviewSheetStandIn.showById(window, academy)
    }

    Rectangle {
        id: content
        objectName: "emoji_origin_" + origin.face
        width: parent.width
        implicitHeight: row.implicitHeight + 20
        radius: 12
        color: pointer.containsMouse && pointer.enabled ? Theme.colors.hoverOverlay : Theme.colors.backgroundSecondary
        scale: pointer.pressed ? 0.98 : 1

        Row {
            id: row
            x: 10
            y: 10
            width: parent.width - 20
            spacing: 10

            Rectangle {
                width: 38
                height: 38
                radius: 8
                color: Theme.colors.neutralFill
                Image {
                    id: icon
                    anchors.fill: parent
                    visible: status === Image.Ready && origin.face === "academy"
                    source: /^https?:\/\//i.test(origin.iconUrl) ? origin.iconUrl : ""
                    sourceSize.width: 96
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
                Text {
                    anchors.centerIn: parent
                    visible: !icon.visible
                    text: origin.face === "private" ? "\u{1F512}" : (origin.academyName !== "" ? origin.academyName.charAt(0).toUpperCase() : "?")
                    textFormat: Text.PlainText
                    font.pixelSize: 16
                    font.weight: Font.Bold
                    color: Theme.colors.textPrimary
                }
            }
            Column {
                width: parent.width - 48
                visible: origin.face === "loading"
                spacing: 6
                AppShimmerBox { boxWidth: 110; boxHeight: 11 }
                AppShimmerBox { boxWidth: 160; boxHeight: 14 }
            }
            Column {
                width: parent.width - 48
                visible: origin.face === "private"
                Text {
                    text: L10n.t.privateAcademyEmojiTitle
                    textFormat: Text.PlainText
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    color: Theme.colors.textPrimary
                }
                Text {
                    width: parent.width
                    text: L10n.t.privateAcademyEmojiText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font.pixelSize: 12
                    color: Theme.colors.textMuted
                }
            }
            Column {
                width: parent.width - 48
                visible: origin.face === "academy"
                Text {
                    text: L10n.t.emojiFromAcademy
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Theme.colors.textMuted
                }
                Text {
                    objectName: "originAcademyName"
                    width: parent.width
                    text: origin.academyName !== "" ? origin.academyName : L10n.t.academyInfoFallback
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.pixelSize: 13
                    font.weight: Font.Bold
                    color: Theme.colors.textPrimary
                }
                Text {
                    visible: origin.memberCount > 0
                    text: origin.memberCount + " " + L10n.t.members.toLowerCase()
                    textFormat: Text.PlainText
                    font.pixelSize: 11
                    color: Theme.colors.textMuted
                }
            }
        }

        MouseArea {
            id: pointer
            anchors.fill: parent
            enabled: origin.face === "academy" && origin.academyId !== "0"
            hoverEnabled: true
            cursorShape: enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: card.open()
        }
        LazyPlainTextToolTip { shown: pointer.enabled && pointer.containsMouse; text: L10n.t.viewAcademyInfo }
    }
}
