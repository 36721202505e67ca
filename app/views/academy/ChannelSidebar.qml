import QtQuick
import QtQuick.Controls.Basic
import Korvel

// The column of the open academy's channels: a header pinned over the list (the banner that
// slides away with parallax and stretches when pulled, then the title bar), the welcome-guide
// slot, and one CollapsibleCategory per shown group, filtered by the search. Its state lives
// in ChannelSidebarState; every navigation goes up through the signals.
Rectangle {
    id: sidebar

    property var controller: null
    property bool isMobile: false
    property string selectedChannelId: ""
    property int liveEventCount: 0
    // Grows when a store the rows read changes (unread counts, voice people).
    property int revision: 0
    // The user's text scale (1 for the standard size).
    property real textScale: 1
    property alias sidebarState: stateObject

    readonly property string academyName: stateObject.academyName
    readonly property string bannerUrl: stateObject.bannerUrl
    readonly property real titleBarHeight: ChannelSidebarHelper.titleBarHeight(textScale, isMobile)
    readonly property real bannerHeight: ChannelSidebarHelper.bannerHeight(ResponsiveContext.isShortScreen)
    readonly property real spacerHeight: geometry.maxExtent
    readonly property real shrinkOffset: list.contentY
    readonly property var geometry: ChannelSidebarHelper.headerGeometry(shrinkOffset, bannerHeight, titleBarHeight, bannerUrl !== "",
                                                                        false, Theme.isDark)
    readonly property var unreadCounts: revision >= 0 && stateObject.revision >= 0 ? ChannelSidebarHelper.unreadCounts(controller) : ({})

    signal channelSelected(string channelId)
    signal participantTapped(string userId, string channelId)
    signal moveChannelRequested(Item context, string channelId)
    signal academyAction(string action)

    objectName: "channelSidebar"
    color: Theme.colors.sidebarBg
    clip: true

    function openChannel(channelId) { sidebar.channelSelected(channelId) }
    function toast(success, text) {
        if (success)
            AppToast.success(sidebar, text)
        else
            AppToast.error(sidebar, text)
    }

    ChannelSidebarState {
        id: stateObject
        controller: sidebar.controller
        view: sidebar
        onChannelSelected: channelId => sidebar.openChannel(channelId)
        onManageChannelsRequested: academyId => SidebarDialogsStandIn.showChannelManager(academyId)
        onMoveChannelDialogRequested: channelId => sidebar.moveChannelRequested(sidebar, channelId)
    }
    VoiceStatesStandIn {
        id: voiceStates
        academyId: stateObject.academyId
    }

    // A flickable column rather than a list view: a section keeps its place when the shown
    // groups change (a fold, a search) instead of the view jumping back to the top.
    Flickable {
        id: list
        objectName: "channelSidebarList"
        anchors.fill: parent
        contentWidth: width
        contentHeight: listColumn.height
        boundsBehavior: Flickable.DragAndOvershootBounds
        ScrollBar.vertical: ScrollBar { topPadding: sidebar.geometry.minExtent }

        Column {
            id: listColumn
            width: list.width
            Item {
                width: list.width
                height: sidebar.spacerHeight + 8
            }
            Repeater {
                model: stateObject.content === "sections" ? stateObject.sections : []
                delegate: CollapsibleCategory {
                    required property var modelData
                    width: list.width
                    sectionData: modelData
                    sidebarState: stateObject
                    controller: sidebar.controller
                    unreadCounts: sidebar.unreadCounts
                    voiceNames: voiceStates.names
                    selectedChannelId: sidebar.selectedChannelId
                    isMobile: sidebar.isMobile
                    isSearching: stateObject.searchQuery !== ""
                    revision: sidebar.revision
                    onChannelSelected: channelId => sidebar.openChannel(channelId)
                    onParticipantTapped: (userId, channelId) => sidebar.participantTapped(userId, channelId)
                    onCreateChannelRequested: categoryId => SidebarDialogsStandIn.showCreateChannel(stateObject.academyId, categoryId)
                    onEditCategoryRequested: categoryId => SidebarDialogsStandIn.showEditCategory(categoryId, 0)
                    onEditChannelRequested: channelId => SidebarDialogsStandIn.showEditChannel(channelId)
                    onVoiceInviteRequested: channelId => NavigationScreensStandIn.showChannelVoiceInviteModal(sidebar.controller, channelId)
                    onToast: (success, text) => sidebar.toast(success, text)
                }
            }
            Column {
            width: list.width
            // The message-search shortcut after the last section while searching.
            AppInteractiveScale {
                objectName: "cat_search_quick_action"
                visible: stateObject.searchQuery !== "" && stateObject.content === "sections"
                x: 8
                width: parent.width - 16
                height: visible ? 36 : 0
                scaleDown: sidebar.isMobile ? 1 : 0.98
                hasTap: true
                activeFocusOnTab: !sidebar.isMobile
                onTapped: sidebar.academyAction("searchMessages")
                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: !sidebar.isMobile && quickHover.hovered ? Theme.colors.rowHoverBg : "transparent"
                }
                HoverHandler { id: quickHover; enabled: !sidebar.isMobile }
                AppIcon {
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    icon: AppIcons.fromCodePoint(0xE30C)
                    size: 16
                    color: Theme.colors.textSecondary
                }
                Text {
                    x: 34
                    width: parent.width - 60
                    anchors.verticalCenter: parent.verticalCenter
                    text: L10n.t.searchMessagesInAcademy
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: KitFont.of(13, 500)
                    color: Theme.colors.textPrimary
                }
                AppIcon {
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    icon: AppIcons.fromCodePoint(0xE13A)
                    size: 14
                    color: Theme.colors.textMuted
                }
            }
            // No match.
            Column {
                objectName: "channelSearchEmpty"
                visible: stateObject.content === "empty_search"
                x: 16
                width: parent.width - 32
                topPadding: 32
                bottomPadding: 32
                spacing: 8
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 44
                    height: 44
                    radius: 22
                    color: Theme.colors.neutralFill
                    AppIcon {
                        anchors.centerIn: parent
                        icon: AppIcons.fromCodePoint(0xE30C)
                        size: 20
                        color: Theme.colors.textSecondary
                    }
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.t.noChannelsFound
                    textFormat: Text.PlainText
                    font: KitFont.of(13.5, 600)
                    color: Theme.colors.textPrimary
                }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: L10n.t.noChannelsMatchingQuery
                    textFormat: Text.PlainText
                    font: KitFont.of(11.5, 400)
                    color: Theme.colors.textSecondary
                }
                AppModalButton {
                    objectName: "channelSearchClear"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: L10n.t.clearSearch
                    onClicked: stateObject.searchCleared()
                }
                AppModalButton {
                    objectName: "channelSearchMessages"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: L10n.t.searchMessagesInAcademy
                    onClicked: sidebar.academyAction("searchMessages")
                }
            }
            Item {
                width: 1
                height: stateObject.isInCall ? 124 : 72
            }
            }
        }
    }

    // The pinned header over the list.
    Item {
        id: pinned
        objectName: "channelSidebarHeader"
        width: parent.width
        height: Math.max(sidebar.geometry.minExtent, sidebar.geometry.maxExtent - Math.max(0, sidebar.shrinkOffset))
                + Math.max(0, -sidebar.shrinkOffset)
        clip: true

        Item {
            id: bannerArea
            objectName: "academyBanner"
            visible: sidebar.bannerUrl !== ""
            width: parent.width
            y: sidebar.geometry.bannerTop
            height: sidebar.geometry.bannerPictureHeight
            Image {
                anchors.fill: parent
                source: sidebar.bannerUrl
                fillMode: Image.PreserveAspectCrop
                sourceSize.width: 960
                asynchronous: true
                cache: true
            }
            TapHandler { onTapped: titleBar.showDropdown() }
            HoverHandler { cursorShape: sidebar.isMobile ? Qt.ArrowCursor : Qt.PointingHandCursor }
        }
        Rectangle {
            // The title bar's shadow.
            visible: sidebar.geometry.shadowAlpha > 0
            anchors.left: parent.left
            anchors.right: parent.right
            y: titleBar.y + titleBar.height
            height: sidebar.geometry.shadowBlur
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(0, 0, 0, sidebar.geometry.shadowAlpha) }
                GradientStop { position: 1; color: "transparent" }
            }
        }
        AcademyTitleBar {
            id: titleBar
            anchors.bottom: parent.bottom
            width: parent.width
            height: sidebar.titleBarHeight
            controller: sidebar.controller
            sidebarState: stateObject
            isVerified: stateObject.isVerified
            academyName: sidebar.academyName
            isMobile: sidebar.isMobile
            liveEventCount: sidebar.liveEventCount
            countsRevision: sidebar.revision
            onMenuAction: value => sidebar.academyAction(value)
            onInviteRequested: sidebar.academyAction("invite")
            onEventsRequested: sidebar.academyAction("events")
        }
    }
}
