import QtQuick
import QtQuick.Layouts
import Korvel

// The content pane of an academy: everything below the title bar for the selected channel. It
// keeps no state of its own: what it shows comes from the stores (through `paneState`) and the
// main window's controller, and every action goes back to the controller. States that replace
// one another cross-fade; each carries its identity as its objectName.
//
// The controller members read here beyond the shared fields and operations: `authProvider`,
// `isChannelSidebarCollapsed`, `toggleChannelSidebar()`, `showInviteDialog()`,
// `showMembersDialog()`, `openAcademyInfo()`, `openDiscover()`, `jumpToMessage(id)`,
// `closeChannelSearch()`, `isStaging(key)`, `removeStagedAttachment(key, localId)`,
// `pickPendingAttachment(key)`, `sendTyping(channelId)` and the change signals
// `stagedAttachmentsChanged`/`changed`. A missing one is skipped.
Item {
    id: pane

    property var controller: null
    // The phone layout draws its own title bar: no header, and an open search takes the pane.
    property bool embedded: false
    // What the pane shows, from the stores; tests give a stand-in with the same names.
    property var paneState: storeState

    readonly property string conversationKey: paneState ? paneState.conversationKey : ""
    readonly property bool searchOpen: controller ? controller.isChannelSearchOpen === true : false
    readonly property string contentIdentity: paneState ? paneState.contentIdentity : ""
    readonly property Item contentItem: switcher.currentItem
    // Bumped whenever the controller reports staged files changed.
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

    function has(name) { return pane.controller !== null && pane.controller !== undefined && typeof pane.controller[name] === "function" }
    function call(name) {
        if (!has(name))
            return undefined
        return pane.controller[name].apply(pane.controller, Array.prototype.slice.call(arguments, 1))
    }
    function closeSearch() {
        if (has("closeChannelSearch"))
            call("closeChannelSearch")
        else if (searchOpen)
            call("toggleSearch")
    }
    function recordOf(entry) { return entry && entry.record !== undefined ? entry.record : entry }
    function stageFiles(files) {
        // The drop zone takes up to ten files at a time.
        const list = Array.prototype.slice.call(files, 0, 10)
        if (list.length > 0)
            call("stageLocalFiles", pane.conversationKey, list)
    }

    objectName: "channelContentPane"
    clip: true

    ChannelPaneState {
        id: storeState
        academyProvider: pane.controller ? pane.controller.academyProvider || null : null
        channelProvider: pane.controller ? pane.controller.channelProvider || null : null
        messageProvider: pane.controller ? pane.controller.messageProvider || null : null
        memberProvider: pane.controller ? pane.controller.memberProvider || null : null
        authProvider: pane.controller ? pane.controller.authProvider || null : null
        embedded: pane.embedded
        searchOpen: pane.searchOpen
    }

    ChannelMarkupContext {
        id: channelMarkup
        channelProvider: pane.controller ? pane.controller.channelProvider || null : null
        memberProvider: pane.controller ? pane.controller.memberProvider || null : null
        authProvider: pane.controller ? pane.controller.authProvider || null : null
    }

    Connections {
        target: pane.controller
        ignoreUnknownSignals: true
        function onStagedAttachmentsChanged() { pane.stagedRevision++ }
        function onChanged() { pane.stagedRevision++ }
    }

    AppAnimatedSwitcher {
        id: switcher
        anchors.fill: parent
        // A channel column has no identity of its own: moving between two text channels swaps
        // only the message area below the header.
        key: pane.paneState ? (pane.paneState.content === "column" ? "column" : pane.contentIdentity) : ""
        duration: Theme.motion.duration(190)
        fit: AppSpatialTransition.Expand
        sourceComponent: {
            switch (pane.paneState ? pane.paneState.content : "loading") {
            case "noAcademy": return noAcademyComponent
            case "noneSelected": return noneSelectedComponent
            case "voiceSearch": return voiceSearchComponent
            case "stage": case "queue": case "voice": return voiceLikeComponent
            case "column": return columnComponent
            default: return loadingComponent
            }
        }
    }

    Component {
        id: loadingComponent
        Item { objectName: "channel_chat_loading" }
    }
    Component {
        id: noAcademyComponent
        EmptyStatePlaceholder {
            objectName: "channel_no_academy_empty"
            icon: AppIcons.fromCodePoint(0xE1C8)
            title: L10n.t.welcomeToKorvel
            subtitle: L10n.t.joinOrCreateAcademyDesc
            actionLabel: L10n.t.discoverAcademies
            actionCallback: function() { pane.call("openDiscover") }
        }
    }
    Component {
        id: noneSelectedComponent
        EmptyStatePlaceholder {
            objectName: "channel_none_selected_empty"
            icon: AppIcons.fromCodePoint(0xE2A2)
            title: L10n.t.noChannelSelected
            subtitle: L10n.t.selectChannelFromSidebar
        }
    }
    Component {
        id: voiceSearchComponent
        SearchOverlay {
            objectName: "voice_mobile_search"
            variant: "voice"
            channelId: pane.paneState.channelId
            academyId: pane.paneState.academyId
            channelName: pane.paneState.channelName
            closeAction: function() { pane.closeSearch() }
            messageChosenAction: function(id) { pane.closeSearch(); pane.call("jumpToMessage", id) }
        }
    }
    // Voice, stage and queue channels: the call pane with its side chat.
    Component {
        id: voiceLikeComponent
        VoiceLikePane {
            // The identity at creation: a leaving child keeps its own.
            Component.onCompleted: objectName = pane.contentIdentity
            controller: pane.controller
            channelId: pane.paneState.channelId
            channelName: pane.paneState.channelName
            channelType: pane.paneState.channelType
            phone: pane.embedded
        }
    }

    Component {
        id: columnComponent
        ColumnLayout {
            id: column
            objectName: "channelColumn"
            spacing: 0

            readonly property var paneView: pane.paneState
            readonly property bool isForum: paneView.channelType === "forum"
            readonly property bool searchInline: pane.embedded && pane.searchOpen

            ChannelHeader {
                objectName: "channelHeader"
                visible: !pane.embedded
                Layout.fillWidth: true
                Layout.preferredHeight: visible ? implicitHeight : 0
                channel: column.paneView.channel
                searchAction: column.isForum ? null : function() { pane.call("toggleSearch") }
                inviteAction: function() { pane.call("showInviteDialog") }
                membersAction: function() { pane.call("showMembersDialog") }
                infoAction: function() { pane.call("openAcademyInfo") }
                sidebarToggleAction: function() { pane.call("toggleChannelSidebar") }
                sidebarCollapsed: pane.controller ? pane.controller.isChannelSidebarCollapsed === true : false
                groupProvider: pane.controller ? (pane.controller.groupProvider || null) : null
                memberProvider: pane.controller ? (pane.controller.memberProvider || null) : null
                academyOwnerId: column.paneView && column.paneView.academyOwnerId !== undefined ? String(column.paneView.academyOwnerId) : ""
                selfId: column.paneView && column.paneView.selfId !== undefined ? String(column.paneView.selfId) : ""
            }

            // The desktop search panel slides open under the header.
            AppAnimatedSize {
                objectName: "searchSlot"
                visible: !pane.embedded
                Layout.fillWidth: true
                Layout.preferredHeight: implicitHeight
                duration: 250
                alignment: Qt.AlignTop | Qt.AlignHCenter
                Item {
                    width: column.width
                    height: pane.searchOpen && !pane.embedded
                            ? storeState.desktopSearchHeight(pane.Window.height > 0 ? pane.Window.height : pane.height, 0) + 16 : 0
                    SearchOverlay {
                        objectName: "desktopSearch"
                        visible: parent.height > 0
                        anchors.fill: parent
                        anchors.margins: 8
                        variant: "desktop"
                        channelId: column.paneView.channelId
                        academyId: column.paneView.academyId
                        channelName: column.paneView.channelName
                        initialQuery: pane.controller && pane.controller.channelSearchQuery ? pane.controller.channelSearchQuery : ""
                        closeAction: function() { pane.closeSearch() }
                        messageChosenAction: function(id) { pane.closeSearch(); pane.call("jumpToMessage", id) }
                    }
                }
            }

            SearchOverlay {
                objectName: "phoneSearch"
                visible: column.searchInline
                Layout.fillWidth: true
                Layout.fillHeight: true
                variant: "phone"
                channelId: column.paneView.channelId
                academyId: column.paneView.academyId
                channelName: column.paneView.channelName
                initialQuery: pane.controller && pane.controller.channelSearchQuery ? pane.controller.channelSearchQuery : ""
                closeAction: function() { pane.closeSearch() }
                messageChosenAction: function(id) { pane.closeSearch(); pane.call("jumpToMessage", id) }
            }

            ForumChannelView {
                visible: column.isForum && !column.searchInline
                Layout.fillWidth: true
                Layout.fillHeight: true
                channel: column.paneView.channel
                currentUser: pane.controller && pane.controller.authProvider ? pane.controller.authProvider.currentUser : null
                forumProvider: pane.controller ? pane.controller.forumProvider || null : null
                memberProvider: pane.controller ? pane.controller.memberProvider || null : null
                channelProvider: pane.controller ? pane.controller.channelProvider || null : null
                messageLinkAction: function(channelId, messageId) { pane.call("jumpToMessageInChannel", channelId, messageId) }
                embedded: pane.embedded
            }

            AppFileDropZone {
                id: dropZone
                objectName: "channelDropZone"
                visible: !column.isForum && !column.searchInline
                Layout.fillWidth: true
                Layout.fillHeight: true
                targetLabel: "#" + column.paneView.channelName
                acceptsFiles: column.paneView.dropEnabled
                onFilesDropped: function(files) { pane.stageFiles(files) }

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0

                    Item {
                        objectName: "messageArea"
                        Layout.fillWidth: true
                        Layout.fillHeight: true

                        AppAnimatedSwitcher {
                            id: listSwitcher
                            objectName: "listSwitcher"
                            anchors.fill: parent
                            key: column.paneView.listIdentity
                            duration: Theme.motion.duration(190)
                            fit: AppSpatialTransition.Expand
                            sourceComponent: column.paneView.listState === "messages" ? listComponent
                                           : column.paneView.listState === "empty" ? welcomeComponent : listLoadingComponent
                        }
                        JumpToPresentPill {
                            anchors.horizontalCenter: parent.horizontalCenter
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: 12
                            awayFlag: pane.controller ? pane.controller.isAwayFromBottom === true : false
                            newCount: pane.controller && pane.controller.newBelowCount ? pane.controller.newBelowCount : 0
                            tapAction: function() { pane.call("scrollToBottom") }
                        }
                    }

                    // Who else is typing.
                    AppAnimatedSize {
                        Layout.fillWidth: true
                        Layout.preferredHeight: implicitHeight
                        alignment: Qt.AlignBottom | Qt.AlignHCenter
                        ChannelTypingRow {
                            width: column.width
                            form: column.paneView.typingForm
                            entries: column.paneView.typingEntries
                        }
                    }

                    // Onboarding banner: shown when the onboarding store has a step for this channel.
                    Loader {
                        readonly property var onboarding: pane.controller ? pane.controller.onboardingProvider : null
                        readonly property var step: onboarding && typeof onboarding.activeBannerStepForChannel === "function"
                                                    ? onboarding.activeBannerStepForChannel(column.paneView.channelId, column.paneView.canSend) : null
                        active: column.paneView.academyId !== "" && step !== null && step !== undefined
                        visible: active
                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        Layout.rightMargin: 12
                        sourceComponent: ChannelOnboardingBanner { step: parent ? parent.step : null }
                    }

                    Rectangle {
                        objectName: "readOnlyNotice"
                        visible: !column.paneView.canSend
                        Layout.fillWidth: true
                        Layout.margins: 12
                        Layout.preferredHeight: visible ? noticeRow.implicitHeight + 20 : 0
                        radius: 12
                        color: Theme.colors.surfaceSunken
                        border.width: 1
                        border.color: Theme.colors.border
                        Row {
                            id: noticeRow
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, parent.width - 24)
                            spacing: 8
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                icon: AppIcons.fromCodePoint(column.paneView.channelType === "announcement" ? 0xE324 : 0xE308)
                                size: 15
                                color: Theme.colors.textMuted
                            }
                            Text {
                                objectName: "readOnlyNoticeText"
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(implicitWidth, noticeRow.parent.width - 24 - 23)
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                text: column.paneView.channelType === "announcement" ? L10n.t.announcementChannelLocked
                                                                                   : L10n.t.vcChatReadOnlyHint
                                color: Theme.colors.textSecondary
                                font: KitFont.of(12.5, 500)
                            }
                        }
                    }

                    ColumnLayout {
                        objectName: "composerArea"
                        visible: column.paneView.canSend
                        Layout.fillWidth: true
                        Layout.leftMargin: 12
                        Layout.rightMargin: 12
                        Layout.bottomMargin: 12
                        spacing: 6

                        ComposerReplyBar {
                            Layout.fillWidth: true
                            replyTarget: pane.controller ? pane.controller.replyingTo || null : null
                            replyName: replyTarget && column.paneView.replyNameFor ? column.paneView.replyNameFor(replyTarget.id) : ""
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
                            // One composer per conversation: a new key builds a fresh one with
                            // that conversation's unsent text.
                            Loader {
                                id: inputLoader
                                readonly property string key: pane.conversationKey
                                onKeyChanged: { active = false; active = true }
                                sourceComponent: MessageInput {
                                objectName: "input_channel_" + column.paneView.channelId
                                owner: MainWindowComposerOwner {
                                    window: pane.controller
                                    conversationKey: pane.conversationKey
                                    targetId: column.paneView.channelId
                                    canStageFiles: column.paneView.canAttach
                                }
                                slowModeSeconds: column.paneView.slowmodeSeconds || 0
                                slowModeBypass: column.paneView.canBypassSlowmode === true
                                targetName: "#" + column.paneView.channelName
                                // Read once: later drafts come from this composer itself.
                                initialText: pane.has("draftFor") ? (pane.controller.draftFor(inputLoader.key) || "") : ""
                                unsentTextAction: function(text) { pane.call("setDraft", pane.conversationKey, text) }
                                typingAction: function() { pane.call("sendTyping", column.paneView.channelId) }
                                sendAction: function(text) { return pane.call("sendMessage", text) }
                                sendGifAction: function(gif) { return pane.call("sendGif", gif) }
                                sendStickerAction: function(sticker) { return pane.call("sendSticker", sticker) }
                                pickFileAction: column.paneView.canAttach ? function() { pane.call("pickPendingAttachment", pane.conversationKey) } : null
                                stageFilesAction: column.paneView.canAttach ? function(files) { pane.stageFiles(files) } : null
                                stagedAttachments: pane.stagedEntries
                                staging: pane.staging
                                replyTarget: pane.controller ? pane.controller.replyingTo || null : null
                                cancelReplyAction: function() { pane.call("cancelReply") }
                                replyFocusRequest: pane.controller && pane.controller.replyFocusRequest ? pane.controller.replyFocusRequest : 0
                                restricted: column.paneView.isRestricted
                                members: channelMarkup.members
                                channels: channelMarkup.channels
                                prefill: pane.controller && pane.controller.composerPrefill ? pane.controller.composerPrefill : ""
                                prefillRequest: pane.controller && pane.controller.composerPrefillRequest ? pane.controller.composerPrefillRequest : 0
                                }
                            }
                        }
                    }
                }
            }

            Component {
                id: listLoadingComponent
                Item { objectName: "channel_chat_loading" }
            }
            Component {
                id: welcomeComponent
                EmptyStatePlaceholder {
                    Component.onCompleted: objectName = column.paneView.listIdentity
                    icon: AppIcons.fromCodePoint(0xE2A2)
                    title: L10n.t.welcomeToChannel(column.paneView.channelName)
                    subtitle: L10n.t.channelStartSayHi
                }
            }
            Component {
                id: listComponent
                ChannelMessageList {
                    Component.onCompleted: objectName = column.paneView.listIdentity
                    controller: pane.controller
                    paneState: column.paneView
                    markupContext: channelMarkup
                    channelId: column.paneView.channelId
                }
            }
        }
    }
}
