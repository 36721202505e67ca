import QtQuick
import Korvel

// One attached file as its card: picture, video, sound, or document (every other kind). Reads
// the record once (`record`, raw; or `entry`, already read by AttachmentList) and chooses the
// card; unusable records show nothing. With a `removeAction` it is the compact chip of a file
// staged for sending. The card sits on a layer of its own and outside the text selection.
Item {
    id: root

    property var record: null
    property var entry: AttachmentCardRules.readEntry(record)
    // The shared-element tag; cards given none use their own fallback.
    property string heroTag: ""
    // NaN: the layout gives no bound, so the window decides (responsiveCardWidth).
    property real availableWidth: NaN
    property var removeAction: null

    readonly property var card: entry && entry.url !== undefined ? entry : null
    readonly property bool staged: typeof removeAction === "function"
    readonly property real cardWidth: isFinite(availableWidth) && availableWidth > 0 ? availableWidth
                                     : AttachmentCardRules.responsiveCardWidth(Window.width > 0 ? Window.width : 1280)
    // Sound and document cards: at most the attachment card width.
    readonly property real fileCardWidth: Math.min(cardWidth, AttachmentCardRules.responsiveCardWidth(Window.width > 0 ? Window.width : 1280))
    readonly property string effectiveHeroTag: heroTag !== "" ? heroTag : (card && card.heroTag ? card.heroTag : "")

    objectName: "universalAttachmentCard"
    visible: card !== null
    implicitWidth: loader.item ? loader.item.implicitWidth : 0
    implicitHeight: loader.item ? loader.item.implicitHeight : 0
    width: implicitWidth
    height: implicitHeight

    Loader {
        id: loader
        active: root.card !== null
        sourceComponent: root.staged ? stagedChip
                       : root.card === null ? null
                       : root.card.kind === AttachmentCardRules.ImageCard ? imageCard
                       : root.card.kind === AttachmentCardRules.VideoCard ? videoCard
                       : root.card.kind === AttachmentCardRules.AudioCard ? audioCard : documentCard
    }

    Component {
        id: imageCard
        ImageAttachmentCard {
            url: root.card.url
            fileName: root.card.saveName
            shownName: root.card.fileName
            fileSize: root.card.fileSize
            recordWidth: root.card.width
            recordHeight: root.card.height
            thumbnailUrl: root.card.thumbnailUrl
            heroTag: root.effectiveHeroTag
            availableWidth: root.cardWidth
        }
    }
    Component {
        id: videoCard
        VideoAttachmentCard {
            url: root.card.url
            fileName: root.card.saveName
            shownName: root.card.fileName
            sizeLabel: root.card.sizeLabel
            typeLabel: root.card.typeLabel
            fileSize: root.card.fileSize
            recordWidth: root.card.width
            recordHeight: root.card.height
            posterUrl: root.card.thumbnailUrl
            durationSeconds: root.card.durationSeconds
            heroTag: root.effectiveHeroTag
            availableWidth: root.cardWidth
        }
    }
    Component {
        id: audioCard
        InlineAudioPlayerCard {
            url: root.card.url
            fileName: root.card.saveName
            shownName: root.card.fileName
            sizeLabel: root.card.sizeLabel
            typeLabel: root.card.typeLabel
            fileSize: root.card.fileSize
            maxWidth: root.fileCardWidth
        }
    }
    Component {
        id: documentCard
        DocumentAttachmentCard {
            url: root.card.url
            fileName: root.card.saveName
            shownName: root.card.fileName
            typeLabel: root.card.typeLabel
            sizeLabel: root.card.sizeLabel
            fileSize: root.card.fileSize
            maxWidth: root.fileCardWidth
        }
    }
    Component {
        id: stagedChip
        Rectangle {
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
                    icon: AppIcons.fromCodePoint(root.card.category === "image" ? 0xE2CA
                                                 : root.card.category === "video" ? 0xE740
                                                 : root.card.category === "audio" ? 0xE340 : 0xE230)
                }
                Text {
                    objectName: "attachmentName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, 150)
                    elide: Text.ElideMiddle
                    textFormat: Text.PlainText
                    text: root.card.fileName
                    color: Theme.colors.textPrimary
                    font: KitFont.of(12.5, 500)
                }
                AppIconButton {
                    objectName: "removeAttachmentButton"
                    anchors.verticalCenter: parent.verticalCenter
                    size: 22
                    iconSize: 12
                    icon: AppIcons.fromCodePoint(0xE4F6)
                    tooltip: L10n.t.remove
                    onPressed: root.removeAction()
                }
            }
        }
    }
}
