import QtQuick
import QtQuick.Controls.Basic
import Korvel

// The composer of one conversation. Its rules live in MessageInputController; this view mirrors
// the field into it and draws what it decides. The owner is `owner` (the main window's
// MainWindowComposerOwner) or, when that is not given or not valid, the script actions below.
// What must outlive the composer (draft, reply target, staged files) stays with the owner.
Rectangle {
    id: root

    property QtObject owner: null
    property string targetName: ""
    property string hintText: ""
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
    property bool hasExtraContent: false
    property bool restricted: false
    property bool readOnly: false
    property string readOnlyNotice: ""
    property string prefill: ""
    property int prefillRequest: 0
    readonly property alias text: field.text
    readonly property alias controller: input

    property bool _applying: false

    // Puts text into the field without reporting it as a draft.
    function setQuietly(value) {
        _applying = true
        field.text = value
        field.cursorPosition = field.length
        _applying = false
        input.resetText(value)
    }
    function send() { input.sendNow() }
    function insertEmoji(emoji) { input.insertEmoji(emoji) }
    function _syncField() {
        if (!_applying)
            input.updateField(field.text, field.selectionStart, field.selectionEnd, field.preeditText !== "")
    }
    function _stagedCount() { return root.stagedAttachments ? root.stagedAttachments.length || 0 : 0 }

    objectName: "messageInput"
    implicitWidth: 360
    implicitHeight: column.implicitHeight
    radius: 12
    color: root.readOnly ? "transparent" : Theme.colors.composerBg
    border.width: root.readOnly ? 0 : 1
    border.color: field.activeFocus ? Theme.colors.primary : Theme.colors.border

    ScriptMessageInputOwner {
        id: scriptOwner
        sendAction: root.sendAction
        sendGifAction: root.sendGifAction
        sendStickerAction: root.sendStickerAction
        typingAction: root.typingAction
        draftAction: root.unsentTextAction
        cancelReplyAction: root.cancelReplyAction
        stageFilesAction: root.stageFilesAction
    }
    // The emoji picker's overlay while it is open (its id), for the owner's and tests' reach.
    property int pickerOverlayId: 0
    Component {
        id: composerPicker
        CustomEmojiPicker {
            id: picker
            objectName: "composerPicker"
            onEmojiSelected: text => { input.insertEmoji(text); ModalRoute.close(picker, text) }
            onStickerSelected: sticker => { ModalRoute.close(picker, null); input.sendStickerNow(sticker) }
        }
    }

    MessageInputController {
        id: input
        owner: root.owner && root.owner.valid ? root.owner : scriptOwner
        window: root.Window.window
        slowmodeSeconds: root.slowModeSeconds
        canBypassSlowmode: root.slowModeBypass
        isReadOnly: root.readOnly || root.restricted
        hasExtraContent: root.hasExtraContent
        pendingCount: root._stagedCount()
        isUploading: root.staging
        // A new target takes focus: its name, else its id, tells targets apart.
        replyToName: root.replyTarget ? (root.replyName !== "" ? root.replyName : String(root.replyTarget.id)) : ""
        focusRequestId: root.replyFocusRequest
        prefillText: root.prefill
        prefillRequestId: root.prefillRequest
        onFieldEditRequested: function(text, caret) {
            root._applying = true
            field.text = text
            field.cursorPosition = Math.min(caret, field.length)
            root._applying = false
        }
        onFocusRequested: if (!root.readOnly) field.forceActiveFocus()
        onFocusAndKeyboardRequested: Qt.callLater(function() {
            if (root.readOnly)
                return
            field.forceActiveFocus()
            if (field.length > 0)
                field.cursorPosition = field.length
            Qt.inputMethod.show()
        })
        onUnfocusRequested: {
            field.focus = false
            // The field sits in its scroll view's focus scope: hand focus to the composer itself.
            if (field.activeFocus)
                root.forceActiveFocus()
        }
    }

    Component.onCompleted: {
        _applying = true
        field.text = initialText
        field.cursorPosition = field.length
        _applying = false
        input.start(initialText)
        _updateMentionContext()
    }
    Component.onDestruction: mentionController.dispose()
    onInitialTextChanged: if (initialText !== field.text) setQuietly(initialText)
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

    Column {
        id: column
        width: parent.width
        spacing: 0

        // Read-only: the notice alone, no field and no buttons.
        Rectangle {
            objectName: "readOnlyNotice"
            visible: root.readOnly
            width: parent.width
            height: visible ? noticeText.implicitHeight + 24 : 0
            radius: 12
            color: Theme.colors.surfaceSunken
            Text {
                id: noticeText
                objectName: "readOnlyNoticeText"
                anchors.fill: parent
                anchors.margins: 12
                verticalAlignment: Text.AlignVCenter
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: KitFont.of(13, 400)
                color: Theme.colors.textMuted
                text: "\u26D4  " + (root.readOnlyNotice !== "" ? root.readOnlyNotice : L10n.t.readOnlyDefaultNotice)
            }
        }

        Item {
            id: row
            objectName: "composerRow"
            visible: !root.readOnly
            width: parent.width
            height: visible ? Math.max(52, Math.min(field.implicitHeight, 180) + 16) : 0

            AppIconButton {
                id: attachButton
                objectName: "attachButton"
                visible: typeof root.pickFileAction === "function" || root.staging
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 12
                enabled: input.canAttach && typeof root.pickFileAction === "function"
                opacity: enabled ? 1 : 0.35
                icon: AppIcons.fromCodePoint(0xE39A)
                tooltip: !input.isOnline ? L10n.t.offlineActionUnavailable
                         : root._stagedCount() < 10 ? L10n.t.addAttachment : L10n.t.attachUpToTenFiles
                onPressed: if (enabled) root.pickFileAction()
            }
            ScrollView {
                id: scroller
                anchors.left: attachButton.visible ? attachButton.right : parent.left
                anchors.leftMargin: attachButton.visible ? 8 : 12
                anchors.right: emojiButton.left
                anchors.verticalCenter: parent.verticalCenter
                height: Math.min(field.implicitHeight, 180)
                TextArea {
                    id: field
                    objectName: "messageInputField"
                    placeholderText: root.readOnly && root.readOnlyNotice !== "" ? root.readOnlyNotice
                                     : input.slowmodeRemaining >= 1 ? input.slowmodeCountdown
                                     : root.hintText !== "" ? root.hintText
                                     : root.targetName !== "" ? L10n.t.messageTargetHint(root.targetName) : ""
                    placeholderTextColor: input.slowmodeRemaining >= 1 ? Theme.colors.warning : Theme.colors.textMuted
                    textFormat: TextEdit.PlainText
                    wrapMode: TextEdit.Wrap
                    color: Theme.colors.textPrimary
                    font: KitFont.of(14, 400)
                    enabled: !root.restricted
                    readOnly: root.readOnly
                    background: null
                    leftPadding: 8
                    rightPadding: 8
                    topPadding: 12
                    bottomPadding: 12
                    onTextChanged: root._syncField()
                    onCursorPositionChanged: root._syncField()
                    onSelectionStartChanged: root._syncField()
                    onSelectionEndChanged: root._syncField()
                    onPreeditTextChanged: root._syncField()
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
                        event.accepted = input.handleKey(event.key, event.modifiers, event.isAutoRepeat)
                    }
                }
            }
            // Opens the desktop picker; its GIF and sticker tabs are fixed at opening.
            AbstractButton {
                id: emojiButton
                objectName: "emojiButton"
                // The field keeps the caret the picked emoji goes to.
                focusPolicy: Qt.NoFocus
                anchors.right: sendArea.left
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 6
                width: 44
                height: 40
                readonly property string tooltip: input.offersGifsAtAll ? L10n.t.composerEmojisTooltip + " / " + L10n.t.composerGifsTooltip
                                                                       : L10n.t.chooseEmoji
                ToolTip.visible: hovered
                ToolTip.text: tooltip
                contentItem: Text {
                    text: "\u263A"
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: 21
                    color: emojiButton.hovered ? Theme.colors.textPrimary : Theme.colors.textMuted
                }
                background: null
                onClicked: {
                    const anchor = emojiButton.visible && emojiButton.width > 0 ? emojiButton : root
                    // The tabs are fixed when the picker opens; the GIF tab comes with the media
                    // board, so until then the picker offers emoji and stickers.
                    root.pickerOverlayId = MediaPickerOverlay.show(anchor, composerPicker,
                        { properties: { gifsEnabled: false, stickersEnabled: input.offersStickers } }, null)
                }
            }
            // Send button, or the countdown badge while slow mode waits.
            Item {
                id: sendArea
                anchors.right: parent.right
                anchors.rightMargin: 4
                anchors.bottom: parent.bottom
                anchors.bottomMargin: 6
                width: 44
                height: 40
                AppIconButton {
                    id: sendButton
                    objectName: "sendButton"
                    anchors.centerIn: parent
                    visible: input.slowmodeRemaining < 1
                    enabled: input.hasContent && input.canSend
                    opacity: enabled ? 1 : 0.35
                    icon: AppIcons.fromCodePoint(0xE396)
                    tooltip: input.isOnline ? L10n.t.sendMessageAction : L10n.t.offlineActionUnavailable
                    onPressed: if (enabled) input.sendNow()
                }
                Rectangle {
                    objectName: "slowmode_badge"
                    anchors.centerIn: parent
                    visible: input.slowmodeRemaining >= 1
                    width: badgeText.implicitWidth + 14
                    height: 24
                    radius: 12
                    color: Theme.colors.surfaceSunken
                    Text {
                        id: badgeText
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        font: KitFont.of(11.5, 700)
                        color: Theme.colors.warning
                        text: "\u23F1 " + input.slowmodeRemaining
                    }
                }
            }
        }

        Text {
            objectName: "characterCounter"
            visible: !root.readOnly && input.counterVisible
            width: parent.width - 16
            horizontalAlignment: Text.AlignRight
            textFormat: Text.PlainText
            font: KitFont.of(11, 700)
            color: input.counterLevel === "error" ? Theme.colors.error
                   : input.counterLevel === "warning" ? Theme.colors.warning : Theme.colors.textMuted
            text: input.counterText
        }
        Text {
            objectName: "slowmodeLine"
            visible: !root.readOnly && input.slowmodeApplies
            width: parent.width - 8
            topPadding: 4
            horizontalAlignment: Text.AlignRight
            textFormat: Text.PlainText
            font: KitFont.of(11, input.slowmodeActive ? 600 : 400)
            color: input.slowmodeActive ? Theme.colors.warning : Theme.colors.textMuted
            text: "\u23F1 " + input.slowmodeLine
        }
        Text {
            objectName: "offlineHint"
            visible: !root.readOnly && !input.isOnline
            width: parent.width - 16
            leftPadding: 12
            bottomPadding: 6
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: KitFont.of(12, 400)
            color: Theme.colors.textMuted
            text: L10n.t.offlineMessageHint
        }
    }
}
