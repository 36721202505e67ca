import QtQuick
import Korvel

// The body of a sticker message: the sticker at 150 (phones) or 170 pixels, rounded, animated
// ones playing unless reduced motion is asked; a sticker icon on a surface when it fails. Only
// addresses the media rule allows are loaded; other content shows nothing (`valid` false).
Item {
    id: root

    property string content: ""
    property bool mobile: false

    readonly property var sticker: MarkdownMedia.sticker(content)
    readonly property bool valid: sticker.valid === true
    readonly property bool animated: valid && sticker.animated === true
    readonly property real side: mobile ? 150 : 170
    readonly property bool failed: valid && (animated ? motion.failed : still.status === AppNetworkImage.Error)

    implicitWidth: valid ? side : 0
    implicitHeight: valid ? side + 8 : 0
    Accessible.role: Accessible.Graphic
    Accessible.name: valid && mobile ? sticker.name : ""

    AppNetworkImage {
        id: still
        objectName: "stickerStill"
        y: 4
        width: root.side
        height: root.side
        visible: root.valid && !root.animated && !root.failed
        url: root.valid && !root.animated ? root.sticker.url : ""
        fit: AppNetworkImage.Contain
        cornerRadius: 12
        memCacheWidth: Math.ceil(root.side * Screen.devicePixelRatio)
    }

    ControlledGifImage {
        id: motion
        objectName: "stickerMotion"
        y: 4
        width: root.side
        height: root.side
        visible: root.animated && !root.failed
        url: root.animated ? root.sticker.url : ""
        animate: !Theme.motion.reduced
    }

    Rectangle {
        objectName: "stickerFailed"
        y: 4
        width: root.side
        height: root.side
        radius: 12
        visible: root.failed
        color: Theme.colors.surface
        AppIcon {
            anchors.centerIn: parent
            icon: AppIcons.fromCodePoint(0xE5AC)
            size: 36
            color: Theme.colors.textMuted
        }
    }

    HoverHandler { id: hover; enabled: root.valid && !root.mobile }
    Loader {
        anchors.fill: parent
        active: hover.hovered && root.valid && !root.mobile
        sourceComponent: PlainTextToolTip { visible: true; text: root.sticker.name }
    }
}
