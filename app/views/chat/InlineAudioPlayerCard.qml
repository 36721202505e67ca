import QtQuick
import QtQuick.Controls
import Korvel

// A sound attachment: plays only its downloaded copy. The first tap downloads it (following the
// shared record of its url); then the same button plays and pauses. Once the player reports a
// running time a seek bar shows under the row.
Rectangle {
    id: card

    property string url
    property string fileName
    property string shownName: fileName
    property string sizeLabel
    property string typeLabel
    property real fileSize: 0
    property real maxWidth: 320

    property bool hovered: false
    readonly property bool mobile: ResponsiveContext.isMobile
    readonly property var progress: AttachmentActions.progress(url, fileName)
    readonly property bool downloading: progress ? progress.status === 1 : false
    readonly property bool ready: progress ? progress.ready : false
    readonly property alias playback: playback
    readonly property bool showsSeekBar: playback.hasDuration || playback.durationMs > 0

    objectName: "inlineAudioPlayerCard"
    implicitWidth: maxWidth
    implicitHeight: column.implicitHeight
    radius: 12
    clip: true
    color: (hovered || playButton.activeFocus) && !mobile ? Theme.colors.hoverOn(Theme.colors.surface) : Theme.colors.surface
    border.width: Theme.isLight ? 1 : 0
    border.color: Theme.colors.border
    Behavior on color { enabled: !Theme.motion.reduced; ColorAnimation { duration: 150 } }

    function tapPlay() {
        if (playback.loading)
            return
        if (card.downloading)
            AttachmentActions.cancel(card.url)
        else if (card.ready)
            playback.togglePlay(card.progress.path)
        else
            AttachmentActions.download(card.fileName, card.url, card.fileSize)
    }

    InlineAudioPlayback {
        id: playback
        url: card.url
        fileName: card.fileName
        fileSize: card.fileSize
    }

    Column {
        id: column
        width: parent.width

        Row {
            x: 12
            width: parent.width - 24
            height: 68
            spacing: 10

            FocusScope {
                id: playButton
                objectName: "audioPlayButton"
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                activeFocusOnTab: true
                Keys.onSpacePressed: card.tapPlay()
                Keys.onReturnPressed: card.tapPlay()
                readonly property string face: playback.loading ? "loading" : card.downloading ? "downloading"
                                              : !card.ready ? "download" : playback.playing ? "pause" : "play"

                AppInteractiveScale {
                    anchors.fill: parent
                    sizedByContent: false
                    scaleDown: 0.9
                    hasTap: true
                    interactive: !playback.loading
                    onTapped: card.tapPlay()
                    Rectangle {
                        anchors.fill: parent
                        radius: 22
                        color: Theme.colors.primary
                        AppLoader {
                            visible: playButton.face === "loading"
                            anchors.centerIn: parent
                            size: 20
                            color: Theme.colors.foregroundOn(Theme.colors.primary)
                        }
                        AppLoader {
                            visible: playButton.face === "downloading"
                            anchors.centerIn: parent
                            size: 32
                            strokeWidth: 2.5
                            color: Theme.colors.foregroundOn(Theme.colors.primary)
                            value: card.progress && card.progress.progress > 0 ? card.progress.progress : undefined
                        }
                        AppIcon {
                            objectName: "audioButtonIcon"
                            visible: playButton.face !== "loading"
                            anchors.centerIn: parent
                            size: playButton.face === "downloading" ? 18 : playButton.face === "download" ? 22 : 26
                            color: Theme.colors.foregroundOn(Theme.colors.primary)
                            icon: AppIcons.fromCodePoint(playButton.face === "downloading" ? 0xE4F6
                                                         : playButton.face === "download" ? 0xE20C
                                                         : playButton.face === "pause" ? 0xE39E : 0xE3D0)
                            iconStyle: playButton.face === "play" || playButton.face === "pause" ? AppIcons.Fill : -1
                        }
                    }
                }
                HoverHandler { cursorShape: playback.loading ? Qt.ArrowCursor : Qt.PointingHandCursor }
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 44 - actions.width - 20
                spacing: 4
                Text {
                    objectName: "audioName"
                    width: parent.width
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                    text: card.shownName
                    color: Theme.colors.textPrimary
                    font: KitFont.of(13.5, 600)
                }
                Item {
                    width: parent.width
                    height: 16
                    Row {
                        spacing: 6
                        width: parent.width - timeText.implicitWidth - 8
                        clip: true
                        anchors.verticalCenter: parent.verticalCenter
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: typeText.implicitWidth + 8
                            height: 14
                            radius: 4
                            color: Theme.colors.neutralFill
                            Text { id: typeText; anchors.centerIn: parent; textFormat: Text.PlainText; text: card.typeLabel; color: Theme.colors.textSecondary; font: KitFont.of(9, 700) }
                        }
                        Text {
                            objectName: "audioStatus"
                            anchors.verticalCenter: parent.verticalCenter
                            textFormat: Text.PlainText
                            text: card.progress ? AttachmentCardRules.audioStatus(card.ready ? 2 : card.progress.status === 2 ? 0 : card.progress.status,
                                                                                   card.progress.progress, card.progress.receivedBytes, card.sizeLabel) : card.sizeLabel
                            color: card.downloading ? Theme.colors.primaryText : card.ready ? Theme.colors.successText : Theme.colors.textSecondary
                            font: KitFont.of(11.5, card.ready || card.downloading ? 600 : 400)
                        }
                    }
                    Text {
                        id: timeText
                        objectName: "audioTime"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: playback.timeText
                        color: Theme.colors.textMuted
                        font: KitFont.of(11, 500)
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

        Item {
            objectName: "audioSeekSection"
            width: parent.width
            height: card.showsSeekBar ? 28 : 0
            clip: true
            Behavior on height { enabled: !Theme.motion.reduced; NumberAnimation { duration: 250; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] } }
            Slider {
                id: seek
                objectName: "audioSeekBar"
                visible: card.showsSeekBar
                x: 14
                width: parent.width - 28
                height: 24
                from: 0
                to: Math.max(1, playback.durationMs)
                value: Math.min(Math.max(playback.positionMs, 0), to)
                live: true
                onMoved: playback.seek(value)
                background: Rectangle {
                    x: seek.leftPadding
                    y: seek.topPadding + seek.availableHeight / 2 - 1.5
                    width: seek.availableWidth
                    height: 3
                    radius: 1.5
                    color: Theme.colors.neutralFill
                    Rectangle { width: seek.visualPosition * parent.width; height: parent.height; radius: 1.5; color: Theme.colors.primary }
                }
                handle: Rectangle {
                    x: seek.leftPadding + seek.visualPosition * (seek.availableWidth - width)
                    y: seek.topPadding + seek.availableHeight / 2 - height / 2
                    width: 12
                    height: 12
                    radius: 6
                    color: Theme.colors.primary
                }
            }
        }

        AppLoader {
            visible: card.downloading
            mode: AppLoader.Bar
            width: parent.width
            height: 3
            borderRadius: 0
            color: Theme.colors.primary
            value: card.progress && card.progress.progress > 0 ? card.progress.progress : undefined
        }
    }

    HoverHandler {
        enabled: !card.mobile
        onHoveredChanged: card.hovered = hovered
    }
}
