import QtQuick
import Korvel

// One role badge: the role's picture (vector or raster), else its first letter on its colour.
// Interactive badges carry a tooltip, a click cursor and press feedback.
Item {
    id: root

    property var role
    property real size: 16
    property bool elevated: false
    property bool interactive: false
    property color surfaceColor: "transparent"
    property bool mobile: false

    readonly property string roleName: role ? (role.name || "") : ""
    readonly property string roleDescription: role ? (role.description || "") : ""
    readonly property string iconUrl: role ? (role.iconUrl || "") : ""
    readonly property color roleColor: role && role.color ? AvatarRules.parseGroupColor(role.color) : Theme.colors.primary
    readonly property color surface: surfaceColor.a > 0 ? surfaceColor : Theme.colors.backgroundRaised
    readonly property bool usable: BadgeRules.isUsablePictureUrl(iconUrl)
    readonly property bool vector: usable && BadgeRules.isVectorPicture(iconUrl)
    readonly property string tooltipText: BadgeRules.roleIconTooltip(roleName, roleDescription)
    readonly property bool pictureFailed: picture.status === AppNetworkImage.Error
    readonly property bool pictureLoading: usable && !pictureFailed && picture.status !== AppNetworkImage.Ready

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        objectName: "letterFace"
        anchors.fill: parent
        radius: 4
        // A raster picture draws nothing while it loads; a vector one keeps a plain square.
        visible: !root.usable || root.pictureFailed || (root.vector && root.pictureLoading)
        color: root.vector ? Theme.colors.tintedSurface(root.roleColor, root.surface, Theme.isLight ? 0.15 : 0.22)
                           : Theme.colors.tintedSurface(root.roleColor, root.surface, Theme.isLight ? 0.16 : 0.24)
        Text {
            anchors.fill: parent
            objectName: "letter"
            visible: !root.usable || (root.pictureFailed && !root.vector)
            text: BadgeRules.roleLetter(root.roleName)
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: root.size * 0.65
            font.weight: 700
            color: Theme.colors.onTintedSurface(root.roleColor, root.surface, Theme.isLight ? 0.16 : 0.24)
        }
        AppIcon {
            anchors.centerIn: parent
            objectName: "vectorFailedGlyph"
            visible: root.vector && root.pictureFailed
            icon: AppIcons.fromCodePoint(0xE40A)
            size: root.size * 0.65
            color: Theme.colors.onTintedSurface(root.roleColor, root.surface, Theme.isLight ? 0.15 : 0.22)
        }
    }

    // Through the image cache, drawn into the badge's rounded square (in every backend).
    AppNetworkImage {
        id: picture
        objectName: "picture"
        anchors.fill: parent
        url: root.usable ? root.iconUrl.trim() : ""
        visible: status === AppNetworkImage.Ready
        cornerRadius: 4
        memCacheWidth: root.vector ? Math.round(root.size * Screen.devicePixelRatio)
                                   : Math.max(24, Math.min(256, Math.round(Screen.devicePixelRatio * root.size)))
    }

    // Opaque to taps, so views underneath don't take the badge's taps.
    MouseArea {
        anchors.fill: parent
        hoverEnabled: root.interactive
        cursorShape: root.interactive && !root.mobile ? Qt.PointingHandCursor : Qt.ArrowCursor
        property bool tapped: false
        onClicked: if (root.interactive) tapped = !tapped
        // Made on first use: a badge appears by the hundred in member lists.
        Loader {
            anchors.fill: parent
            active: root.interactive && root.tooltipText !== "" && (parent.containsMouse || parent.tapped)
            sourceComponent: PlainTextToolTip { visible: true; text: root.tooltipText }
        }
    }
}
