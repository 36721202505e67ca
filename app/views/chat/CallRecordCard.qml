import QtQuick
import Korvel

// A call record of a direct conversation: what kind of call it was, how it ended or how long
// it ran, and a chip to call the conversation partner back. Without a partner (an id of 1 or
// more) or a call-back action the card is static.
Rectangle {
    id: root

    // The message content holding the record ("[call:video|missed|0]").
    property string content: ""
    property bool isOwn: false
    // The conversation partner, as id text.
    property string partnerId: ""
    // callBackAction(partnerId, isVideo); a call back is always a voice call.
    property var callBackAction: null

    readonly property var card: CallRecordCardText.card(content, isOwn, L10n.language)
    readonly property bool callBackAvailable: CallRecordCardText.callBackAvailable(partnerId, typeof callBackAction === "function")
    readonly property bool mobile: ScreenSize.isMobile(Window.width, Window.height)
    readonly property color tint: card.tone === "error" ? Theme.colors.error : card.tone === "online" ? Theme.colors.online : Theme.colors.textSecondary
    // video-camera, video-camera-slash, phone-x, phone
    readonly property int iconCode: card.icon === "video" ? 0xE4DA : card.icon === "missedVideo" ? 0xE4DC
                                    : card.icon === "missedCall" ? 0xE3C4 : 0xE3B8
    readonly property bool filledIcon: card.icon === "missedCall" || card.icon === "missedVideo"

    function callBack() {
        if (root.callBackAvailable)
            root.callBackAction(root.partnerId, false)
    }

    objectName: "callRecordCard"
    implicitWidth: Math.max(180, Math.min(320, row.implicitWidth + 24))
    implicitHeight: row.implicitHeight + 20
    radius: 12
    color: root.callBackAvailable && hover.hovered ? Theme.colors.hoverOn(Theme.colors.card) : Theme.colors.card
    scale: tap.pressed ? 0.98 : 1
    Behavior on scale { NumberAnimation { duration: Theme.motion.duration(80) } }

    HoverHandler {
        id: hover
        enabled: root.callBackAvailable
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        enabled: root.callBackAvailable
        onTapped: root.callBack()
    }

    Row {
        id: row
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12
        Rectangle {
            width: 38
            height: 38
            radius: 19
            anchors.verticalCenter: parent.verticalCenter
            color: root.card.tone === "neutral" ? Theme.colors.neutralFill : Theme.colors.tintedSurface(root.tint, Theme.colors.card)
            AppIcon {
                objectName: "callRecordIcon"
                anchors.centerIn: parent
                icon: root.filledIcon ? AppIcons.withStyle(AppIcons.fromCodePoint(root.iconCode), AppIcons.Fill) : AppIcons.fromCodePoint(root.iconCode)
                size: 19
                color: root.card.tone === "neutral" ? Theme.colors.textSecondary : Theme.colors.onTintedSurface(root.tint, Theme.colors.card)
            }
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(Math.max(titleText.implicitWidth, subtitleText.implicitWidth), 320 - 24 - 50 - (chip.visible ? chip.width + 10 : 0))
            spacing: 2
            Text {
                id: titleText
                objectName: "callRecordTitle"
                width: parent.width
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: root.card.title
                color: Theme.colors.textPrimary
                font: KitFont.of(root.mobile ? 14 : 13.5, 600)
            }
            Text {
                id: subtitleText
                objectName: "callRecordSubtitle"
                width: parent.width
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: root.card.subtitle
                color: Theme.colors.textSecondary
                font: KitFont.of(12, 400)
            }
        }
        Rectangle {
            id: chip
            objectName: "callBackChip"
            visible: root.callBackAvailable
            anchors.verticalCenter: parent.verticalCenter
            width: chipRow.implicitWidth + 16
            height: chipRow.implicitHeight + 10
            radius: height / 2
            color: Theme.colors.chipBg
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 4
                AppIcon { anchors.verticalCenter: parent.verticalCenter; icon: AppIcons.fromCodePoint(0xE3B8); size: 13; color: Theme.colors.textPrimary }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    textFormat: Text.PlainText
                    text: L10n.t.callBackChip
                    color: Theme.colors.textPrimary
                    font: KitFont.of(11.5, 600)
                }
            }
        }
    }
}
