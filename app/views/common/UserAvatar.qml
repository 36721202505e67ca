import QtQuick
import Korvel

// A person's round avatar: the picture, or the first letter of the name on the person's accent
// colour, the deleted-account glyph, and an optional presence dot on the edge.
Item {
    id: root

    property var user: undefined
    property string avatarUrl: ""
    property string name: ""
    property real size: 40
    property bool showStatus: false
    property string status: ""
    property color statusRingColor: "transparent"
    property bool alwaysAnimate: false
    // Pairs this avatar with the one of the same tag on a route opened over it or beneath it: the
    // route flies one into the other (AppHeroFlight, a cross-fade of the two ends).
    property string heroTag: ""
    // The animated-media scope around the view, when there is one.
    property bool scopeAnimates: false

    readonly property bool hasUser: user !== undefined && user !== null
    readonly property string pictureUrl: avatarUrl !== "" ? avatarUrl : (hasUser ? user.avatarUrl : "")
    readonly property bool hasPicture: pictureUrl !== ""
    readonly property bool deleted: hasUser && user.isDeleted
    readonly property string shownStatus: status !== "" ? status : (hasUser ? user.status : "offline")
    readonly property string initial: AvatarRules.initialFor(name, hasUser ? (user.displayName !== "" ? user.displayName : user.username) : "",
                                                             deleted, hasUser)
    readonly property color discColor: hasUser ? Theme.colors.solidAccentFill(user.primaryAccentColor) : Theme.colors.primary
    readonly property bool pictureFailed: picture.status === AppNetworkImage.Error
    readonly property bool pictureLoading: hasPicture && !deleted && picture.status !== AppNetworkImage.Ready && !pictureFailed

    implicitWidth: size
    implicitHeight: size

    Rectangle {
        id: disc
        objectName: "disc"
        anchors.fill: parent
        radius: width / 2
        color: root.deleted || root.pictureLoading ? Theme.colors.neutralFill
              : (root.hasPicture && !root.pictureFailed ? "transparent" : root.discColor)

        // Through the image cache, drawn into the disc itself (round in every backend).
        AppNetworkImage {
            id: picture
            objectName: "picture"
            anchors.fill: parent
            visible: root.hasPicture && !root.deleted && status === AppNetworkImage.Ready
            url: root.hasPicture && !root.deleted ? root.pictureUrl : ""
            cornerRadius: -1
            memCacheWidth: AvatarRules.pictureDecodeWidth(Screen.devicePixelRatio, root.size)
        }

        Text {
            objectName: "initial"
            anchors.fill: parent
            visible: !root.deleted && (!root.hasPicture || picture.status !== AppNetworkImage.Ready)
            text: root.initial
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: root.size * 0.42
            font.weight: 600
            lineHeight: 1.0
            maximumLineCount: 1
            elide: Text.ElideNone
            clip: true
            color: root.pictureLoading ? Theme.colors.textMuted : Theme.colors.foregroundOn(disc.color)
        }

        AppIcon {
            objectName: "deletedGlyph"
            anchors.centerIn: parent
            visible: root.deleted
            icon: AppIcons.fromCodePoint(0xE4CE)
            size: root.size * 0.58
            color: Theme.colors.textMuted
        }
    }

    StatusDot {
        objectName: "statusDot"
        visible: root.showStatus && !root.deleted
        size: root.size * 0.3
        width: size
        height: size
        ringed: true
        status: root.shownStatus !== "" ? root.shownStatus : "offline"
        ringColor: root.statusRingColor.a > 0 ? root.statusRingColor : Theme.colors.surface
        ringWidth: 2
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: -1
        anchors.bottomMargin: -1
    }
}
