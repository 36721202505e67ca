import QtQuick
import Korvel

// Any file that is not a picture, video or sound: a coloured type tile, the name, a status line
// that follows the download (size, progress, "Ready to open"), and the download button. A tap
// opens the file, downloading it first.
Rectangle {
    id: card

    property string url
    property string fileName
    property string shownName: fileName
    property string typeLabel
    property string sizeLabel
    property real fileSize: 0
    property real maxWidth: 320

    property bool hovered: false
    readonly property bool mobile: ResponsiveContext.isMobile
    readonly property var progress: AttachmentActions.progress(url, fileName)
    readonly property int status: progress ? (progress.status === 2 && !progress.ready ? 0 : progress.status) : 0
    readonly property bool downloading: status === 1
    readonly property bool downloaded: status === 2
    readonly property color badgeColor: AttachmentCardRules.fileColor(typeLabel)
    readonly property color accent: downloaded ? Theme.colors.success : badgeColor
    readonly property string statusText: progress
        ? AttachmentCardRules.documentStatus(status, progress.progress, progress.receivedBytes, progress.expectedSize > 0 ? progress.expectedSize : fileSize, sizeLabel, typeLabel)
        : sizeLabel

    objectName: "documentAttachmentCard"
    implicitWidth: maxWidth
    implicitHeight: 70
    radius: 12
    clip: true
    color: (hovered || activeFocus) && !mobile ? Theme.colors.hoverOn(Theme.colors.surface) : Theme.colors.surface
    border.width: Theme.isLight ? 1 : 0
    border.color: Theme.colors.border
    activeFocusOnTab: true
    Behavior on color { enabled: !Theme.motion.reduced; ColorAnimation { duration: 150 } }
    Keys.onReturnPressed: tap()
    Keys.onSpacePressed: tap()

    function tap() {
        if (card.downloaded)
            AttachmentActions.openFile(card, card.progress.path, card.fileName)
        else if (!card.downloading)
            AttachmentActions.downloadAndOpen(card, card.fileName, card.url, card.fileSize)
    }

    AppInteractiveScale {
        anchors.fill: parent
        sizedByContent: false
        scaleDown: 0.985
        hasTap: true
        onTapped: card.tap()

        Row {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 12
            spacing: 10

            Rectangle {
                objectName: "documentTile"
                anchors.verticalCenter: parent.verticalCenter
                width: 46
                height: 50
                radius: 12
                color: Theme.colors.tintedSurface(card.accent, Theme.colors.surface, -1, 0.14, 0.18)
                Column {
                    anchors.centerIn: parent
                    spacing: 3
                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        size: 22
                        icon: AttachmentCardRules.fileIcon(card.typeLabel)
                        color: Theme.colors.onTintedSurface(card.accent, Theme.colors.surface, -1, 0.14, 0.18)
                    }
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: badge.implicitWidth + 6
                        height: badge.implicitHeight + 2
                        radius: 4
                        color: card.accent
                        Text {
                            id: badge
                            objectName: "documentBadge"
                            anchors.centerIn: parent
                            textFormat: Text.PlainText
                            text: AttachmentCardRules.badgeText(card.typeLabel)
                            color: Theme.colors.foregroundOn(card.accent)
                            font: KitFont.of(8.5, 800)
                        }
                    }
                }
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 46 - actions.width - 20
                spacing: 3
                Text {
                    objectName: "documentName"
                    width: parent.width
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                    text: card.shownName
                    color: Theme.colors.textPrimary
                    font: KitFont.of(13.5, 600)
                }
                Row {
                    width: parent.width
                    spacing: 4
                    AppIcon {
                        visible: card.downloaded
                        anchors.verticalCenter: parent.verticalCenter
                        size: 13
                        color: Theme.colors.successText
                        icon: AppIcons.fromCodePoint(0xE184)
                    }
                    Text {
                        objectName: "documentStatus"
                        width: parent.width - (card.downloaded ? 17 : 0)
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        textFormat: Text.PlainText
                        text: card.statusText
                        color: card.downloading ? Theme.colors.primaryText : card.downloaded ? Theme.colors.successText : Theme.colors.textMuted
                        font: KitFont.of(11.5, card.downloading || card.downloaded ? 600 : 400)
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
                showDownloadControls: true
            }
        }

        AppLoader {
            objectName: "documentBar"
            visible: card.downloading
            mode: AppLoader.Bar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: 3
            size: 3
            borderRadius: 0
            color: card.badgeColor
            value: card.progress && card.progress.progress > 0 ? card.progress.progress : undefined
        }
    }

    HoverHandler {
        enabled: !card.mobile
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: card.hovered = hovered
    }
}
