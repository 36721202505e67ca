import QtQuick
import QtQuick.Layouts
import Korvel

// The open direct conversation: a header with the partner, the messages newest at the bottom
// with the jump pill, the partner's typing line and the composer. It keeps no state: the
// controller's selection, list state and composer context drive it, and every action goes back
// to the controller. Without a conversation (nothing, the friends view or the notices) it shows
// the DM home's empty state.
Item {
    id: pane

    property var controller: null
    // A way back from the conversation (the phone layout's, or the interim host's); none hides it.
    property var backAction: null
    // The wide layout's sidebar toggle; none hides it.
    property var sidebarToggleAction: null
    property bool sidebarCollapsed: false
    // The open conversation's partner id as text; empty when none is open.
    readonly property string partnerId: {
        const id = controller ? String(controller.selectedDmId || "") : ""
        return id !== "" && id !== "0" && id.charAt(0) !== "-" ? id : ""
    }
    readonly property string conversationKey: thread.conversationKey
    property int stagedRevision: 0
    readonly property var stagedEntries: {
        stagedRevision
        return pane.conversationKey !== "" && pane.has("stagedAttachmentsFor")
               ? (pane.controller.stagedAttachmentsFor(pane.conversationKey) || []) : []
    }
    readonly property bool staging: {
        stagedRevision
        return pane.conversationKey !== "" && pane.has("isStaging") && pane.controller.isStaging(pane.conversationKey) === true
    }
    readonly property alias threadState: thread

    function has(name) { return pane.controller !== null && pane.controller !== undefined && typeof pane.controller[name] === "function" }
    function call(name) {
        if (!has(name))
            return undefined
        return pane.controller[name].apply(pane.controller, Array.prototype.slice.call(arguments, 1))
    }
    function stageFiles(files) {
        const list = Array.prototype.slice.call(files, 0, 10)
        if (list.length > 0)
            call("stageLocalFiles", pane.conversationKey, list)
    }

    objectName: "dmThreadPane"
    clip: true

    // Opaque: the pane stands over other views.
    Rectangle {
        anchors.fill: parent
        color: Theme.colors.background
    }

    DmThreadState {
        id: thread
        dmProvider: pane.controller ? pane.controller.dmProvider || null : null
        friendshipProvider: pane.controller ? pane.controller.friendshipProvider || null : null
        authProvider: pane.controller ? pane.controller.authProvider || null : null
        partnerId: pane.partnerId
    }

    Connections {
        target: pane.controller
        ignoreUnknownSignals: true
        function onStagedAttachmentsChanged() { pane.stagedRevision++ }
        function onChanged() { pane.stagedRevision++ }
    }

    EmptyStatePlaceholder {
        objectName: "dm_mode_empty"
        anchors.fill: parent
        visible: pane.partnerId === ""
        icon: AppIcons.fromCodePoint(0xE17C)
        title: L10n.t.directMessages
        subtitle: L10n.t.selectConversationToStartChatting
    }

    ColumnLayout {
        objectName: "dm_mode_thread"
        anchors.fill: parent
        visible: pane.partnerId !== ""
        spacing: 0

        // The partner, and whether they are typing.
        Rectangle {
            objectName: "dmHeader"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            color: Theme.colors.headerBg
            Row {
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                AppIconButton {
                    objectName: "dmSidebarToggle"
                    visible: typeof pane.sidebarToggleAction === "function"
                    anchors.verticalCenter: parent.verticalCenter
                    icon: AppIcons.fromCodePoint(0xEAB6)
                    tooltip: pane.sidebarCollapsed ? L10n.t.showSidebar : L10n.t.hideSidebar
                    onPressed: pane.sidebarToggleAction()
                }
                AppIconButton {
                    objectName: "dmBackButton"
                    visible: typeof pane.backAction === "function"
                    anchors.verticalCenter: parent.verticalCenter
                    icon: AppIcons.back
                    tooltip: L10n.t.close
                    onPressed: pane.backAction()
                }
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    icon: AppIcons.fromCodePoint(0xE17C)
                    size: 20
                    color: Theme.colors.iconMuted
                }
                Text {
                    objectName: "dmPartnerName"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, parent.width - 120)
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                    text: thread.partnerName
                    color: Theme.colors.textPrimary
                    font: KitFont.of(15, 600)
                }
                Text {
                    objectName: "dmHeaderTyping"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: thread.partnerTyping
                    textFormat: Text.PlainText
                    text: L10n.t.typingShort
                    color: Theme.colors.textSecondary
                    font.italic: true
                    font.pixelSize: 11
                }
            }
            Rectangle { anchors { left: parent.left; right: parent.right; bottom: parent.bottom } height: 1; color: Theme.colors.border }
        }

        AppFileDropZone {
            objectName: "dmDropZone"
            Layout.fillWidth: true
            Layout.fillHeight: true
            targetLabel: thread.partnerName
            acceptsFiles: thread.interactionAllowed
            onFilesDropped: function(files) { pane.stageFiles(files) }

            ColumnLayout {
                anchors.fill: parent
                spacing: 0

                Item {
                    objectName: "dmMessageArea"
                    Layout.fillWidth: true
                    Layout.fillHeight: true

                    AppAnimatedSwitcher {
                        id: listSwitcher
                        objectName: "dmListSwitcher"
                        anchors.fill: parent
                        key: thread.listIdentity
                        duration: Theme.motion.duration(190)
                        fit: AppSpatialTransition.Expand
                        sourceComponent: thread.listState === "messages" ? listComponent
                                       : thread.listState === "empty" ? emptyComponent : loadingComponent
                    }
                    JumpToPresentPill {
                        objectName: "dmJumpPill"
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        anchors.bottomMargin: 12
                        awayFlag: pane.controller ? pane.controller.isDmAwayFromBottom === true : false
                        newCount: pane.controller && pane.controller.dmNewBelowCount ? pane.controller.dmNewBelowCount : 0
                        tapAction: function() { pane.call("scrollDmToBottom") }
                    }
                }

                // The partner's typing line.
                Row {
                    objectName: "dmTypingLine"
                    visible: thread.partnerTyping
                    Layout.leftMargin: 16
                    Layout.preferredHeight: visible ? 24 : 0
                    spacing: 8
                    TypingDots { anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        textFormat: Text.PlainText
                        text: L10n.t.isTyping.replace("\uE000", thread.partnerName)
                        color: Theme.colors.textSecondary
                        font.pixelSize: 12
                    }
                }

                // Restricted users, deleted and blocked partners only read.
                Rectangle {
                    objectName: "dmReadOnlyNotice"
                    visible: !thread.interactionAllowed
                    Layout.fillWidth: true
                    Layout.margins: 12
                    Layout.preferredHeight: visible ? noticeText.implicitHeight + 20 : 0
                    radius: 12
                    color: Theme.colors.surfaceSunken
                    border.width: 1
                    border.color: Theme.colors.border
                    Text {
                        id: noticeText
                        anchors.centerIn: parent
                        width: parent.width - 24
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        text: thread.readOnlyNotice
                        color: Theme.colors.textSecondary
                        font: KitFont.of(12.5, 500)
                    }
                }

                ColumnLayout {
                    objectName: "dmComposerArea"
                    visible: thread.interactionAllowed
                    Layout.fillWidth: true
                    Layout.leftMargin: 12
                    Layout.rightMargin: 12
                    Layout.bottomMargin: 12
                    spacing: 6

                    ComposerReplyBar {
                        Layout.fillWidth: true
                        replyTarget: pane.controller ? pane.controller.replyingTo || null : null
                        replyName: replyTarget ? thread.replyNameFor(replyTarget.id) : ""
                        cancelAction: function() { pane.call("cancelReply") }
                    }
                    StagedAttachmentsRow {
                        Layout.fillWidth: true
                        entries: pane.stagedEntries
                        staging: pane.staging
                        removeAction: function(entry, index) {
                            pane.call("removeStagedAttachment", pane.conversationKey,
                                      entry && entry.localId !== undefined ? entry.localId : index)
                        }
                    }
                    ChatInputInsetWrapper {
                        Layout.fillWidth: true
                        Layout.preferredHeight: implicitHeight
                        // One composer per conversation, filled from its unsent text.
                        Loader {
                            id: inputLoader
                            readonly property string key: pane.conversationKey
                            onKeyChanged: { active = false; active = true }
                            sourceComponent: MessageInput {
                                objectName: "input_dm_" + pane.partnerId
                                owner: MainWindowComposerOwner {
                                    window: pane.controller
                                    direct: true
                                    conversationKey: pane.conversationKey
                                    targetId: pane.partnerId
                                    canStageFiles: true
                                }
                                targetName: thread.partnerName
                                initialText: pane.has("draftFor") ? (pane.controller.draftFor(inputLoader.key) || "") : ""
                                unsentTextAction: function(text) { pane.call("setDraft", pane.conversationKey, text) }
                                typingAction: function() { pane.call("sendDmTyping", pane.partnerId) }
                                sendAction: function(text) { return pane.call("sendDmMessage", text) }
                                sendGifAction: function(gif) { return pane.call("sendDmGif", gif) }
                                sendStickerAction: function(sticker) { return pane.call("sendDmSticker", sticker) }
                                pickFileAction: function() { pane.call("pickPendingAttachment", pane.conversationKey) }
                                stageFilesAction: function(files) { pane.stageFiles(files) }
                                stagedAttachments: pane.stagedEntries
                                staging: pane.staging
                                replyTarget: pane.controller ? pane.controller.replyingTo || null : null
                                cancelReplyAction: function() { pane.call("cancelReply") }
                                replyFocusRequest: pane.controller && pane.controller.replyFocusRequest ? pane.controller.replyFocusRequest : 0
                                readOnly: !thread.interactionAllowed
                                readOnlyNotice: thread.readOnlyNotice
                            }
                        }
                    }
                }
            }
        }
    }

    Component {
        id: loadingComponent
        Item { objectName: "dm_chat_loading" }
    }
    Component {
        id: emptyComponent
        EmptyStatePlaceholder {
            Component.onCompleted: objectName = thread.listIdentity
            icon: AppIcons.fromCodePoint(0xE17C)
            title: L10n.t.startConversation
            subtitle: L10n.t.sendMessageToUser(thread.partnerName)
        }
    }
    Component {
        id: listComponent
        DmMessageList {
            Component.onCompleted: objectName = thread.listIdentity
            controller: pane.controller
            threadState: thread
            partnerId: pane.partnerId
        }
    }
}
