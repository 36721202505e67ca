import QtQuick
import QtQuick.Layouts
import Korvel

// What the upload progress modal shows: the status line with cancel (or the done mark), the file
// card with its badge, name and byte counts, and the progress bar. It only displays; the upload
// service owns the holder and closes the modal.
FocusScope {
    id: root

    property UploadProgressHolder progress
    property bool isBottomSheet: false
    property bool mobile: false

    readonly property bool done: progress ? progress.isDone : false
    readonly property color fileColor: progress ? progress.fileColor : Theme.colors.primary
    readonly property bool indeterminate: !done && (!progress || progress.overallFraction <= 0)
    property real shownFraction: done ? 1 : (progress ? progress.overallFraction : 0)
    Behavior on shownFraction {
        NumberAnimation { duration: Theme.motion.duration(150); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.standardCurve }
    }

    implicitWidth: 380
    implicitHeight: column.implicitHeight
    focus: true

    // Not dismissible: back and Escape ask the service to cancel and leave the modal open.
    Keys.onEscapePressed: (event) => { event.accepted = true; if (root.progress) root.progress.requestCancel() }
    Keys.onBackPressed: (event) => { event.accepted = true; if (root.progress) root.progress.requestCancel() }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 16

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Text {
                objectName: "statusLine"
                Layout.fillWidth: true
                text: root.progress ? root.progress.statusLine : ""
                textFormat: Text.PlainText
                font.pixelSize: 16
                font.bold: true
                color: Theme.colors.primaryText
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppIconButton {
                objectName: "cancelButton"
                visible: !root.done
                icon: AppIcons.fromCodePoint(0xE4F6)
                iconSize: 20
                tooltip: L10n.t.cancel
                size: root.mobile ? 44 : 32
                onPressed: if (root.progress) root.progress.requestCancel()
            }
            AppIcon {
                objectName: "doneMark"
                visible: root.done
                icon: AppIcons.fromCodePoint(0xE184)
                size: 20
                color: Theme.colors.onlineText
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: cardRow.implicitHeight + 24
            radius: 12
            color: Theme.colors.backgroundSecondary
            RowLayout {
                id: cardRow
                anchors.fill: parent
                anchors.margins: 12
                spacing: 12
                Rectangle {
                    objectName: "fileBadge"
                    implicitWidth: 44
                    implicitHeight: 44
                    radius: 12
                    color: Theme.colors.tintedSurface(root.fileColor, Theme.colors.backgroundSecondary)
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 2
                        text: root.progress ? root.progress.extensionLabel : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 8
                        font.weight: 800
                        font.letterSpacing: 0.2
                        color: Theme.colors.onTintedSurface(root.fileColor, Theme.colors.backgroundSecondary)
                    }
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        objectName: "fileName"
                        Layout.fillWidth: true
                        text: root.progress ? root.progress.fileName : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 14
                        font.weight: 600
                        color: Theme.colors.primaryText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    Text {
                        objectName: "detailLine"
                        Layout.fillWidth: true
                        text: root.progress ? root.progress.detailLine : ""
                        textFormat: Text.PlainText
                        font.pixelSize: 12
                        font.weight: 500
                        color: root.done ? Theme.colors.onlineText : Theme.colors.textMuted
                        elide: Text.ElideRight
                    }
                }
            }
        }

        AppLoader {
            objectName: "progressBar"
            Layout.fillWidth: true
            mode: AppLoader.Bar
            implicitHeight: 8
            color: root.done ? Theme.colors.success : Theme.colors.primary
            trackColor: Theme.colors.backgroundTertiary
            value: root.indeterminate ? undefined : root.shownFraction
        }
    }
}
