import QtQuick
import QtQuick.Controls.Basic
import Korvel

// A message being edited, in its place in the list: the author header for a group's head and
// an editor box. Enter saves on desktop layouts while online and not composing; Shift (or any
// modifier) + Enter, and Enter on phones or offline, start a new line; Escape cancels. Phones
// save and cancel with buttons. The list's save action trims, canonicalizes and sends.
Item {
    id: root

    property var message
    property bool groupHeadFlag: true
    property string authorName: ""
    // The author's User, for the avatar and name style; none leaves the column empty.
    property var author: null
    // The editor's starting text (the main window's edit text).
    property string initialText: message ? message.content : ""
    property bool saving: false
    property bool mobile: false
    property var saveAction: null
    property var cancelAction: null
    readonly property alias text: editor.text
    readonly property bool online: rules.online

    function save() {
        if (!root.saving && root.online && typeof root.saveAction === "function")
            root.saveAction(editor.text)
    }
    function cancel() {
        if (typeof root.cancelAction === "function")
            root.cancelAction()
    }

    objectName: "editingBubble"
    implicitWidth: 400
    implicitHeight: column.y + column.implicitHeight + 2

    EditingBubbleRules { id: rules }

    // Escape cancels from anywhere inside the editor, also when held.
    Keys.onPressed: function(event) {
        if (event.key === Qt.Key_Escape && rules.escapeCancels(event.modifiers)) {
            event.accepted = true
            root.cancel()
        }
    }

    Loader {
        active: root.groupHeadFlag && root.author !== null && root.author !== undefined
        x: 12
        y: column.y
        sourceComponent: UserAvatar { user: root.author; size: 40 }
    }

    Column {
        id: column
        x: 12 + 40 + 12
        y: root.groupHeadFlag ? 10 : 2
        width: root.width - x - 14
        spacing: 4

        AccentNameText {
            visible: root.groupHeadFlag
            name: root.authorName !== "" ? root.authorName : L10n.t.unknownUser
            user: root.author
            font: KitFont.of(14, 600)
        }
        Rectangle {
            width: parent.width
            height: box.implicitHeight + 24
            radius: 12
            color: Theme.colors.inputBg

            Column {
                id: box
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8

                ScrollView {
                    width: parent.width
                    height: Math.min(editor.implicitHeight, Math.min(220, editor.font.pixelSize * 1.4 * 8 + 8))
                    TextArea {
                        id: editor
                        objectName: "editingText"
                        text: root.initialText
                        textFormat: TextEdit.PlainText
                        wrapMode: TextEdit.Wrap
                        padding: 0
                        color: Theme.colors.textPrimary
                        font: KitFont.of(14, 400)
                        background: null
                        Component.onCompleted: { forceActiveFocus(); cursorPosition = length }
                        Keys.onPressed: function(event) {
                            if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                                if (rules.enterSaves(root.mobile, root.online, editor.preeditText !== "", event.modifiers)) {
                                    event.accepted = true
                                    root.save()
                                }
                            } else if (event.key === Qt.Key_Escape && rules.escapeCancels(event.modifiers)) {
                                event.accepted = true
                                root.cancel()
                            }
                        }
                    }
                }
                Text {
                    objectName: "editingOfflineNote"
                    visible: !root.online
                    width: parent.width
                    wrapMode: Text.Wrap
                    textFormat: Text.PlainText
                    text: L10n.t.offlineActionUnavailable
                    color: Theme.colors.textSecondary
                    font.pixelSize: 12
                }
                Loader {
                    width: parent.width
                    sourceComponent: root.mobile ? phoneButtons : hintLine
                }
            }
        }
    }

    Component {
        id: hintLine
        Flow {
            objectName: "editingHint"
            Text {
                textFormat: Text.PlainText
                text: L10n.t.escapeTo
                color: Theme.colors.textSecondary
                font.pixelSize: 11
            }
            Text {
                objectName: "editCancelButton"
                textFormat: Text.PlainText
                text: L10n.t.cancel.toLowerCase()
                color: Theme.colors.primary
                font.pixelSize: 11
                HoverHandler { cursorShape: Qt.PointingHandCursor }
                TapHandler { onTapped: root.cancel() }
            }
            Text {
                textFormat: Text.PlainText
                text: L10n.t.enterTo
                color: Theme.colors.textSecondary
                font.pixelSize: 11
            }
            Text {
                objectName: "editSaveButton"
                textFormat: Text.PlainText
                text: L10n.t.save.toLowerCase()
                color: root.online ? Theme.colors.primary : Theme.colors.textSecondary
                opacity: root.online ? 1 : 0.5
                font.pixelSize: 11
                HoverHandler { cursorShape: root.online ? Qt.PointingHandCursor : Qt.ArrowCursor }
                TapHandler { onTapped: root.save() }
            }
        }
    }
    Component {
        id: phoneButtons
        Row {
            layoutDirection: Qt.RightToLeft
            spacing: 8
            AppModalButton {
                objectName: "editSaveButton"
                text: L10n.t.save
                filled: true
                minHeight: 44
                enabled: root.online && !root.saving
                onClicked: root.save()
            }
            AppModalButton {
                objectName: "editCancelButton"
                text: L10n.t.cancel
                minHeight: 44
                onClicked: root.cancel()
            }
        }
    }
}
