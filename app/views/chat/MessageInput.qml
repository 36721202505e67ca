import QtQuick
import QtQuick.Controls.Basic
import Korvel

// Stands in for the composer until its issue lands: a text area with attach and send buttons.
// It takes every input the composer takes. Enter sends (Shift+Enter breaks the line); the text
// is handed to `sendAction`, which answers whether the message went out (a bool or a promise of
// one): the field empties at once and gets the text back when the send did not go out and
// nothing new was typed. Unsent text is reported as it changes, except that emptying on send.
// The field highlights mentions and references and draws custom emoji through
// MentionTextEditingController; the send gets its canonical text (shortcodes of known custom
// emoji as their tags). Read-only, it takes no typing, sends nothing, offers no attach or send
// and shows its notice as the placeholder.
Rectangle {
    id: root

    property string targetName: ""
    property string initialText: ""
    property var unsentTextAction: null
    property var typingAction: null
    property var sendAction: null
    property var sendGifAction: null
    property var sendStickerAction: null
    property var pickFileAction: null
    property var stageFilesAction: null
    property var stagedAttachments: []
    property var removeStagedAction: null
    property bool staging: false
    property var replyTarget: null
    property string replyName: ""
    property var replyUser: null
    property var cancelReplyAction: null
    property int replyFocusRequest: 0
    property var members: []
    property var roles: []
    property var channels: []
    property var events: []
    property var messages: []
    property int slowModeSeconds: 0
    property bool slowModeBypass: false
    property bool restricted: false
    property bool readOnly: false
    property string readOnlyNotice: ""
    property string prefill: ""
    property int prefillRequest: 0
    readonly property alias text: field.text

    property bool _quiet: false
    // The last text seen: repainting the field's highlights may signal a change of an unchanged text.
    property string _lastText: ""

    function setQuietly(value) {
        _quiet = true
        _lastText = value
        field.text = value
        field.cursorPosition = field.length
        _quiet = false
    }
    function send() {
        const text = mentionController.canonicalText(field.text)
        if (text === "" && (!root.stagedAttachments || root.stagedAttachments.length === 0))
            return
        if (typeof root.sendAction !== "function" || root.restricted || root.readOnly)
            return
        const sent = field.text
        setQuietly("")
        const restore = function(ok) { if (ok === false && field.text === "") root.setQuietly(sent) }
        const result = root.sendAction(text)
        if (result && typeof result.then === "function")
            result.then(restore)
        else
            restore(result)
    }

    objectName: "messageInput"
    implicitHeight: Math.max(52, field.implicitHeight + 16)
    radius: 12
    color: Theme.colors.composerBg
    border.width: 1
    border.color: field.activeFocus ? Theme.colors.primary : Theme.colors.border

    onInitialTextChanged: if (initialText !== field.text) setQuietly(initialText)
    onPrefillRequestChanged: if (field.text === "" && prefill !== "") { setQuietly(prefill); if (typeof unsentTextAction === "function") unsentTextAction(prefill) }
    onReplyFocusRequestChanged: field.forceActiveFocus()
    onReplyTargetChanged: if (replyTarget) field.forceActiveFocus()
    Component.onCompleted: {
        setQuietly(initialText)
        _updateMentionContext()
    }
    Component.onDestruction: mentionController.dispose()
    onMembersChanged: _updateMentionContext()
    onRolesChanged: _updateMentionContext()
    onChannelsChanged: _updateMentionContext()
    onEventsChanged: _updateMentionContext()
    function _updateMentionContext() {
        mentionController.updateContext(root.channels || [], root.events || [], root.members || [], root.roles || [])
    }

    MentionTextEditingController {
        id: mentionController
        objectName: "mentionController"
        field: field
        mentionColor: Theme.colors.mentionText
        mentionBackground: Theme.colors.mentionBg
    }

    AppIconButton {
        id: attachButton
        objectName: "attachButton"
        visible: typeof root.pickFileAction === "function" && !root.readOnly
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        icon: AppIcons.fromCodePoint(0xE39A)
        tooltip: L10n.t.attachFilesAction
        onPressed: root.pickFileAction()
    }
    ScrollView {
        anchors.left: attachButton.visible ? attachButton.right : parent.left
        anchors.leftMargin: 8
        anchors.right: sendButton.left
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        height: Math.min(field.implicitHeight, 180)
        TextArea {
            id: field
            objectName: "messageInputField"
            placeholderText: root.readOnly && root.readOnlyNotice !== "" ? root.readOnlyNotice
                             : root.targetName !== "" ? L10n.t.messageTargetHint(root.targetName) : ""
            placeholderTextColor: Theme.colors.textMuted
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            color: Theme.colors.textPrimary
            font: KitFont.of(14.5, 400)
            enabled: !root.restricted
            readOnly: root.readOnly
            background: null
            onTextChanged: {
                if (root._quiet || text === root._lastText)
                    return
                root._lastText = text
                if (typeof root.unsentTextAction === "function")
                    root.unsentTextAction(text)
                // At most one typing signal per 2 s; the first letter after emptying signals at once.
                if (text.trim() === "") {
                    typingPause.stop()
                } else if (!typingPause.running && typeof root.typingAction === "function") {
                    root.typingAction()
                    typingPause.start()
                }
            }
            Timer { id: typingPause; interval: 2000 }
            // Custom emoji drawn over the room the highlighter leaves for them.
            Repeater {
                model: mentionController.emojiRuns
                delegate: CustomEmojiWidget {
                    required property var modelData
                    readonly property rect at: (field.contentWidth, field.contentHeight, field.width, field.positionToRectangle(modelData.start))
                    objectName: "fieldEmoji_" + modelData.start
                    x: at.x + 2
                    y: at.y + (at.height - size) / 2
                    size: Math.max(18, Math.min(24, field.font.pixelSize * 1.35))
                    emojiId: modelData.emojiId
                    name: modelData.name
                    url: modelData.url
                    animated: modelData.animated
                    interactive: false
                }
            }
            Keys.onPressed: function(event) {
                if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && !(event.modifiers & Qt.ShiftModifier)) {
                    event.accepted = true
                    root.send()
                }
            }
        }
    }
    AppIconButton {
        id: sendButton
        objectName: "sendButton"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 12
        visible: !root.readOnly
        icon: AppIcons.fromCodePoint(0xE396)
        tooltip: L10n.t.sendMessageAction
        onPressed: root.send()
    }
}
