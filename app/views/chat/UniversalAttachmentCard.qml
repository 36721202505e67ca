import QtQuick
import Korvel

// Stands in for the attachment card until the attachments issue lands: a small card with the
// file's kind and name. `tryFromRaw` reads a record the way the real card will: by its MIME
// type (else its file name's extension) into image, video, audio or document; a record without
// a url or file name is none.
Rectangle {
    id: root

    property var record: null
    property var removeAction: null
    readonly property var card: tryFromRaw(record)

    function tryFromRaw(raw) {
        if (!raw || typeof raw !== "object")
            return null
        const url = typeof raw.url === "string" ? raw.url : ""
        const name = typeof raw.filename === "string" ? raw.filename : ""
        if (url === "" && name === "")
            return null
        const mime = (typeof raw.content_type === "string" ? raw.content_type
                      : typeof raw.contentType === "string" ? raw.contentType : "").toLowerCase()
        const ext = name.toLowerCase().replace(/^.*\./, "")
        let category = "document"
        if (mime.startsWith("image/") || (mime === "" && ["png", "jpg", "jpeg", "gif", "webp"].indexOf(ext) >= 0))
            category = "image"
        else if (mime.startsWith("video/") || (mime === "" && ["mp4", "webm", "mov"].indexOf(ext) >= 0))
            category = "video"
        else if (mime.startsWith("audio/") || (mime === "" && ["mp3", "ogg", "wav", "m4a"].indexOf(ext) >= 0))
            category = "audio"
        return { category: category, filename: name !== "" ? name : url.replace(/^.*\//, ""), url: url }
    }

    objectName: "universalAttachmentCard"
    implicitWidth: Math.min(220, row.implicitWidth + 20)
    implicitHeight: 44
    radius: 10
    color: Theme.colors.surface
    border.width: 1
    border.color: Theme.colors.border

    Row {
        id: row
        anchors.verticalCenter: parent.verticalCenter
        x: 10
        width: parent.width - 20
        spacing: 8
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            size: 18
            color: Theme.colors.primary
            icon: AppIcons.fromCodePoint(!root.card ? 0xE230
                                         : root.card.category === "image" ? 0xE2CA
                                         : root.card.category === "video" ? 0xE740
                                         : root.card.category === "audio" ? 0xE33C : 0xE23A)
        }
        Text {
            objectName: "attachmentName"
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, 150)
            elide: Text.ElideMiddle
            textFormat: Text.PlainText
            text: root.card ? root.card.filename : ""
            color: Theme.colors.textPrimary
            font: KitFont.of(12.5, 500)
        }
        AppIconButton {
            objectName: "removeAttachmentButton"
            visible: typeof root.removeAction === "function"
            anchors.verticalCenter: parent.verticalCenter
            size: 22
            iconSize: 12
            icon: AppIcons.fromCodePoint(0xE4F6)
            tooltip: L10n.t.remove
            onPressed: root.removeAction()
        }
    }
}
