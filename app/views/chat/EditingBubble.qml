import QtQuick
import QtQuick.Controls.Basic
import Korvel

// Stands in for the inline editor of a message until the message views' issue lands: a text
// area with the message's text; Enter saves through `saveAction(text)`, Shift+Enter breaks the
// line, Escape and the cancel button run `cancelAction`. Saving stays disabled while `saving`.
Rectangle {
    id: root

    property var message
    property bool groupHeadFlag: true
    property string authorName: ""
    // The editor's starting text (the main window's edit text).
    property string initialText: message ? message.content : ""
    property bool saving: false
    property var saveAction: null
    property var cancelAction: null
    readonly property alias text: editor.text

    function save() {
        if (!root.saving && typeof root.saveAction === "function")
            root.saveAction(editor.text)
    }
    function cancel() {
        if (typeof root.cancelAction === "function")
            root.cancelAction()
    }

    objectName: "editingBubble"
    implicitWidth: 400
    implicitHeight: column.implicitHeight + (groupHeadFlag ? 16 : 8)
    color: Theme.colors.rowHoverBg

    Column {
        id: column
        x: 16
        y: root.groupHeadFlag ? 10 : 4
        width: root.width - 32
        spacing: 6

        Text {
            visible: root.groupHeadFlag
            textFormat: Text.PlainText
            text: root.authorName !== "" ? root.authorName : L10n.t.someone
            color: Theme.colors.primary
            font: KitFont.of(14, 700)
        }
        TextArea {
            id: editor
            objectName: "editingText"
            width: parent.width
            text: root.initialText
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            color: Theme.colors.textPrimary
            font: KitFont.of(14.5, 400)
            background: Rectangle {
                radius: 10
                color: Theme.colors.inputBg
                border.width: 1
                border.color: editor.activeFocus ? Theme.colors.primary : Theme.colors.border
            }
            Component.onCompleted: { forceActiveFocus(); cursorPosition = length }
            Keys.onPressed: function(event) {
                if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !(event.modifiers & Qt.ShiftModifier)) {
                    event.accepted = true
                    root.save()
                } else if (event.key === Qt.Key_Escape) {
                    event.accepted = true
                    root.cancel()
                }
            }
        }
        Row {
            spacing: 8
            Text {
                anchors.verticalCenter: parent.verticalCenter
                textFormat: Text.PlainText
                text: L10n.t.editHint
                color: Theme.colors.textMuted
                font: KitFont.of(11.5, 400)
            }
            AppModalButton {
                objectName: "editCancelButton"
                text: L10n.t.cancel
                minHeight: 28
                onClicked: root.cancel()
            }
            AppModalButton {
                objectName: "editSaveButton"
                text: L10n.t.saveChanges
                filled: true
                minHeight: 28
                enabled: !root.saving
                onClicked: root.save()
            }
        }
    }
}
