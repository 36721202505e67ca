import QtQuick
import Korvel

// The update dialog: the release (fixed while it shows), the progress of a running update, and
// Cancel, Later and the main button. Failures arrive as an error toast; the dialog stays.
Column {
    id: root

    // An UpdateStatus, or an object with its properties and operations.
    property var status: null
    property bool isMandatory: false
    property string targetVersion: ""
    property string releaseNotes: ""
    property string fileSizeText: ""
    readonly property bool running: status ? status.isUpdating === true : false
    readonly property bool mobile: ScreenSize.isMobile(Window.width, Window.height)
    // Its height changes (progress shown or gone, buttons) follow in 250 ms both ways; at once
    // under reduced motion (the modal's size shell reads this).
    readonly property int sizeFollowMs: 250

    objectName: "updateDialog"
    width: parent ? parent.width : 440
    padding: 20
    spacing: 16

    function progressText() {
        if (!status)
            return ""
        if (status.progressPhase === UpdateStatus.Installing)
            return L10n.t.updateInstalling
        if (status.progressPhase === UpdateStatus.Verifying)
            return L10n.t.updateVerifying
        return L10n.t.updateDownloadingProgress(status.progressPercent)
    }

    Connections {
        target: root.status
        function onFailed(messageKey) { AppToast.error(root, L10n.t[messageKey]) }
    }

    // Header: glyph tile, title, version chips.
    Row {
        width: root.width - 2 * root.padding
        spacing: 14
        Rectangle {
            width: 48
            height: 48
            radius: 14
            color: Theme.colors.tintedSurface(root.isMandatory ? Theme.colors.warning : Theme.colors.primary, Theme.colors.surface)
            AppIcon {
                anchors.centerIn: parent
                icon: AppIcons.fromCodePoint(root.isMandatory ? 0xE4E2 : 0xE20C)
                size: 24
                color: Theme.colors.onTintedSurface(root.isMandatory ? Theme.colors.warning : Theme.colors.primary, Theme.colors.surface)
            }
        }
        Column {
            width: parent.width - 62
            spacing: 6
            Text {
                objectName: "updateTitle"
                width: parent.width
                wrapMode: Text.Wrap
                text: root.isMandatory ? L10n.t.updateRequired : L10n.t.updateAvailableTitle
                textFormat: Text.PlainText
                font: KitFonts.interface(17, Font.DemiBold)
                color: Theme.colors.textPrimary
            }
            Row {
                spacing: 6
                Text {
                    objectName: "currentVersionChip"
                    text: "v" + (root.status ? root.status.currentVersion : "")
                    textFormat: Text.PlainText
                    font: KitFonts.interface(12.5, Font.Medium)
                    color: Theme.colors.textSecondary
                }
                AppIcon { icon: AppIcons.fromCodePoint(0xE06C); size: 12; color: Theme.colors.textSecondary; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "targetVersionChip"
                    text: "v" + root.targetVersion
                    textFormat: Text.PlainText
                    font: KitFonts.interface(12.5, Font.DemiBold)
                    color: Theme.colors.textPrimary
                }
                Text {
                    objectName: "sizeChip"
                    visible: root.fileSizeText !== ""
                    text: "• " + root.fileSizeText
                    textFormat: Text.PlainText
                    font: KitFonts.interface(12.5, Font.Medium)
                    color: Theme.colors.textSecondary
                }
            }
        }
    }

    // Release notes: plain text from the server, scrollable, at most 180 high.
    Rectangle {
        objectName: "whatsNewPanel"
        visible: root.releaseNotes !== ""
        width: root.width - 2 * root.padding
        height: notesColumn.height + 20
        radius: 12
        color: Theme.colors.surfaceSunken
        Column {
            id: notesColumn
            x: 12
            y: 10
            width: parent.width - 24
            spacing: 6
            Text {
                text: L10n.t.whatsNew
                textFormat: Text.PlainText
                font: KitFonts.interface(13, Font.DemiBold)
                color: Theme.colors.textPrimary
            }
            Flickable {
                width: parent.width
                height: Math.min(notes.implicitHeight, 180)
                contentHeight: notes.implicitHeight
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                Text {
                    id: notes
                    objectName: "releaseNotes"
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: root.releaseNotes
                    textFormat: Text.PlainText
                    font: KitFonts.interface(13, Font.Normal)
                    color: Theme.colors.textSecondary
                }
            }
        }
    }

    // Progress while an update runs.
    Column {
        objectName: "progressPanel"
        visible: root.running
        width: root.width - 2 * root.padding
        spacing: 8
        Item {
            width: parent.width
            height: progressLeft.height
            Text {
                id: progressLeft
                objectName: "progressText"
                width: parent.width - progressRight.width - 12
                elide: Text.ElideRight
                text: root.progressText()
                textFormat: Text.PlainText
                font: KitFonts.interface(13, Font.Medium)
                color: Theme.colors.textPrimary
            }
            Text {
                id: progressRight
                objectName: "progressLabel"
                anchors.right: parent.right
                text: root.status ? root.status.progressLabel : ""
                textFormat: Text.PlainText
                font: KitFonts.interface(13, Font.DemiBold)
                color: Theme.colors.textSecondary
            }
        }
        AppLoader {
            objectName: "progressBar"
            mode: AppLoader.Bar
            width: parent.width
            value: root.status && root.status.progress > 0 ? root.status.progress : undefined
        }
    }

    // Buttons, aligned to the end.
    Row {
        anchors.right: parent.right
        anchors.rightMargin: root.padding
        spacing: 8
        AppModalButton {
            objectName: "updateCancelButton"
            visible: root.status !== null && root.status.canCancel
            text: L10n.t.cancel
            onClicked: root.status.cancel()
        }
        AppModalButton {
            objectName: "updateLaterButton"
            visible: !root.isMandatory && !root.running
            text: L10n.t.later
            onClicked: ModalRoute.close(root, false)
        }
        AppModalButton {
            objectName: "updateMainButton"
            filled: true
            enabled: !root.running
            leadingIcon: AppIcons.fromCodePoint(0xE20C)
            text: root.isMandatory ? L10n.t.updateNow : L10n.t.updateAction
            onClicked: root.status.startUpdate()
        }
    }
}
