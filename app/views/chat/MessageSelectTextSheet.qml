import QtQuick
import Korvel

// A message's text as written, selectable, with a button that copies all of it.
Column {
    id: root

    property string text: ""

    objectName: "messageSelectTextSheet"
    width: parent ? parent.width : 360
    spacing: 10
    padding: 16

    Item {
        width: root.width - 32
        height: Math.max(titles.implicitHeight, copyAll.implicitHeight)
        Column {
            id: titles
            width: parent.width - copyAll.width - 8
            Text {
                textFormat: Text.PlainText
                text: L10n.t.selectText
                color: Theme.colors.textPrimary
                font: KitFont.of(15, 700)
            }
            Text {
                width: parent.width
                wrapMode: Text.Wrap
                maximumLineCount: 2
                textFormat: Text.PlainText
                text: L10n.t.selectTextHint
                color: Theme.colors.textSecondary
                font.pixelSize: 12
            }
        }
        AppClearPillButton {
            id: copyAll
            objectName: "copyAllTextButton"
            anchors.right: parent.right
            label: L10n.t.copyAllText
            icon: AppIcons.fromCodePoint(0xE1CA)
            // The bubble copies the text as written and confirms it.
            onTapped: ModalRoute.close(root, "copy_all")
        }
    }
    Rectangle {
        width: root.width - 32
        height: Math.min(field.implicitHeight + 20, (root.Window.height > 0 ? root.Window.height : 600) * 0.48)
        radius: 12
        color: Theme.colors.quoteBg
        Flickable {
            anchors.fill: parent
            anchors.margins: 10
            contentHeight: field.implicitHeight
            clip: true
            TextEdit {
                id: field
                width: parent.width
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                text: root.text
                color: Theme.colors.textPrimary
                font: KitFont.of(14.5, 400)
            }
        }
    }
}
