import QtQuick
import Korvel

// A video over the whole window, not played here: the poster with the type and running time,
// and actions: play in the system's player once downloaded (downloading first), watch in the
// browser, copy the link, share, save, show in folder. Back, Escape or a drag up or down close.
FocusScope {
    id: root

    property var route: null
    property string url
    property string fileName
    property string shownName: fileName
    property real fileSize: 0
    property int pictureWidth: 0
    property int pictureHeight: 0
    property string posterUrl
    property real durationSeconds: 0
    property string typeLabel
    property string localPath
    property string heroTag

    property string knownPath: localPath
    property bool downloading: false
    property bool savingFile: false
    property bool playHovered: false
    property real dragOffset: 0
    property bool dragging: false

    readonly property var progress: AttachmentActions.progress(url, fileName)
    readonly property real downloadProgress: downloading && progress ? progress.progress : 0
    readonly property string metaText: AttachmentCardRules.mediaInfoText(pictureWidth, pictureHeight, fileSize)
    readonly property string durationText: AttachmentCardRules.formatDuration(durationSeconds)
    readonly property bool hasPoster: posterUrl !== "" && AttachmentCardRules.isPictureAddress(posterUrl)
    readonly property real chromeOpacity: LightboxGestureRules.chromeOpacity(dragOffset, true)

    objectName: "attachmentVideoLightbox"
    focus: true
    Component.onCompleted: {
        forceActiveFocus()
        // A download made earlier shows "Open file" even when the card passed no path.
        Qt.callLater(function() {
            const known = AttachmentActions.downloadedPath(root.url, root.fileName)
            if (known !== "")
                root.knownPath = known
        })
    }
    Component.onDestruction: DesktopTitleBarNotifier.hideTitleBar = false
    onLocalPathChanged: if (localPath !== "") knownPath = localPath

    function close() {
        if (route)
            route.pop()
    }

    function playWithSystemPlayer() {
        if (knownPath !== "") {
            AttachmentActions.openFile(root, knownPath, fileName)
            return
        }
        if (downloading)
            return
        downloading = true
        AttachmentActions.download(fileName, url, fileSize, function(path) {
            root.downloading = false
            if (path !== "") {
                root.knownPath = path
                AttachmentActions.openFile(root, path, root.fileName)
            }
        })
    }

    function save() {
        if (savingFile)
            return
        savingFile = true
        AttachmentActions.save(root, fileName, url, fileSize, function(path) {
            if (path !== "")
                root.knownPath = path
            root.savingFile = false
        })
    }

    function showInFolder() {
        if (savingFile)
            return
        savingFile = true
        AttachmentActions.showInFolder(fileName, url, 0, function(path) {
            if (path !== "")
                root.knownPath = path
            root.savingFile = false
        })
    }

    function share() {
        if (knownPath !== "")
            AttachmentActions.shareFile(knownPath, fileName)
        else
            AttachmentActions.shareLink(fileName, url)
    }

    Keys.onPressed: function(event) {
        if (event.key === Qt.Key_Escape && !event.isAutoRepeat) {
            event.accepted = true
            root.close()
        }
    }

    NumberAnimation {
        id: springAnimation
        target: root
        property: "dragOffset"
        to: 0
        duration: Theme.motion.reduced ? 0 : 260
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1]
    }

    Rectangle {
        objectName: "videoLightboxBackdrop"
        anchors.fill: parent
        color: Theme.colors.mediaOverlaySolid
        opacity: LightboxGestureRules.backdropOpacity(root.dragOffset)
        AppNetworkImage {
            anchors.fill: parent
            visible: root.hasPoster
            url: root.hasPoster ? root.posterUrl : ""
            fit: AppNetworkImage.Cover
            memCacheWidth: 120
            opacity: 0.14
        }
    }

    DragHandler {
        target: null
        xAxis.enabled: false
        property real last: 0
        onActiveChanged: {
            if (active) {
                springAnimation.stop()
                root.dragging = true
                last = centroid.position.y
            } else {
                root.dragging = false
                if (LightboxGestureRules.releaseDismisses(root.dragOffset, centroid.velocity.y)) {
                    root.close()
                } else {
                    springAnimation.from = root.dragOffset
                    springAnimation.restart()
                }
            }
        }
        onCentroidChanged: {
            if (!active)
                return
            root.dragOffset += centroid.position.y - last
            last = centroid.position.y
        }
    }

    Item {
        id: content
        objectName: "videoLightboxContent"
        anchors.fill: parent
        anchors.topMargin: 72
        anchors.leftMargin: 20
        anchors.rightMargin: 20
        anchors.bottomMargin: 20
        transform: [
            Scale { origin.x: content.width / 2; origin.y: content.height / 2; xScale: LightboxGestureRules.contentScale(root.dragOffset); yScale: xScale },
            Translate { y: root.dragOffset }
        ]

        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width, 800)
            spacing: 16

            Rectangle {
                id: panel
                objectName: "videoPanel"
                width: parent.width
                height: root.hasPoster ? Math.min(root.height * 0.58, width * 9 / 16) : 320
                radius: 16
                clip: true
                color: Theme.colors.mediaOverlayBg

                Item {
                    objectName: "videoLightboxPoster"
                    property string heroTag: root.hasPoster ? root.heroTag : ""
                    anchors.fill: parent
                    visible: root.hasPoster && posterImage.status !== AppNetworkImage.Error
                    AppNetworkImage {
                        id: posterImage
                        anchors.fill: parent
                        url: root.hasPoster ? root.posterUrl : ""
                        fit: AppNetworkImage.Contain
                    }
                }
                AppIcon {
                    visible: !root.hasPoster || posterImage.status === AppNetworkImage.Error
                    anchors.centerIn: parent
                    size: 64
                    color: Theme.colors.mediaOverlayMuted
                    icon: AppIcons.fromCodePoint(0xE740)
                }
                Rectangle { anchors.fill: parent; color: Theme.colors.mediaOverlaySolid; opacity: 0.32 }

                Item {
                    objectName: "videoPlayControl"
                    anchors.centerIn: parent
                    width: 180
                    height: 96
                    scale: root.playHovered ? 1.08 : 1
                    Behavior on scale { enabled: !Theme.motion.reduced; NumberAnimation { duration: 150 } }
                    Rectangle {
                        visible: !root.downloading
                        anchors.centerIn: parent
                        width: 72
                        height: 72
                        radius: 36
                        color: Theme.colors.primary
                        AppIcon { anchors.centerIn: parent; size: 34; color: Theme.colors.foregroundOn(Theme.colors.primary); icon: AppIcons.fromCodePoint(0xE3D0); iconStyle: AppIcons.Fill }
                    }
                    Column {
                        visible: root.downloading
                        anchors.centerIn: parent
                        width: parent.width
                        spacing: 6
                        AppLoader {
                            mode: AppLoader.Bar
                            width: parent.width
                            height: 3
                            color: Theme.colors.mediaOverlayFg
                            value: root.downloadProgress > 0 ? root.downloadProgress : undefined
                        }
                        Text {
                            objectName: "videoDownloadPercent"
                            anchors.horizontalCenter: parent.horizontalCenter
                            textFormat: Text.PlainText
                            text: Math.floor(root.downloadProgress * 100) + "%"
                            color: Theme.colors.mediaOverlayFg
                            font: KitFont.of(18, 700)
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            textFormat: Text.PlainText
                            text: L10n.t.downloadingVideo
                            color: Theme.colors.mediaOverlayMuted
                            font: KitFont.of(12, 500)
                        }
                    }
                    TapHandler { onTapped: root.playWithSystemPlayer() }
                    HoverHandler { cursorShape: Qt.PointingHandCursor; onHoveredChanged: root.playHovered = hovered }
                }
                Rectangle {
                    x: parent.width - width - 12
                    y: 12
                    width: typeText.implicitWidth + 14
                    height: 22
                    radius: 11
                    color: Theme.colors.mediaOverlayBg
                    Text { id: typeText; anchors.centerIn: parent; textFormat: Text.PlainText; text: root.typeLabel; color: Theme.colors.mediaOverlayFg; font: KitFont.of(10.5, 700) }
                }
                Rectangle {
                    objectName: "videoLightboxDuration"
                    visible: root.durationText !== ""
                    x: 12
                    y: parent.height - height - 12
                    width: durationRow.implicitWidth + 14
                    height: 22
                    radius: 11
                    color: Theme.colors.mediaOverlayBg
                    Row {
                        id: durationRow
                        anchors.centerIn: parent
                        spacing: 4
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; size: 12; color: Theme.colors.mediaOverlayFg; icon: AppIcons.fromCodePoint(0xE3D0); iconStyle: AppIcons.Fill }
                        Text { anchors.verticalCenter: parent.verticalCenter; textFormat: Text.PlainText; text: root.durationText; color: Theme.colors.mediaOverlayFg; font: KitFont.of(10.5, 700) }
                    }
                }
            }

            // The action bar.
            Rectangle {
                objectName: "videoActionBar"
                anchors.horizontalCenter: parent.horizontalCenter
                // One row where it fits; the buttons wrap onto further rows when narrow.
                width: Math.min(parent.width, 600)
                height: actions.implicitHeight + 12
                radius: height / 2 > 28 ? 20 : height / 2
                color: Theme.colors.mediaOverlayBg
                Flow {
                    id: actions
                    x: 8
                    y: 6
                    width: parent.width - 16
                    spacing: 6
                    AppModalButton {
                        objectName: "videoPlayButton"
                        text: root.knownPath === "" ? L10n.t.playVideo : L10n.t.openFile
                        filled: true
                        leadingIcon: AppIcons.fromCodePoint(0xE3D0)
                        onClicked: root.playWithSystemPlayer()
                    }
                    AppModalButton {
                        objectName: "videoWatchInBrowser"
                        text: L10n.t.watchInBrowser
                        labelColor: Theme.colors.mediaOverlayFg
                        leadingIcon: AppIcons.fromCodePoint(0xE288)
                        onClicked: AttachmentActions.openExternal(root.url)
                    }
                    Rectangle { width: 1; height: 28; color: Theme.colors.mediaOverlayMuted; opacity: 0.4 }
                    AppIconButton { objectName: "videoCopyLink"; size: 36; iconSize: 20; color: Theme.colors.mediaOverlayFg; icon: AppIcons.fromCodePoint(0xE2E2); tooltip: L10n.t.copyMediaLink; onPressed: AttachmentActions.copyLink(root, root.url) }
                    AppIconButton { objectName: "videoShare"; size: 36; iconSize: 20; color: Theme.colors.mediaOverlayFg; icon: AppIcons.fromCodePoint(0xE408); tooltip: L10n.t.share; onPressed: root.share() }
                    AppIconButton { objectName: "videoSave"; enabled: !root.savingFile; opacity: enabled ? 1 : 0.5; size: 36; iconSize: 20; color: Theme.colors.mediaOverlayFg; icon: AppIcons.fromCodePoint(0xE20C); tooltip: L10n.t.saveToDevice; onPressed: root.save() }
                    AppIconButton { objectName: "videoShowInFolder"; enabled: !root.savingFile; opacity: enabled ? 1 : 0.5; size: 36; iconSize: 20; color: Theme.colors.mediaOverlayFg; icon: AppIcons.fromCodePoint(0xE256); tooltip: L10n.t.showInFolder; onPressed: root.showInFolder() }
                }
            }
        }
    }

    // The top bar.
    Row {
        objectName: "videoLightboxTopBar"
        x: 8
        y: 8
        width: parent.width - 16
        spacing: 8
        opacity: root.chromeOpacity
        enabled: LightboxGestureRules.chromeTakesPointer(opacity)
        Behavior on opacity { enabled: !root.dragging && !Theme.motion.reduced; NumberAnimation { duration: 150 } }
        AppIconButton {
            objectName: "videoLightboxBack"
            size: 36
            iconSize: 20
            color: Theme.colors.mediaOverlayFg
            icon: AppIcons.fromCodePoint(0xE058)
            tooltip: L10n.t.back
            onPressed: root.close()
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 44
            Text { objectName: "videoLightboxName"; width: parent.width; elide: Text.ElideMiddle; maximumLineCount: 1; textFormat: Text.PlainText; text: root.shownName; color: Theme.colors.mediaOverlayFg; font: KitFont.of(14, 600) }
            Text { objectName: "videoLightboxMeta"; visible: root.metaText !== ""; width: parent.width; elide: Text.ElideRight; maximumLineCount: 1; textFormat: Text.PlainText; text: root.metaText; color: Theme.colors.mediaOverlayMuted; font: KitFont.of(11.5, 400) }
        }
    }
}
