import QtQuick
import Korvel

// The attachments of one message or post: a column of cards 6 apart, each tagged with the
// owner's prefix ("msg_" + id, "forum_post_" + id, "forum_reply_" + id), "_att_", its position
// among all entries and a hash of its url. Unusable entries are skipped; none gives zero size.
Column {
    id: root

    property var entries: []
    property string keyPrefix: ""
    readonly property var cards: AttachmentCardRules.buildEntries(entries || [], keyPrefix)

    objectName: "attachmentList"
    spacing: 6
    visible: cards.length > 0

    Repeater {
        model: root.cards
        UniversalAttachmentCard {
            required property var modelData
            required property int index
            objectName: "attachmentCard_" + index
            entry: modelData
            availableWidth: root.width > 0 ? root.width : NaN
        }
    }
}
