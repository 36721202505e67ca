import QtQuick
import Korvel

// A picture attachment: a rounded preview sized by the picture's shape, the running download
// of its url (shared with every view of it), copy, copy link and save on a right click, and the
// image lightbox on a tap. Pictures load only from http(s) addresses; any other shows the
// placeholder face.
Item {
    id: card

    property string url
    property string fileName
    property string shownName: fileName
    property real fileSize: 0
    property int recordWidth: 0
    property int recordHeight: 0
    property string thumbnailUrl
    property string heroTag
    property real availableWidth: 320

    property bool hovered: false
    property bool hoveredOnce: false

    readonly property var progress: AttachmentActions.progress(url, fileName)
    readonly property bool downloaded: progress ? progress.ready : false
    readonly property bool downloading: progress ? progress.status === 1 : false
    readonly property bool mobile: ResponsiveContext.isMobile
    readonly property bool animated: AttachmentCardRules.isAnimatedPicture(url, fileName)
    readonly property bool webPicture: AttachmentCardRules.isPictureAddress(url)
    readonly property string effectiveHeroTag: heroTag !== "" ? heroTag : AttachmentCardRules.fallbackHeroTag("image", url)
    // The picture's own size once loaded, where the record gave none.
    readonly property bool recordSized: recordWidth >= 1 && recordHeight >= 1
    readonly property size measured: !recordSized && network.status === AppNetworkImage.Ready ? network.decodedSize : Qt.size(0, 0)
    readonly property size previewSize: ChatMediaPreviewDimensions.mediaSize(
        recordSized ? recordHeight : measured.height, recordSized ? recordWidth : measured.width, availableWidth)
    readonly property int decodeWidth: AttachmentCardRules.decodeWidth(previewSize.width, Screen.devicePixelRatio, animated)

    objectName: "imageAttachmentCard"
    implicitWidth: previewSize.width
    implicitHeight: previewSize.height

    function handleCardAction() {
        opener.open(lightboxPage, {
            url: card.url, fileName: card.fileName, shownName: card.shownName, fileSize: card.fileSize,
            pictureWidth: card.recordWidth, pictureHeight: card.recordHeight,
            localPath: card.downloaded ? card.progress.path : "", heroTag: card.effectiveHeroTag
        })
    }

    function openMenu(position) {
        AppContextMenu.show(card, [
            { value: "copy_image", label: L10n.t.copyImage, icon: AppIcons.fromCodePoint(0xE1CA) },
            { value: "copy_link", label: L10n.t.copyMediaLink, icon: AppIcons.fromCodePoint(0xE2E2) },
            { value: "save", label: L10n.t.saveToDevice, icon: AppIcons.fromCodePoint(0xE20C) }
        ], { position: AppContextMenu.positionFromOffset(card, card.mapToItem(null, position.x, position.y)) }, function(value) {
            if (!card.visible || value === undefined || value === null)
                return
            if (value === "copy_image")
                AttachmentActions.copyAttachment(card, card.fileName, card.fileSize, card.url,
                                                 card.downloaded ? card.progress.path : "", true)
            else if (value === "copy_link")
                AttachmentActions.copyLink(card, card.url)
            else if (value === "save")
                AttachmentActions.save(card, card.fileName, card.url, card.fileSize)
        })
    }

    AttachmentLightboxOpener { id: opener; context: card }
    Component { id: lightboxPage; AttachmentImageLightbox {} }

    AppInteractiveScale {
        id: press
        anchors.fill: parent
        sizedByContent: false
        scaleDown: 0.985
        hasTap: true
        onTapped: card.handleCardAction()

        Rectangle {
            id: frame
            anchors.fill: parent
            radius: 12
            clip: true
            color: card.hovered && !card.mobile ? Theme.colors.hoverOn(Theme.colors.surface) : Theme.colors.surface
            Behavior on width { enabled: !Theme.motion.reduced; NumberAnimation { duration: 150; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] } }
            Behavior on height { enabled: !Theme.motion.reduced; NumberAnimation { duration: 150; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] } }

            // The placeholder: the thumbnail decoded tiny (stretching blurs it), else a picture icon.
            Rectangle {
                id: placeholder
                objectName: "imagePlaceholder"
                anchors.fill: parent
                color: Theme.colors.mediaOverlaySolid
                visible: !card.downloaded ? network.status !== AppNetworkImage.Ready : local.status !== Image.Ready
                AppNetworkImage {
                    anchors.fill: parent
                    visible: card.thumbnailUrl !== "" && AttachmentCardRules.isPictureAddress(card.thumbnailUrl)
                    url: visible ? card.thumbnailUrl : ""
                    fit: AppNetworkImage.Cover
                    memCacheWidth: 32
                }
                Rectangle {
                    anchors.fill: parent
                    color: Theme.colors.mediaOverlaySolid
                    opacity: card.thumbnailUrl !== "" ? 0.36 : 0
                }
                AppIcon {
                    anchors.centerIn: parent
                    visible: card.thumbnailUrl === ""
                    size: 48
                    color: Qt.rgba(0.70, 0.76, 0.86, 0.25)
                    icon: AppIcons.fromCodePoint(0xE2CA)
                }
            }

            // The picture: the downloaded copy once on disk, else the network picture; the change cross-fades.
            Item {
                id: picture
                objectName: "imagePicture"
                property string heroTag: card.effectiveHeroTag
                anchors.fill: parent
                AppNetworkImage {
                    id: network
                    objectName: "imageNetwork"
                    anchors.fill: parent
                    url: card.webPicture ? card.url : ""
                    fit: AppNetworkImage.Cover
                    cornerRadius: 12
                    memCacheWidth: card.decodeWidth
                    opacity: card.downloaded && local.status === Image.Ready ? 0 : 1
                    Behavior on opacity { enabled: !Theme.motion.reduced; NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
                }
                Image {
                    id: local
                    objectName: "imageLocal"
                    anchors.fill: parent
                    source: card.downloaded ? "file://" + card.progress.path : ""
                    fillMode: Image.PreserveAspectCrop
                    sourceSize.width: card.decodeWidth
                    asynchronous: true
                    cache: false
                    opacity: status === Image.Ready ? 1 : 0
                    Behavior on opacity { enabled: !Theme.motion.reduced; NumberAnimation { duration: 180; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.22, 1.0, 0.36, 1.0, 1, 1] } }
                }
            }

            // A running download: the cancel circle and the progress pill.
            Rectangle {
                id: cancelCircle
                objectName: "imageCancelDownload"
                visible: card.downloading
                anchors.centerIn: parent
                width: 52
                height: 52
                radius: 26
                color: Theme.colors.mediaOverlayBg
                scale: card.hovered && !card.mobile ? 1.08 : 1
                Behavior on scale { enabled: !Theme.motion.reduced; NumberAnimation { duration: 150 } }
                AppLoader {
                    anchors.centerIn: parent
                    size: 42
                    strokeWidth: 3
                    color: Theme.colors.mediaOverlayFg
                    value: card.progress && card.progress.progress > 0 ? card.progress.progress : undefined
                }
                AppIcon { anchors.centerIn: parent; size: 22; color: Theme.colors.mediaOverlayFg; icon: AppIcons.fromCodePoint(0xE4F6) }
                TapHandler { onTapped: AttachmentActions.cancel(card.url) }
                HoverHandler { id: cancelHover; cursorShape: Qt.PointingHandCursor }
                PlainTextToolTip { visible: cancelHover.hovered; text: L10n.t.cancelDownload }
            }
            Rectangle {
                objectName: "imageProgressPill"
                visible: card.downloading
                x: 8
                y: parent.height - height - 8
                width: pillText.implicitWidth + 16
                height: 22
                radius: 11
                color: Theme.colors.mediaOverlayBg
                Text {
                    id: pillText
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: card.progress ? AttachmentCardRules.pillProgressText(card.progress.progress, card.progress.receivedBytes) : ""
                    color: Theme.colors.mediaOverlayFg
                    font: KitFont.of(11, 600)
                }
            }

            // The hover hint and the GIF badge.
            Rectangle {
                objectName: "imageHoverHint"
                visible: !card.mobile && (card.hovered || (card.hoveredOnce && !Theme.motion.reduced))
                opacity: card.hovered ? 1 : 0
                Behavior on opacity { enabled: !Theme.motion.reduced; NumberAnimation { duration: 150 } }
                x: parent.width - width - 8
                y: 8
                width: hintRow.implicitWidth + 14
                height: 22
                radius: 11
                color: Theme.colors.mediaOverlayBg
                Row {
                    id: hintRow
                    anchors.centerIn: parent
                    spacing: 4
                    AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 12; color: Theme.colors.mediaOverlayFg; icon: AppIcons.fromCodePoint(0xE30C) }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: L10n.t.longImageTapToView
                        color: Theme.colors.mediaOverlayFg
                        font: KitFont.of(11, 600)
                    }
                }
            }
            Rectangle {
                objectName: "imageGifBadge"
                visible: card.animated
                x: 8
                y: 8
                width: gifText.implicitWidth + 12
                height: 18
                radius: 9
                color: Theme.colors.mediaOverlayBg
                Text { id: gifText; anchors.centerIn: parent; text: "GIF"; textFormat: Text.PlainText; color: Theme.colors.mediaOverlayFg; font: KitFont.of(10, 800) }
            }
        }
    }

    HoverHandler {
        enabled: !card.mobile
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: {
            card.hovered = hovered
            if (hovered)
                card.hoveredOnce = true
        }
    }
    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: function(eventPoint) { card.openMenu(eventPoint.position) }
    }
}
