import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 1400
    height: 800

    Component {
        id: headerComponent
        ChannelHeader { width: top.width }
    }

    TestCase {
        name: "ChannelHeader"
        when: windowShown

        function makeHeader(props) {
            const header = createTemporaryObject(headerComponent, top, props)
            verify(header)
            return header
        }

        function test_group_pill_from_the_channel_alone() {
            // Not loaded yet but named: the pill shows; without a group store it takes no taps.
            const header = makeHeader({ channel: { id: "7", name: "homework", type: "text", topic: "", groupId: "9", groupName: "Group A" } })
            const pill = findChild(header, "groupPill")
            verify(pill.visible)
            compare(findChild(pill, "groupPillText").text, "Group A")
            verify(!header.headerState.groupTappable)
            header.channel = { id: "7", name: "homework", type: "text", topic: "" }
            verify(!findChild(header, "groupPill").visible)
        }

        function test_subtitles_and_search() {
            let searches = 0
            const header = makeHeader({ channel: { id: "7", name: "general", type: "text", topic: "Say hi" },
                                        searchAction: function() { searches++ } })
            verify(!findChild(header, "channelHeaderSubtitle").visible)
            verify(findChild(header, "headerSearchButton").visible)
            keyClick(Qt.Key_K, Qt.ControlModifier)
            compare(searches, 1)
            header.channel = { id: "8", name: "questions", type: "forum", topic: "  Ask here " }
            compare(findChild(header, "channelHeaderSubtitle").text, "Ask here")
            verify(findChild(header, "channelHeaderSubtitle").visible)
        }

        function test_chat_badge_and_sidebar_toggle() {
            let toggles = 0
            const header = makeHeader({ channel: { id: "5", name: "lounge", type: "voice", topic: "", isVoiceOrStage: true },
                                        toggleChatAction: function() {}, voiceChatUnread: 5,
                                        sidebarToggleAction: function() { toggles++ } })
            const badge = findChild(header, "chatUnreadBadge")
            verify(badge.visible)
            header.voiceChatUnread = 150
            compare(header.unreadBadge, "99+")
            header.voiceChatOpen = true
            verify(!badge.visible)
            verify(!findChild(header, "headerSearchButton").visible)
            keyClick(Qt.Key_Backslash, Qt.ControlModifier)
            compare(toggles, 1)
        }
    }
}
