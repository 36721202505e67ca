import QtQuick
import Korvel

// A learning group's round avatar: its picture, or a monogram on the group's colour; where the
// caller allows it, an edit badge and a hover overlay to change the picture, and a busy overlay
// while an upload runs. A change of what the disc shows cross-fades over 150 ms.
Item {
    id: root

    property var group: undefined
    property string pictureUrl: ""
    property string name: ""
    property color color: "transparent"
    property real size: 40
    property color editBadgeRingColor: "transparent"
    property bool alwaysAnimate: false
    // Pairs this avatar with the one of the same tag on a route opened over it or beneath it: the
    // route flies one into the other (AppHeroFlight, a cross-fade of the two ends).
    property string heroTag: ""
    property bool editable: false
    property bool busy: false
    property string tooltip: ""
    // Set by the caller that can change or remove the picture.
    property bool tappable: false
    property bool secondaryTappable: false
    property bool mobile: false

    signal tapped()
    signal secondaryTapped(point globalPosition)

    readonly property bool hasGroup: group !== undefined && group !== null
    readonly property string trimmedUrl: (pictureUrl !== "" ? pictureUrl : (hasGroup ? group.iconUrl : "")).trim()
    readonly property bool hasPicture: trimmedUrl !== ""
    readonly property string shownName: (name !== "" ? name : (hasGroup ? group.name : "")).trim()
    readonly property string monogram: AvatarRules.monogram(shownName, size)
    readonly property color baseColor: color.a > 0 ? color : (hasGroup ? AvatarRules.parseGroupColor(group.color || "") : Theme.colors.primary)
    readonly property color fill: Theme.colors.solidAccentFill(baseColor)
    readonly property color textColor: Theme.colors.foregroundOn(fill)
    readonly property string faceIdentity: AvatarRules.faceIdentity(trimmedUrl, monogram, fill)
    readonly property bool hovered: hover.hovered && !busy
    readonly property string accessibleLabel: tooltip.trim() !== "" ? tooltip : shownName

    implicitWidth: size
    implicitHeight: size

    Accessible.role: tappable && !busy ? Accessible.Button : (hasPicture ? Accessible.Graphic : Accessible.NoRole)
    Accessible.name: accessibleLabel
    Accessible.ignored: accessibleLabel === "" && !tappable

    component Face: Item {
        id: face
        property string url
        property string text
        property color background
        property color foreground
        anchors.fill: parent
        readonly property bool failed: img.status === AppNetworkImage.Error
        readonly property bool loaded: img.status === AppNetworkImage.Ready

        Rectangle {
            anchors.fill: parent
            radius: width / 2
            visible: !face.loaded
            color: face.url === "" || face.failed ? face.background : Theme.colors.neutralFill
        }
        Text {
            objectName: "monogram"
            anchors.fill: parent
            visible: !face.loaded && face.text !== ""
            text: face.text
            textFormat: Text.PlainText
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.pixelSize: AvatarRules.monogramSize(face.text, root.size)
            font.weight: 700
            font.letterSpacing: face.text.length < 2 ? 0 : -0.3
            maximumLineCount: 1
            clip: true
            color: face.url === "" || face.failed ? face.foreground : Theme.colors.textMuted
        }
        AppIcon {
            anchors.centerIn: parent
            visible: !face.loaded && face.text === ""
            icon: AppIcons.fromCodePoint(root.editable ? 0xE10E : 0xE4D6)
            size: Math.max(10, Math.min(32, root.size * 0.46))
            color: face.url === "" || face.failed ? face.foreground : Theme.colors.textMuted
        }
        // Through the image cache, drawn into the disc itself (round in every backend).
        AppNetworkImage {
            id: img
            objectName: "picture"
            anchors.fill: parent
            url: face.url
            visible: face.loaded
            cornerRadius: -1
            memCacheWidth: AvatarRules.pictureDecodeWidth(Screen.devicePixelRatio, root.size)
        }
    }

    Rectangle {
        id: disc
        objectName: "disc"
        anchors.fill: parent
        radius: width / 2
        color: root.hasPicture ? Theme.colors.neutralFill : root.fill

        // Keyed cross-fade: the face of the old identity fades out while the new one fades in.
        Item {
            id: faces
            anchors.fill: parent
            property string shownIdentity: ""
            property Item current: null

            function swap() {
                if (shownIdentity === root.faceIdentity && current)
                    return
                shownIdentity = root.faceIdentity
                const old = current
                current = faceComponent.createObject(faces, {url: root.trimmedUrl, text: root.monogram,
                                                             background: root.fill, foreground: root.textColor,
                                                             opacity: old ? 0 : 1})
                if (!old)
                    return
                const ms = Theme.motion.duration(150)
                if (ms <= 0) {
                    old.destroy()
                    current.opacity = 1
                    return
                }
                fadeIn.target = current
                fadeOut.target = old
                fadeIn.duration = ms
                fadeOut.duration = ms
                fadeIn.restart()
                fadeOut.restart()
            }

            NumberAnimation { id: fadeIn; property: "opacity"; to: 1; easing.type: Easing.OutCubic }
            NumberAnimation {
                id: fadeOut; property: "opacity"; to: 0; easing.type: Easing.InCubic
                onFinished: if (target && target !== faces.current) target.destroy()
            }
            Component.onCompleted: swap()
            Connections {
                target: root
                function onFaceIdentityChanged() { faces.swap() }
            }
        }
        Component { id: faceComponent; Face {} }

        Rectangle {
            objectName: "hoverOverlay"
            anchors.fill: parent
            radius: width / 2
            visible: root.editable && root.tappable && !root.mobile
            color: Theme.colors.mediaOverlayBg
            opacity: root.hovered ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.motion.duration(150); easing.type: Easing.OutCubic } }
            AppIcon {
                anchors.centerIn: parent
                icon: AppIcons.fromCodePoint(0xE10E)
                size: Math.max(14, Math.min(26, root.size * 0.34))
                color: "#F6F8FB"
            }
        }

        Rectangle {
            objectName: "busyOverlay"
            anchors.fill: parent
            radius: width / 2
            visible: root.busy
            color: Theme.colors.mediaOverlayBg
            AppLoader {
                anchors.centerIn: parent
                size: Math.max(12, Math.min(28, root.size > 24 ? root.size * 0.42 : root.size * 0.65))
            }
        }
    }

    Rectangle {
        objectName: "editBadge"
        readonly property real g: Math.max(18, Math.min(26, root.size * 0.34))
        readonly property real ring: root.size < 56 ? 2 : 2.5
        visible: root.editable && !root.busy
        width: g + 2 * ring
        height: width
        radius: width / 2
        color: root.editBadgeRingColor
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: -2
        anchors.bottomMargin: -2
        Rectangle {
            anchors.centerIn: parent
            width: parent.g
            height: width
            radius: width / 2
            color: root.fill
            AppIcon {
                anchors.centerIn: parent
                icon: AppIcons.fromCodePoint(0xE10E)
                size: Math.max(10, Math.min(14, parent.width * 0.54))
                color: Theme.colors.foregroundOn(root.fill)
            }
        }
    }

    HoverHandler {
        id: hover
        enabled: (root.tappable || root.secondaryTappable) && !root.busy
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    TapHandler {
        objectName: "tap"
        enabled: root.tappable && !root.busy
        onTapped: root.tapped()
    }
    TapHandler {
        enabled: root.secondaryTappable && !root.busy
        acceptedButtons: Qt.RightButton
        onTapped: (point) => root.secondaryTapped(root.mapToGlobal(point.position))
    }
    Loader {
        anchors.fill: parent
        active: root.tooltip !== "" && hover.hovered
        sourceComponent: PlainTextToolTip { visible: true; text: root.tooltip }
    }
}
