import QtQuick
import Korvel

// An area that accepts files dragged onto the window: while files hover over it (and it is
// enabled) an overlay invites the drop; dropped files go to `filesDropped`. The content is the
// zone's children; the overlay never takes pointer events.
Item {
    id: zone

    default property alias content: contentArea.data
    property bool acceptsFiles: true
    property string targetLabel: ""
    // Shows the overlay regardless of hovering (the gallery's static state).
    property bool forceOverlay: false
    readonly property bool hovering: binding.hovering
    readonly property bool overlayShown: (binding.hovering && acceptsFiles) || forceOverlay
    readonly property string titleText: targetLabel.trim() !== "" ? L10n.t.dropFilesIntoTarget(targetLabel.trim())
                                                                  : L10n.t.dropFilesToAttach
    signal filesDropped(var files)

    objectName: "appFileDropZone"

    FileDropZoneBinding {
        id: binding
        target: zone
        enabled: zone.acceptsFiles
        onFilesDropped: function(files) { zone.filesDropped(files) }
    }

    Item {
        id: contentArea
        anchors.fill: parent
    }

    // Listens to presses without taking them: a hover that outlived its drag ends here.
    TapHandler {
        acceptedButtons: Qt.AllButtons
        grabPermissions: PointerHandler.ApprovesTakeOverByAnything
        gesturePolicy: TapHandler.DragThreshold
        onPressedChanged: if (pressed) binding.pressed()
    }

    Item {
        id: overlay
        objectName: "dropZoneOverlay"
        anchors.fill: parent
        visible: opacity > 0
        opacity: zone.overlayShown ? 1 : 0
        Behavior on opacity {
            NumberAnimation {
                duration: Theme.motion.duration(150)
                easing.type: zone.overlayShown ? Easing.BezierSpline : Easing.OutCubic
                easing.bezierCurve: [0.22, 1.0, 0.36, 1.0, 1, 1]
            }
        }

        Rectangle {
            anchors.fill: parent
            color: Theme.colors.modalBarrierColor
        }

        Rectangle {
            id: card
            objectName: "dropZoneCard"
            anchors.centerIn: parent
            width: Math.max(0, Math.min(360, zone.width - 48))
            height: Math.min(cardColumn.implicitHeight + 48, Math.max(0, zone.height - 48))
            radius: 20
            color: Theme.colors.surface
            border.width: 1
            border.color: Theme.colors.border
            clip: true
            scale: zone.overlayShown ? 1 : 0.92
            Behavior on scale {
                NumberAnimation {
                    duration: Theme.motion.duration(250)
                    easing.type: Easing.BezierSpline
                    easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1]
                }
            }

            Column {
                id: cardColumn
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 12

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 60
                    height: 60
                    radius: 30
                    color: Theme.colors.tintedSurface(Theme.colors.primary, Theme.colors.surface, Theme.isDark ? 0.20 : 0.14)
                    AppIcon {
                        anchors.centerIn: parent
                        icon: AppIcons.fromCodePoint(0xE1AE)
                        size: 28
                        color: Theme.colors.foregroundOn(parent.color)
                    }
                }
                Text {
                    objectName: "dropZoneTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: zone.titleText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    color: Theme.colors.textPrimary
                    font.family: Theme.font.family
                    font.pixelSize: 16
                    font.weight: Font.Bold
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.t.dropFilesSubtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    lineHeight: 1.4
                    color: Theme.colors.textSecondary
                    font: KitFont.of(12.5, 400)
                }
            }
        }
    }
}
