import QtQuick
import Korvel

// A picture of a message body, already allowed by the media rule: fit inside 360 x 280,
// decoded at most 720 pixels wide, rounded corners; a chip with the alternative text when it
// cannot be shown.
Item {
    id: root

    property string url: ""
    property string alt: ""

    readonly property bool failed: picture.status === AppNetworkImage.Error
    readonly property size shown: {
        const natural = picture.decodedSize
        if (natural.width <= 0 || natural.height <= 0)
            return Qt.size(Math.min(width > 0 ? width : 360, 360), 200)
        const scale = Math.min(1, Math.min(width > 0 ? width : 360, 360) / natural.width, 280 / natural.height)
        return Qt.size(natural.width * scale, natural.height * scale)
    }

    implicitWidth: failed ? chip.implicitWidth : shown.width
    implicitHeight: failed ? chip.implicitHeight : shown.height

    AppNetworkImage {
        id: picture
        objectName: "markdownPicture"
        visible: !root.failed
        width: root.shown.width
        height: root.shown.height
        url: root.url
        fit: AppNetworkImage.Contain
        memCacheWidth: 720
        cornerRadius: 12
        Accessible.role: Accessible.Graphic
        Accessible.name: root.alt
    }

    Rectangle {
        id: chip
        objectName: "markdownPictureChip"
        visible: root.failed
        radius: 8
        color: Theme.colors.surface
        width: chipRow.implicitWidth + 16
        height: chipRow.implicitHeight + 10
        implicitWidth: width
        implicitHeight: height

        Row {
            id: chipRow
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                icon: AppIcons.fromCodePoint(0xE2CA)
                size: 16
                color: Theme.colors.textMuted
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: text !== ""
                width: Math.min(implicitWidth, Math.max(0, (root.width > 0 ? root.width : 360) - 46))
                text: root.alt
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.font.family
                font.pixelSize: 12
                color: Theme.colors.textMuted
            }
        }
    }
}
