import QtQuick
import Korvel

// One picture over the whole window: zoom from 0.8 to 5 (pinch, wheel, double tap to 2.5 about
// the tapped point), pan, drag the unzoomed picture to dismiss (fading the backdrop), pinch
// below 0.88 to close. A tap hides and shows the top bar with the name, size and resolution,
// and copy, copy link, share, save and a menu (open in browser, show in folder). Escape closes;
// Ctrl+C copies, also by the physical key in other layouts. Decodes stop at 8,192 pixels.
FocusScope {
    id: root

    property var route: null
    property string url
    property string fileName
    property string shownName: fileName
    property real fileSize: 0
    property int pictureWidth: 0
    property int pictureHeight: 0
    property string localPath
    property string heroTag

    property real dragOffset: 0
    property bool dragging: false
    property bool chromeVisible: true
    property bool savingFile: false
    property bool copyingImage: false
    property var doubleTapPoint: null
    // The zoom: a point p of the picture shows at zoomScale * p + (panX, panY).
    property real zoomScale: 1
    property real panX: 0
    property real panY: 0

    readonly property string infoText: AttachmentCardRules.mediaInfoText(pictureWidth, pictureHeight, fileSize)
    readonly property real chromeOpacity: LightboxGestureRules.chromeOpacity(dragOffset, chromeVisible)
    readonly property bool useLocal: localPath !== "" && localImage.status !== Image.Error
    readonly property bool webPicture: AttachmentCardRules.isPictureAddress(url)
    readonly property var pictureStatus: useLocal ? (localImage.status === Image.Ready ? AppNetworkImage.Ready : AppNetworkImage.Loading) : network.status
    readonly property int zoomMs: Theme.motion.reduced ? 0 : 200
    readonly property int springMs: Theme.motion.reduced ? 0 : 260

    objectName: "attachmentImageLightbox"
    focus: true
    Component.onCompleted: forceActiveFocus()
    Component.onDestruction: DesktopTitleBarNotifier.hideTitleBar = false

    function close() {
        if (route)
            route.pop()
    }

    function copyImage() {
        if (copyingImage)
            return
        copyingImage = true
        AttachmentActions.copyAttachment(root, fileName, fileSize, url, localPath, true, function() { root.copyingImage = false })
    }

    function save() {
        if (savingFile)
            return
        savingFile = true
        AttachmentActions.save(root, fileName, url, fileSize, function() { root.savingFile = false })
    }

    function showInFolder() {
        if (savingFile)
            return
        savingFile = true
        AttachmentActions.showInFolder(fileName, url, fileSize, function() { root.savingFile = false })
    }

    function animateZoomTo(scale, x, y) {
        zoomAnimation.stop()
        zoomScaleAnim.to = scale
        panXAnim.to = x
        panYAnim.to = y
        zoomAnimation.start()
    }

    function handleDoubleTap(point) {
        if (zoomAnimation.running)
            return
        const p = point ? point : Qt.point(width / 2, height / 2)
        const target = LightboxGestureRules.doubleTapTarget(zoomScale, p)
        animateZoomTo(target.scale, target.x, target.y)
    }

    // Zoom about a point of the view, within 0.8 and 5.
    function zoomAbout(factor, point) {
        const next = Math.max(0.8, Math.min(5, zoomScale * factor))
        const applied = next / zoomScale
        panX = point.x - applied * (point.x - panX)
        panY = point.y - applied * (point.y - panY)
        zoomScale = next
    }

    function release(velocity) {
        dragging = false
        const outcome = LightboxGestureRules.imageRelease(zoomScale, dragOffset, velocity)
        if (outcome.close) {
            close()
            return
        }
        if (outcome.resetZoom)
            animateZoomTo(1, 0, 0)
        if (outcome.springBack) {
            springAnimation.from = dragOffset
            springAnimation.restart()
        }
    }

    onZoomScaleChanged: if (zoomScale > 1.25 && chromeVisible) chromeVisible = false

    Keys.onPressed: function(event) {
        if (event.isAutoRepeat)
            return
        if (event.key === Qt.Key_Escape) {
            event.accepted = true
            root.close()
        } else if (LightboxGestureRules.isCopyShortcut(event.key, event.modifiers, event.nativeScanCode, event.isAutoRepeat)) {
            event.accepted = true
            root.copyImage()
        }
    }

    ParallelAnimation {
        id: zoomAnimation
        NumberAnimation { id: zoomScaleAnim; target: root; property: "zoomScale"; duration: root.zoomMs; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] }
        NumberAnimation { id: panXAnim; target: root; property: "panX"; duration: root.zoomMs; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] }
        NumberAnimation { id: panYAnim; target: root; property: "panY"; duration: root.zoomMs; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] }
    }
    NumberAnimation {
        id: springAnimation
        target: root
        property: "dragOffset"
        to: 0
        duration: root.springMs
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1]
    }

    Rectangle {
        objectName: "lightboxBackdrop"
        anchors.fill: parent
        color: Theme.colors.mediaOverlaySolid
        opacity: LightboxGestureRules.backdropOpacity(root.dragOffset)
    }

    // The picture area: follows the drag, shrinking a little, and holds the zoomed picture.
    Item {
        id: area
        objectName: "lightboxImageArea"
        anchors.fill: parent
        transform: [
            Scale { origin.x: area.width / 2; origin.y: area.height / 2; xScale: LightboxGestureRules.contentScale(root.dragOffset); yScale: xScale },
            Translate { y: root.dragOffset }
        ]

        Item {
            id: zoomed
            objectName: "lightboxZoom"
            width: area.width
            height: area.height
            transform: [
                Scale { xScale: root.zoomScale; yScale: root.zoomScale },
                Translate { x: root.panX; y: root.panY }
            ]

            Item {
                id: picture
                objectName: "lightboxPicture"
                property string heroTag: root.heroTag
                readonly property size natural: root.useLocal ? localImage.sourceSize
                                                  : network.decodedSize.width > 0 ? network.decodedSize : Qt.size(root.pictureWidth, root.pictureHeight)
                readonly property real fit: natural.width > 0 && natural.height > 0
                                            ? Math.min(area.width / natural.width, area.height / natural.height) : 1
                width: natural.width > 0 ? natural.width * fit : area.width
                height: natural.height > 0 ? natural.height * fit : area.height
                anchors.centerIn: parent

                Image {
                    id: localImage
                    objectName: "lightboxLocalImage"
                    anchors.fill: parent
                    visible: root.useLocal
                    source: root.localPath !== "" ? "file://" + root.localPath : ""
                    fillMode: Image.PreserveAspectFit
                    sourceSize: LightboxGestureRules.boundedDecodeSize(root.pictureWidth, root.pictureHeight)
                    asynchronous: true
                    cache: false
                }
                AppNetworkImage {
                    id: network
                    objectName: "lightboxNetworkImage"
                    anchors.fill: parent
                    visible: !root.useLocal
                    url: !root.useLocal && root.webPicture ? root.url : ""
                    fit: AppNetworkImage.Contain
                    memCacheWidth: 8192
                    memCacheHeight: 8192
                    opacity: status === AppNetworkImage.Ready ? 1 : 0
                    Behavior on opacity { enabled: !Theme.motion.reduced; NumberAnimation { duration: 100 } }
                }
            }
        }

        AppLoader {
            anchors.centerIn: parent
            visible: !root.useLocal && root.webPicture && network.status === AppNetworkImage.Loading
            size: 38
            color: Theme.colors.mediaOverlayFg
        }
        AppIcon {
            objectName: "lightboxFailure"
            anchors.centerIn: parent
            visible: !root.useLocal && (!root.webPicture || network.status === AppNetworkImage.Error)
            size: 64
            color: Theme.colors.mediaOverlayFg
            opacity: 0.4
            icon: AppIcons.fromCodePoint(0xE2CA)
        }
    }

    // Gestures over the whole window: taps toggle the top bar, double taps zoom, drags pan or
    // dismiss, pinches and the wheel zoom.
    // A single tap counts once no second tap follows it; a second tap near the first within the
    // double-click interval is a double tap.
    Timer {
        id: singleTap
        property point at: Qt.point(0, 0)
        interval: Qt.styleHints.mouseDoubleClickInterval
        onTriggered: if (LightboxGestureRules.tapTogglesChrome(root.dragOffset)) root.chromeVisible = !root.chromeVisible
    }
    TapHandler {
        id: taps
        objectName: "lightboxTaps"
        // The handler's own tap count may join taps far apart: the distance is checked here.
        function tapAt(p) {
            if (singleTap.running && Math.abs(p.x - singleTap.at.x) < 24 && Math.abs(p.y - singleTap.at.y) < 24) {
                singleTap.stop()
                root.doubleTapPoint = p
                root.handleDoubleTap(p)
                return
            }
            singleTap.at = p
            singleTap.restart()
        }
        onSingleTapped: function(eventPoint) { tapAt(eventPoint.position) }
        onDoubleTapped: function(eventPoint) { tapAt(eventPoint.position) }
    }
    DragHandler {
        id: drag
        target: null
        property point last: Qt.point(0, 0)
        onActiveChanged: {
            if (active) {
                springAnimation.stop()
                root.dragging = true
                last = centroid.position
            } else {
                root.release(centroid.velocity.y)
            }
        }
        onCentroidChanged: {
            if (!active)
                return
            const dx = centroid.position.x - last.x
            const dy = centroid.position.y - last.y
            last = centroid.position
            const before = root.dragOffset
            root.dragOffset = LightboxGestureRules.zoomDragOffset(root.dragOffset, dy, root.zoomScale, root.panY, 1)
            if (root.zoomScale > 1.05) {
                root.panX += dx
                if (root.dragOffset === before)
                    root.panY += dy
            }
        }
    }
    PinchHandler {
        target: null
        property real lastScale: 1
        onActiveChanged: {
            if (active) {
                lastScale = 1
                root.dragging = true
                root.dragOffset = 0
            } else {
                root.release(0)
            }
        }
        onUpdated: {
            if (!active)
                return
            root.zoomAbout(activeScale / lastScale, centroid.position)
            lastScale = activeScale
        }
    }
    WheelHandler {
        onWheel: function(event) {
            const steps = event.angleDelta.y / 120
            if (steps !== 0)
                root.zoomAbout(Math.pow(1.15, steps), Qt.point(event.x, event.y))
            if (root.zoomScale < 1 && !zoomAnimation.running)
                root.release(0)
        }
    }

    // The top bar.
    Rectangle {
        id: bar
        objectName: "lightboxTopBar"
        anchors.left: parent.left
        anchors.right: parent.right
        height: barRow.implicitHeight + 16
        color: Theme.colors.mediaOverlaySubtle
        opacity: root.chromeOpacity
        enabled: LightboxGestureRules.chromeTakesPointer(opacity)
        Behavior on opacity { enabled: !root.dragging && !Theme.motion.reduced; NumberAnimation { duration: 150; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] } }

        Row {
            id: barRow
            x: 8
            y: 6
            width: parent.width - 16
            spacing: 4
            AppIconButton {
                objectName: "lightboxClose"
                anchors.verticalCenter: parent.verticalCenter
                size: 36
                iconSize: 20
                icon: AppIcons.fromCodePoint(0xE4F6)
                color: Theme.colors.mediaOverlayFg
                tooltip: L10n.t.close
                onPressed: root.close()
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 36 - 5 * 36 - 6 * 4
                Text {
                    objectName: "lightboxName"
                    width: parent.width
                    elide: Text.ElideMiddle
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                    text: root.shownName
                    color: Theme.colors.mediaOverlayFg
                    font: KitFont.of(14, 600)
                }
                Text {
                    objectName: "lightboxInfo"
                    visible: root.infoText !== ""
                    width: parent.width
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                    text: root.infoText
                    color: Theme.colors.mediaOverlayMuted
                    font: KitFont.of(11.5, 400)
                }
            }
            Item {
                anchors.verticalCenter: parent.verticalCenter
                width: 36
                height: 36
                AppIconButton {
                    objectName: "lightboxCopyImage"
                    visible: !root.copyingImage
                    anchors.fill: parent
                    size: 36
                    iconSize: 20
                    icon: AppIcons.fromCodePoint(0xE1CA)
                    color: Theme.colors.mediaOverlayFg
                    tooltip: L10n.t.copyImage
                    onPressed: root.copyImage()
                }
                AppLoader { visible: root.copyingImage; anchors.centerIn: parent; size: 18; color: Theme.colors.mediaOverlayFg }
            }
            AppIconButton {
                objectName: "lightboxCopyLink"
                anchors.verticalCenter: parent.verticalCenter
                size: 36
                iconSize: 20
                icon: AppIcons.fromCodePoint(0xE2E2)
                color: Theme.colors.mediaOverlayFg
                tooltip: L10n.t.copyMediaLink
                onPressed: AttachmentActions.copyLink(root, root.url)
            }
            AppIconButton {
                objectName: "lightboxShare"
                anchors.verticalCenter: parent.verticalCenter
                size: 36
                iconSize: 20
                icon: AppIcons.fromCodePoint(0xE408)
                color: Theme.colors.mediaOverlayFg
                tooltip: L10n.t.share
                onPressed: AttachmentActions.shareLink(root.fileName, root.url)
            }
            AppIconButton {
                objectName: "lightboxSave"
                anchors.verticalCenter: parent.verticalCenter
                enabled: !root.savingFile
                opacity: enabled ? 1 : 0.5
                size: 36
                iconSize: 20
                icon: AppIcons.fromCodePoint(0xE20C)
                color: Theme.colors.mediaOverlayFg
                tooltip: L10n.t.saveToDevice
                onPressed: root.save()
            }
            AppPopupMenuButton {
                objectName: "lightboxMore"
                anchors.verticalCenter: parent.verticalCenter
                tooltip: L10n.t.moreOptions
                icon: AppIcons.fromCodePoint(0xE1FE)
                offset: Qt.point(0, 36)
                entries: [
                    { value: "browser", label: L10n.t.openInBrowser, icon: AppIcons.fromCodePoint(0xE288) },
                    { value: "folder", label: L10n.t.showInFolder, icon: AppIcons.fromCodePoint(0xE256) }
                ]
                onSelected: function(value) {
                    if (value === "browser")
                        AttachmentActions.openExternal(root.url)
                    else if (value === "folder")
                        root.showInFolder()
                }
            }
        }
    }
}
