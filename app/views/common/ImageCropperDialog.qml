import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvel

// The image cropper's content, in a dialog or a bottom sheet: the stage under the crop frame,
// zoom and quarter turns, and for an animation the mode switch, trim and cover frame. It closes
// with `finished(path)` after a save, or `finished("")` on Close or Cancel.
FocusScope {
    id: root

    property alias controller: cropper
    property int shape: CropShapes.Circle
    property string title: ""
    property bool isSheet: false
    property string sourcePath: ""
    // The picked file's bytes, when the flow already read them (or a video became an animation).
    property var sourceBytes: undefined

    signal finished(string path)

    implicitWidth: 398
    implicitHeight: column.implicitHeight + 32

    ImageCropperController {
        id: cropper
        shape: root.shape
        title: root.title
        onSaved: (path) => root.finished(path)
        onCancelled: root.finished("")
    }
    Component.onCompleted: {
        if (sourcePath !== "")
            cropper.loadFile(sourcePath)
        else if (sourceBytes !== undefined && sourceBytes !== null)
            cropper.loadBytes(sourceBytes)
    }
    // Inside a modal, the result closes it (a saved file's path, or "" for none).
    onFinished: (path) => ModalRoute.close(root, path)

    // The cropper's sliders: a 3 px track, the accent on the active part, the neutral track colour
    // on the rest, and a round thumb of radius 6.
    component CropTrack: Rectangle {
        property real from: 0
        property real to: 1
        height: 3
        radius: 1.5
        color: Theme.colors.neutralFill
        Rectangle {
            objectName: "activeTrack"
            x: parent.width * parent.from
            width: parent.width * (parent.to - parent.from)
            height: parent.height
            radius: parent.radius
            color: Theme.colors.primary
        }
    }
    component CropThumb: Rectangle {
        width: 12
        height: 12
        radius: 6
        color: Theme.colors.primary
    }
    component CropSlider: Slider {
        id: cropSlider
        opacity: enabled || cropper.processing ? 1 : 0.5
        background: CropTrack {
            x: cropSlider.leftPadding
            y: cropSlider.topPadding + (cropSlider.availableHeight - height) / 2
            width: cropSlider.availableWidth
            to: cropSlider.visualPosition
        }
        handle: CropThumb {
            x: cropSlider.leftPadding + cropSlider.visualPosition * (cropSlider.availableWidth - width)
            y: cropSlider.topPadding + (cropSlider.availableHeight - height) / 2
        }
    }

    component Segment: Rectangle {
        id: seg
        property string label
        property int glyph
        property bool selected
        signal chosen()
        Layout.fillWidth: true
        implicitHeight: segRow.implicitHeight + 16
        radius: 8
        color: selected ? (glyph === 0xE1F4 ? Theme.colors.primary : Theme.colors.surface) : "transparent"
        Behavior on color { ColorAnimation { duration: Theme.motion.duration(150) } }
        readonly property color ink: selected ? (glyph === 0xE1F4 ? Theme.colors.foregroundOn(Theme.colors.primary) : Theme.colors.primaryText)
                                              : Theme.colors.textSecondary
        Row {
            id: segRow
            anchors.centerIn: parent
            spacing: 6
            AppIcon { icon: AppIcons.fromCodePoint(seg.glyph); size: 14; color: seg.ink; anchors.verticalCenter: parent.verticalCenter }
            Text { text: seg.label; textFormat: Text.PlainText; font.pixelSize: 12; font.bold: true; color: seg.ink }
        }
        TapHandler { onTapped: seg.chosen() }
    }

    ColumnLayout {
        id: column
        x: 16
        y: 16
        width: root.width - 32
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Text {
                objectName: "title"
                Layout.fillWidth: true
                text: cropper.title
                textFormat: Text.PlainText
                font.pixelSize: 17
                font.bold: true
                color: Theme.colors.primaryText
                elide: Text.ElideRight
            }
            AppIconButton {
                objectName: "closeButton"
                visible: !root.isSheet
                enabled: !cropper.processing
                icon: AppIcons.fromCodePoint(0xE4F6)
                iconSize: 20
                tooltip: L10n.t.close
                onPressed: cropper.cancel()
            }
        }

        Rectangle {
            objectName: "modeSwitch"
            visible: cropper.animatedSource && !cropper.loading && cropper.errorText === ""
            Layout.fillWidth: true
            Layout.topMargin: 12
            implicitHeight: modes.implicitHeight + 8
            radius: 12
            color: Theme.colors.backgroundSecondary
            RowLayout {
                id: modes
                anchors.fill: parent
                anchors.margins: 4
                spacing: 4
                Segment {
                    objectName: "animatedSegment"
                    label: L10n.t.mediaStudioAnimatedMode
                    glyph: 0xE1F4
                    selected: cropper.animatedMode
                    onChosen: cropper.selectAnimatedMode()
                }
                Segment {
                    objectName: "staticSegment"
                    label: L10n.t.mediaStudioStaticMode
                    glyph: 0xE2CA
                    selected: !cropper.animatedMode
                    onChosen: cropper.selectStaticMode()
                }
            }
        }

        Rectangle {
            id: stageBox
            objectName: "stage"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            implicitWidth: Math.min(column.width, 350)
            implicitHeight: root.shape === CropShapes.Banner ? 210 : 280
            radius: 12
            color: Theme.colors.mediaOverlaySolid
            onWidthChanged: cropper.stageWidth = width

            ImageCropperStage {
                objectName: "cropStage"
                anchors.fill: parent
                cornerRadius: stageBox.radius
                visible: cropper.sourceKnown && cropper.errorText === ""
                controller: cropper
                overlayColor: Theme.colors.withAlpha(Theme.colors.mediaOverlaySolid, 0.68)
                gridColor: Theme.colors.withAlpha(Theme.colors.mediaOverlayFg, 0.2)
            }
            DragHandler {
                target: null
                onActiveChanged: if (active) cropper.beginGesture(centroid.position)
                onCentroidChanged: if (active) cropper.updateGesture(centroid.position, 1.0)
            }
            PinchHandler {
                target: null
                onActiveChanged: if (active) cropper.beginGesture(centroid.position)
                onActiveScaleChanged: if (active) cropper.updateGesture(centroid.position, activeScale)
            }
            WheelHandler { onWheel: (event) => cropper.wheel(-event.angleDelta.y) }

            Column {
                anchors.centerIn: parent
                visible: cropper.loading
                spacing: 12
                AppLoader { size: 34; color: Theme.colors.mediaOverlayFg; anchors.horizontalCenter: parent.horizontalCenter }
                Text { text: L10n.t.loadingImage; textFormat: Text.PlainText; font.pixelSize: 13; color: Theme.colors.mediaOverlayMuted }
            }
            Text {
                objectName: "errorText"
                anchors.fill: parent
                anchors.margins: 16
                visible: cropper.errorText !== ""
                text: cropper.errorText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.pixelSize: 13
                color: Theme.colors.errorText
            }
            Rectangle {
                objectName: "windowBadge"
                visible: cropper.animatedMode && cropper.sourceKnown && cropper.errorText === ""
                x: 8
                y: 8
                width: badgeText.implicitWidth + 16
                height: badgeText.implicitHeight + 8
                radius: height / 2
                color: Theme.colors.mediaOverlayBg
                Text { id: badgeText; anchors.centerIn: parent; text: cropper.windowBadge; textFormat: Text.PlainText; font.pixelSize: 11; font.bold: true; color: Theme.colors.mediaOverlayFg }
            }
            Rectangle {
                objectName: "playPill"
                visible: cropper.animatedMode && cropper.sourceKnown && cropper.errorText === ""
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.margins: 8
                width: playRow.implicitWidth + 20
                height: playRow.implicitHeight + 10
                radius: height / 2
                color: Theme.colors.mediaOverlayBg
                Row {
                    id: playRow
                    anchors.centerIn: parent
                    spacing: 4
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        icon: AppIcons.fromCodePoint(cropper.playing ? 0xE39E : 0xE3D0)
                        size: 13
                        color: Theme.colors.mediaOverlayFg
                    }
                    Text {
                        text: cropper.playing ? L10n.t.mediaStudioPausePreview : L10n.t.mediaStudioPlayPreview
                        textFormat: Text.PlainText
                        font.pixelSize: 11
                        font.weight: 600
                        color: Theme.colors.mediaOverlayFg
                    }
                }
                TapHandler { onTapped: cropper.togglePlaying() }
            }
        }

        RowLayout {
            objectName: "zoomRow"
            visible: cropper.sourceKnown
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 4
            AppIcon { objectName: "zoomOutIcon"; icon: AppIcons.fromCodePoint(0xE30E); size: 17; color: Theme.colors.textMuted }
            CropSlider {
                objectName: "zoomSlider"
                Layout.fillWidth: true
                from: 1
                to: 4
                value: cropper.zoom
                enabled: !cropper.processing
                onMoved: cropper.zoom = value
            }
            AppIcon { objectName: "zoomInIcon"; icon: AppIcons.fromCodePoint(0xE310); size: 17; color: Theme.colors.textMuted }
            AppIconButton {
                objectName: "rotateButton"
                Layout.leftMargin: 4
                enabled: !cropper.processing
                icon: AppIcons.fromCodePoint(0xE036)
                iconSize: 20
                color: Theme.colors.primaryText
                tooltip: L10n.t.rotate90
                onPressed: {
                    AppHaptics.selection()
                    cropper.rotateClockwise()
                }
            }
            AppIconButton {
                objectName: "resetButton"
                enabled: !cropper.processing
                icon: AppIcons.fromCodePoint(0xE038)
                iconSize: 18
                color: Theme.colors.textSecondary
                tooltip: L10n.t.reset
                onPressed: {
                    AppHaptics.selection()
                    cropper.resetTransform()
                }
            }
        }

        Rectangle {
            objectName: "animationPanel"
            visible: cropper.animatedSource && cropper.frameCount > 1 && cropper.sourceKnown
            Layout.fillWidth: true
            Layout.topMargin: 6
            implicitHeight: panel.implicitHeight + 18
            radius: 12
            color: Theme.colors.backgroundSecondary
            ColumnLayout {
                id: panel
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 12
                anchors.topMargin: 10
                anchors.bottomMargin: 8
                spacing: 4
                RowLayout {
                    visible: cropper.trimShown
                    Layout.fillWidth: true
                    Text { Layout.fillWidth: true; text: L10n.t.mediaStudioTrimUpper; textFormat: Text.PlainText; font.pixelSize: 11; font.bold: true; color: Theme.colors.textMuted; elide: Text.ElideRight }
                    Text { objectName: "windowText"; text: cropper.windowText; textFormat: Text.PlainText; font.pixelSize: 11; font.bold: true; color: Theme.colors.primaryText }
                }
                RangeSlider {
                    id: trimSlider
                    objectName: "trimSlider"
                    visible: cropper.trimShown
                    Layout.fillWidth: true
                    from: 0
                    to: cropper.totalSeconds
                    first.value: cropper.trimStart
                    second.value: cropper.trimEnd
                    enabled: !cropper.processing
                    first.onMoved: cropper.setTrim(first.value, cropper.trimEnd)
                    second.onMoved: cropper.setTrim(cropper.trimStart, second.value)
                    opacity: enabled || cropper.processing ? 1 : 0.5
                    background: CropTrack {
                        x: trimSlider.leftPadding
                        y: trimSlider.topPadding + (trimSlider.availableHeight - height) / 2
                        width: trimSlider.availableWidth
                        from: trimSlider.first.visualPosition
                        to: trimSlider.second.visualPosition
                    }
                    first.handle: CropThumb {
                        x: trimSlider.leftPadding + trimSlider.first.visualPosition * (trimSlider.availableWidth - width)
                        y: trimSlider.topPadding + (trimSlider.availableHeight - height) / 2
                    }
                    second.handle: CropThumb {
                        x: trimSlider.leftPadding + trimSlider.second.visualPosition * (trimSlider.availableWidth - width)
                        y: trimSlider.topPadding + (trimSlider.availableHeight - height) / 2
                    }
                }
                RowLayout {
                    spacing: 8
                    Text { text: L10n.t.mediaStudioCoverFrameUpper; textFormat: Text.PlainText; font.pixelSize: 11; font.bold: true; color: Theme.colors.textMuted }
                    Rectangle {
                        objectName: "fromStartPill"
                        implicitWidth: fromStartText.implicitWidth + 16
                        implicitHeight: fromStartText.implicitHeight + 6
                        radius: height / 2
                        color: cropper.coverFromStart ? Theme.colors.tintedSurface(Theme.colors.primary, Theme.colors.surface) : Theme.colors.surface
                        Text {
                            id: fromStartText
                            anchors.centerIn: parent
                            text: L10n.t.mediaStudioFromStart
                            textFormat: Text.PlainText
                            font.pixelSize: 11
                            font.bold: true
                            color: cropper.coverFromStart ? Theme.colors.onTintedSurface(Theme.colors.primary, Theme.colors.surface) : Theme.colors.textSecondary
                        }
                        TapHandler { enabled: !cropper.processing; onTapped: cropper.coverFromStartNow() }
                    }
                }
                CropSlider {
                    objectName: "coverSlider"
                    visible: cropper.coverMin < cropper.coverMax
                    Layout.fillWidth: true
                    from: cropper.coverMin
                    to: cropper.coverMax
                    stepSize: 1
                    snapMode: Slider.SnapAlways
                    value: cropper.coverIndex
                    enabled: !cropper.processing
                    onMoved: cropper.setCover(value)
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignRight
            Layout.topMargin: 12
            spacing: 8
            Button {
                objectName: "cancelButton"
                flat: true
                enabled: !cropper.processing
                text: L10n.t.cancel
                onClicked: {
                    AppHaptics.selection()
                    cropper.cancel()
                }
            }
            Button {
                objectName: "saveButton"
                enabled: cropper.sourceKnown && !cropper.processing
                text: cropper.processing ? (cropper.animatedMode ? L10n.t.mediaStudioEncodingGif : "…") : L10n.t.saveChanges
                onClicked: {
                    AppHaptics.selection()
                    cropper.save()
                }
            }
        }
    }
}
