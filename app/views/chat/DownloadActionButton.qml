import QtQuick
import Korvel

// The file's download button: download, then cancel while it runs, then open and a file menu
// (open, copy, open with or share, show in folder, delete the download) once it is on disk.
// Without download controls (sound and video cards) it shows nothing until the file is there.
// It keeps no state: it follows the download service's one record of the url.
Item {
    id: root

    property string url
    property string fileName
    property real fileSize: 0
    property bool showDownloadControls: true

    readonly property var progress: AttachmentActions.progress(url, fileName)
    readonly property bool downloaded: progress ? progress.ready : false
    readonly property bool downloading: progress ? progress.status === 1 : false
    readonly property string localPath: downloaded ? progress.path : ""

    objectName: "downloadActionButton"
    implicitWidth: downloaded ? 68 : (showDownloadControls ? 36 : 0)
    implicitHeight: downloaded ? 32 : (showDownloadControls ? 36 : 0)

    function choose(value) {
        if (root.localPath === "")
            return
        if (value === "open")
            AttachmentActions.openFile(root, root.localPath, root.fileName)
        else if (value === "copy_file")
            AttachmentActions.copyAttachment(root, root.fileName, root.fileSize, root.url, root.localPath, false)
        else if (value === "share")
            AttachmentActions.shareFile(root.localPath, root.fileName)
        else if (value === "explorer")
            AttachmentActions.reveal(root.localPath)
        else if (value === "delete")
            AttachmentActions.deleteDownloaded(root.url, root.localPath)
    }

    // Idle or failed: the download button.
    Rectangle {
        objectName: "downloadButton"
        visible: root.showDownloadControls && !root.downloaded && !root.downloading
        anchors.fill: parent
        radius: width / 2
        color: Theme.colors.tintedSurface(Theme.colors.primary, Theme.colors.surface)
        AppIconButton {
            anchors.centerIn: parent
            size: 36
            iconSize: 18
            icon: AppIcons.fromCodePoint(0xE20C)
            color: Theme.colors.primaryText
            tooltip: L10n.t.downloadFile
            onPressed: AttachmentActions.download(root.fileName, root.url, root.fileSize)
        }
    }

    // Downloading: the ring with a cancel button in it.
    Item {
        objectName: "cancelDownloadButton"
        visible: root.showDownloadControls && root.downloading
        anchors.fill: parent
        AppLoader {
            anchors.centerIn: parent
            size: 34
            strokeWidth: 2.5
            color: Theme.colors.primaryText
            value: root.progress && root.progress.progress > 0 ? root.progress.progress : undefined
        }
        AppIconButton {
            anchors.centerIn: parent
            size: 24
            iconSize: 15
            icon: AppIcons.fromCodePoint(0xE4F6)
            tooltip: L10n.t.cancelDownload
            onPressed: AttachmentActions.cancel(root.url)
        }
    }

    // On disk: open and the file menu.
    Row {
        visible: root.downloaded
        spacing: 4
        Rectangle {
            width: 32
            height: 32
            radius: 12
            color: Theme.isDark ? Theme.colors.neutralFill : Theme.colors.tintedSurface(Theme.colors.primary, Theme.colors.surface)
            AppIconButton {
                objectName: "openFileButton"
                anchors.fill: parent
                size: 32
                iconSize: 16
                icon: AppIcons.fromCodePoint(0xE5DE)
                tooltip: L10n.t.openFile
                onPressed: root.choose("open")
            }
        }
        Rectangle {
            width: 32
            height: 32
            radius: 12
            color: Theme.colors.neutralFill
            AppPopupMenuButton {
                objectName: "fileOptionsButton"
                anchors.fill: parent
                tooltip: L10n.t.fileOptions
                icon: AppIcons.fromCodePoint(0xE1FE)
                offset: Qt.point(0, 36)
                itemBuilder: function() {
                    return [
                        { value: "open", label: L10n.t.openFile, icon: AppIcons.fromCodePoint(0xE5DE), iconColor: Theme.colors.primaryText, labelColor: Theme.colors.primaryText },
                        { value: "copy_file", label: L10n.t.copyFile, icon: AppIcons.fromCodePoint(0xE1CA) },
                        { value: "share", label: L10n.t.openWithShare, icon: AppIcons.fromCodePoint(0xE408) },
                        { value: "explorer", label: L10n.t.showInFolder, icon: AppIcons.fromCodePoint(0xE256) },
                        { value: "delete", label: L10n.t.deleteDownloadedFile, icon: AppIcons.fromCodePoint(0xE4A6), destructive: true }
                    ]
                }
                onSelected: function(value) { root.choose(value) }
            }
        }
    }
}
