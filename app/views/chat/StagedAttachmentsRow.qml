import QtQuick
import Korvel

// The files staged for the next message of the conversation, each removable, and a note while
// more are uploading. `entries` are {localId, record} (a bare record also works).
Item {
    id: root

    property var entries: []
    property bool staging: false
    property var removeAction: null

    objectName: "stagedAttachmentsRow"
    visible: (entries && entries.length > 0) || staging
    implicitHeight: visible ? flow.implicitHeight : 0

    Flow {
        id: flow
        width: parent.width
        spacing: 6
        Repeater {
            model: root.entries || []
            UniversalAttachmentCard {
                required property var modelData
                required property int index
                objectName: "stagedAttachment_" + index
                record: modelData && modelData.record !== undefined ? modelData.record : modelData
                removeAction: function() { if (typeof root.removeAction === "function") root.removeAction(modelData, index) }
            }
        }
        Text {
            objectName: "stagingNote"
            visible: root.staging
            height: 44
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            text: L10n.t.uploadingAttachments
            color: Theme.colors.textMuted
            font: KitFont.of(12.5, 500)
        }
    }
}
