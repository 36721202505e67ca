import QtQuick
import Korvel

// One emoji in a square: a Unicode emoji (or shortcode) as text in the colour emoji font, a
// custom emoji or picture address as its picture, the unavailable face when neither works.
Item {
    id: root

    property string emoji: ""
    property real size: 20
    property bool showTooltip: false
    property bool animate: false
    property bool mobile: false

    readonly property alias model: emojiModel
    readonly property string face: emojiModel.face

    implicitWidth: size
    implicitHeight: size
    Accessible.role: Accessible.Graphic
    Accessible.name: face === "fallback" || picture.status === Image.Error ? L10n.t.emojiUnavailable : emojiModel.label

    AppEmojiModel { id: emojiModel; emoji: root.emoji }

    Text {
        objectName: "emojiText"
        anchors.fill: parent
        visible: root.face === "text"
        text: emojiModel.text
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: "Noto Color Emoji"
        font.pixelSize: root.size * 0.88
        lineHeight: 1.0
        maximumLineCount: 1
        clip: true
        Accessible.ignored: true
    }

    // The one place this view loads a picture; the shared image cache goes here.
    Image {
        id: picture
        objectName: "emojiPicture"
        anchors.fill: parent
        visible: root.face === "picture" && status === Image.Ready
        source: root.face === "picture" ? emojiModel.pictureUrl : ""
        fillMode: Image.PreserveAspectFit
        asynchronous: true
        sourceSize.width: EmojiRulesView.decodeWidth(emojiModel.pictureUrl, root.size, Screen.devicePixelRatio)
        Accessible.ignored: true
    }

    Rectangle {
        objectName: "fallbackFace"
        anchors.fill: parent
        radius: 4
        visible: root.face === "fallback" || (root.face === "picture" && picture.status !== Image.Ready)
        color: Theme.colors.neutralFill
        AppIcon {
            anchors.centerIn: parent
            icon: AppIcons.fromCodePoint(picture.status === Image.Loading ? 0xE436 : 0xE2CA)
            size: root.size * 0.7
            color: Theme.colors.textMuted
        }
    }

    HoverHandler { id: hover; enabled: root.showTooltip && !root.mobile }
    Loader {
        anchors.fill: parent
        active: root.showTooltip && !root.mobile && hover.hovered && emojiModel.label !== ""
        sourceComponent: PlainTextToolTip { visible: true; text: emojiModel.label }
    }
}
