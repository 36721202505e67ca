import QtQuick
import Korvel

// The time views of a tapped time tag: a moment (local, relative and UTC rows) or a daily time
// (time, type and next date, with the notice that everyone sees their own zone); both end with
// the tag and its copy button, and a close button. The texts were made when the view opened.
Item {
    id: root

    property bool isSheet: false
    property bool daily: false
    property string localText: ""
    property string relativeText: ""
    property string utcText: ""
    property string typeText: ""
    property string nextText: ""
    property string tag: ""

    readonly property var colors: Theme.colors
    readonly property real sidePadding: isSheet ? 20 : 24

    objectName: "timeTagDetails"
    implicitWidth: 380
    implicitHeight: column.implicitHeight + 2 * 20

    component InfoRow: Row {
        id: infoRow
        property var icon
        property string label: ""
        property string value: ""
        property bool isAccent: false
        width: parent ? parent.width : 0
        spacing: 12
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: infoRow.icon
            size: 18
            color: infoRow.isAccent ? Theme.colors.textPrimary : Theme.colors.textMuted
        }
        Column {
            width: infoRow.width - 30
            spacing: 2
            Text {
                width: parent.width
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: infoRow.label
                color: Theme.colors.textMuted
                font: KitFont.of(11, 500)
            }
            Text {
                objectName: "timeTagValue"
                width: parent.width
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                textFormat: Text.PlainText
                text: infoRow.value
                color: infoRow.isAccent ? Theme.colors.textPrimary : Theme.colors.textSecondary
                font: KitFont.of(14, infoRow.isAccent ? 700 : 600)
            }
        }
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        clip: contentHeight > height

        Column {
            id: column
            x: root.sidePadding
            y: 20
            width: root.width - 2 * root.sidePadding
            spacing: 14

            Row {
                spacing: 10
                AppIcon { anchors.verticalCenter: parent.verticalCenter; icon: AppIcons.fromCodePoint(0xE19A); size: 20; color: root.colors.primary }
                Text {
                    objectName: "timeTagTitle"
                    width: column.width - 30
                    maximumLineCount: 2
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: L10n.t.timestampDetailTitle
                    color: root.colors.textPrimary
                    font: KitFont.of(17, 700)
                }
            }
            InfoRow { icon: AppIcons.fromCodePoint(0xE19A); label: L10n.t.localTime; value: root.localText }
            InfoRow {
                visible: !root.daily
                icon: AppIcons.fromCodePoint(0xE1A0); label: L10n.t.relativeTime; value: root.relativeText; isAccent: true
            }
            InfoRow { visible: !root.daily; icon: AppIcons.fromCodePoint(0xE288); label: L10n.t.utcTime; value: root.utcText }
            InfoRow {
                visible: root.daily
                icon: AppIcons.fromCodePoint(0xE3F6); label: L10n.t.timeTagType; value: root.typeText; isAccent: true
            }
            InfoRow { visible: root.daily; icon: AppIcons.fromCodePoint(0xE108); label: L10n.t.nextOccurrence; value: root.nextText }
            Row {
                visible: root.daily
                spacing: 6
                AppIcon { anchors.verticalCenter: parent.verticalCenter; icon: AppIcons.fromCodePoint(0xE2CE); size: 14; color: root.colors.textMuted }
                Text {
                    width: column.width - 20
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: L10n.t.timezoneNotice
                    color: root.colors.textMuted
                    font: KitFont.of(12, 400)
                }
            }
            Rectangle {
                width: column.width
                height: 44
                radius: 10
                color: root.colors.codeBg
                Text {
                    objectName: "timeTagText"
                    anchors.left: parent.left
                    anchors.leftMargin: 12
                    anchors.right: copyButton.left
                    anchors.verticalCenter: parent.verticalCenter
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    text: root.tag
                    color: root.colors.codeText
                    font.family: "monospace"
                    font.pixelSize: 13
                }
                AppIconButton {
                    id: copyButton
                    objectName: "copyTimeTagButton"
                    anchors.right: parent.right
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    icon: AppIcons.fromCodePoint(0xE1CA)
                    tooltip: L10n.t.copyTimestampTag
                    onPressed: TimeTagDetails.copyTag(root, root.tag)
                }
            }
            Item {
                width: column.width
                height: closeButton.implicitHeight
                AppModalButton {
                    id: closeButton
                    objectName: "closeTimeTagButton"
                    anchors.right: parent.right
                    text: L10n.t.close
                    onClicked: ModalRoute.close(root, true)
                }
            }
        }
    }
}
