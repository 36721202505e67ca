import QtQuick
import Korvel

// A video attachment: never streamed here. The poster (or a film symbol) with one round button
// that downloads, cancels, or, once on disk, opens the video lightbox; below it the name, the
// status line and, for the finished file, the download button's actions.
Rectangle {
    id: card

    property string url
    property string fileName
    property string shownName: fileName
    property string sizeLabel
    property string typeLabel
    property real fileSize: 0
    property int recordWidth: 0
    property int recordHeight: 0
    property string posterUrl
    property real durationSeconds: 0
    property string heroTag
    property real availableWidth: 320

    property bool hovered: false
    readonly property bool mobile: ResponsiveContext.isMobile
    readonly property var progress: AttachmentActions.progress(url, fileName)
    readonly property bool downloaded: progress ? progress.ready : false
    readonly property bool downloading: progress ? progress.status === 1 : false
    readonly property int status: downloaded ? 2 : downloading ? 1 : 0
    readonly property string effectiveHeroTag: heroTag !== "" ? heroTag : AttachmentCardRules.fallbackHeroTag("video", url)
    readonly property size previewSize: ChatMediaPreviewDimensions.mediaSize(recordHeight, recordWidth, availableWidth)
    readonly property bool hasPoster: posterUrl !== "" && AttachmentCardRules.isPictureAddress(posterUrl)
    readonly property string durationText: AttachmentCardRules.formatDuration(durationSeconds)

    objectName: "videoAttachmentCard"
    implicitWidth: previewSize.width
    implicitHeight: column.implicitHeight
    radius: 12
    clip: true
    color: hovered && !mobile ? Theme.colors.hoverOn(Theme.colors.surface) : Theme.colors.surface
    border.width: Theme.isLight ? 1 : 0
    border.color: Theme.colors.border

    function handleVideoAction() {
        if (card.downloaded)
            openVideoLightbox(card.progress.path)
        else if (card.downloading)
            AttachmentActions.cancel(card.url)
        else
            AttachmentActions.download(card.fileName, card.url, card.fileSize)
    }

    function openVideoLightbox(localPath) {
        opener.open(lightboxPage, {
            url: card.url, fileName: card.fileName, shownName: card.shownName, fileSize: card.fileSize,
            pictureWidth: card.recordWidth, pictureHeight: card.recordHeight, posterUrl: card.posterUrl,
            durationSeconds: card.durationSeconds, typeLabel: card.typeLabel,
            localPath: localPath || "", heroTag: card.effectiveHeroTag
        })
    }

    AttachmentLightboxOpener { id: opener; context: card }
    Component { id: lightboxPage; AttachmentVideoLightbox {} }

    Column {
        id: column
        width: parent.width

        AppInteractiveScale {
            objectName: "videoPreview"
            width: card.previewSize.width
            height: card.previewSize.height
            sizedByContent: false
            scaleDown: 0.985
            hasTap: true
            onTapped: card.handleVideoAction()

            Rectangle {
                anchors.fill: parent
                color: Theme.colors.mediaOverlaySolid

                Item {
                    id: poster
                    objectName: "videoPoster"
                    property string heroTag: card.hasPoster ? card.effectiveHeroTag : ""
                    anchors.fill: parent
                    visible: card.hasPoster && posterImage.status !== AppNetworkImage.Error
                    AppNetworkImage {
                        id: posterImage
                        anchors.fill: parent
                        url: card.hasPoster ? card.posterUrl : ""
                        fit: AppNetworkImage.Cover
                        memCacheWidth: card.downloaded ? AttachmentCardRules.decodeWidth(card.previewSize.width, 2, false) : 32
                    }
                    Rectangle { anchors.fill: parent; color: Theme.colors.mediaOverlaySolid; opacity: card.downloaded ? 0 : 0.34 }
                }
                AppIcon {
                    visible: !poster.visible
                    anchors.centerIn: parent
                    size: 72
                    color: Qt.rgba(0.70, 0.76, 0.86, 0.24)
                    icon: AppIcons.fromCodePoint(0xE740)
                }
                Rectangle { anchors.fill: parent; color: Theme.colors.mediaOverlaySolid; opacity: card.downloaded ? 0.20 : 0.38 }

                Rectangle {
                    objectName: "videoActionButton"
                    anchors.centerIn: parent
                    width: 56
                    height: 56
                    radius: 28
                    color: Theme.colors.mediaOverlayBg
                    scale: card.hovered && !card.mobile ? 1.08 : 1
                    Behavior on scale { enabled: !Theme.motion.reduced; NumberAnimation { duration: 150 } }
                    AppLoader {
                        visible: card.downloading
                        anchors.centerIn: parent
                        size: 44
                        strokeWidth: 3.2
                        color: Theme.colors.mediaOverlayFg
                        value: card.progress && card.progress.progress > 0 ? card.progress.progress : undefined
                    }
                    AppIcon {
                        objectName: "videoActionIcon"
                        anchors.centerIn: parent
                        size: card.downloading ? 22 : card.downloaded ? 36 : 28
                        color: Theme.colors.mediaOverlayFg
                        icon: AppIcons.fromCodePoint(card.downloading ? 0xE4F6 : card.downloaded ? 0xE3D0 : 0xE20C)
                        iconStyle: card.downloaded ? AppIcons.Fill : -1
                    }
                }
                Rectangle {
                    objectName: "videoDurationPill"
                    visible: card.durationText !== ""
                    x: 10
                    y: parent.height - height - 10
                    width: durationRow.implicitWidth + 14
                    height: 22
                    radius: 11
                    color: Theme.colors.mediaOverlayBg
                    Row {
                        id: durationRow
                        anchors.centerIn: parent
                        spacing: 4
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 12; color: Theme.colors.mediaOverlayFg; icon: AppIcons.fromCodePoint(0xE3D0); iconStyle: AppIcons.Fill }
                        Text { anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: card.durationText; color: Theme.colors.mediaOverlayFg; font: KitFont.of(10.5, 700) }
                    }
                }
                Rectangle {
                    objectName: "videoTypePill"
                    x: parent.width - width - 10
                    y: 10
                    width: typeText.implicitWidth + 14
                    height: 22
                    radius: 11
                    color: Theme.colors.mediaOverlayBg
                    Text { id: typeText; anchors.centerIn: parent; textFormat: Text.PlainText; text: card.typeLabel; color: Theme.colors.mediaOverlayFg; font: KitFont.of(10.5, 700) }
                }
            }
        }

        Row {
            x: 14
            width: parent.width - 28
            height: 56
            spacing: 10
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                size: 20
                color: Theme.colors.textPrimary
                icon: AppIcons.fromCodePoint(0xE740)
            }
            AppInteractiveScale {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 30 - actions.width - 10
                height: 40
                sizedByContent: false
                scaleDown: 0.98
                hasTap: true
                onTapped: card.openVideoLightbox(card.downloaded ? card.progress.path : "")
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width
                    spacing: 4
                    Text {
                        objectName: "videoName"
                        width: parent.width
                        elide: Text.ElideMiddle
                        maximumLineCount: 1
                        textFormat: Text.PlainText
                        text: card.shownName
                        color: Theme.colors.textPrimary
                        font: KitFont.of(13.5, 600)
                    }
                    Row {
                        spacing: 4
                        width: parent.width
                        AppIcon { visible: card.downloaded; anchors.verticalCenter: parent.verticalCenter; size: 13; color: Theme.colors.online; icon: AppIcons.fromCodePoint(0xE184) }
                        Text {
                            objectName: "videoStatus"
                            width: parent.width - (card.downloaded ? 17 : 0)
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            textFormat: Text.PlainText
                            text: card.progress ? AttachmentCardRules.videoStatus(card.status, card.progress.progress, card.progress.receivedBytes,
                                                                                   card.progress.expectedSize > 0 ? card.progress.expectedSize : card.fileSize, card.sizeLabel) : ""
                            color: card.downloading ? Theme.colors.textPrimary : card.downloaded ? Theme.colors.successText : Theme.colors.textSecondary
                            font: KitFont.of(11.5, card.downloading || card.downloaded ? 600 : 400)
                        }
                    }
                }
            }
            DownloadActionButton {
                id: actions
                anchors.verticalCenter: parent.verticalCenter
                width: implicitWidth
                height: implicitHeight
                url: card.url
                fileName: card.fileName
                fileSize: card.fileSize
                showDownloadControls: false
            }
        }

        AppLoader {
            visible: card.downloading
            mode: AppLoader.Bar
            width: parent.width
            height: 3
            borderRadius: 0
            value: card.progress && card.progress.progress > 0 ? card.progress.progress : undefined
        }
    }

    HoverHandler {
        enabled: !card.mobile
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: card.hovered = hovered
    }
}
