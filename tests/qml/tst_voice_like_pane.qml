import QtQuick
import QtTest
import Korvel

// The voice, stage and queue pane against a recording controller: the lobby's own Join, the
// side chat's toggle, its width beside the call (never more than the pane leaves) and over the
// call on narrow panes and phones.
Item {
    id: scene
    width: 1200
    height: 700

    QtObject {
        id: ctl
        property bool isVoiceChatOpen: false
        property string voiceChannelIdText: ""
        property real chatWidth: 320
        property var calls: []
        function record(name, args) { calls = calls.concat([{ name: name, args: args }]) }
        function named(name) { return calls.filter(c => c.name === name) }
        function effectiveVcSideChatWidth(w) { return chatWidth }
        function toggleVoiceChat(id) { record("toggleVoiceChat", [id]); isVoiceChatOpen = !isVoiceChatOpen }
        function closeVoiceChat() { record("closeVoiceChat", []); isVoiceChatOpen = false }
        function joinVoiceFromBanner(id) { record("joinVoiceFromBanner", [id]) }
        function setVcSideChatWidth(w) { record("setVcSideChatWidth", [w]); chatWidth = w }
        function resetVcSideChatWidth() { record("resetVcSideChatWidth", []) }
        function showChannelVoiceInviteModal(id) { record("showChannelVoiceInviteModal", [id]) }
    }

    VoiceLikePane {
        id: pane
        width: 1000
        height: 600
        controller: ctl
        channelId: "5"
        channelName: "Study Room"
        channelType: "voice"
    }

    TestCase {
        name: "VoiceLikePane"
        when: windowShown

        function init() {
            ctl.calls = []
            ctl.isVoiceChatOpen = false
            ctl.voiceChannelIdText = ""
            ctl.chatWidth = 320
            pane.width = 1000
            pane.phone = false
        }

        function test_the_lobby_joins_only_on_its_button() {
            const lobby = findChild(pane, "voice_view_lobby")
            verify(lobby !== null)
            compare(ctl.named("joinVoiceFromBanner").length, 0)
            mouseClick(findChild(lobby, "voice_lobby_join"))
            compare(ctl.named("joinVoiceFromBanner").length, 1)
            compare(ctl.named("joinVoiceFromBanner")[0].args[0], "5")
            ctl.voiceChannelIdText = "5"
            verify(findChild(pane, "voice_view_connected") !== null)
        }

        function test_side_chat_width_beside_and_over_the_call_data() {
            return [
                { tag: "default beside", paneWidth: 1000, asked: 320, phone: false, chat: 320 },
                { tag: "held to the pane minus the call", paneWidth: 800, asked: 600, phone: false, chat: 472 },
                { tag: "never below zero", paneWidth: 650, asked: 600, phone: false, chat: 322 },
                { tag: "narrow pane: over the call", paneWidth: 600, asked: 320, phone: false, chat: 600 },
                { tag: "phone: over the call", paneWidth: 900, asked: 320, phone: true, chat: 900 },
            ]
        }
        function test_side_chat_width_beside_and_over_the_call(data) {
            pane.width = data.paneWidth
            pane.phone = data.phone
            ctl.chatWidth = data.asked
            const chat = findChild(pane, "vc_side_chat")
            verify(!chat.visible)
            mouseClick(findChild(pane, "voice_side_chat_toggle"))
            compare(ctl.named("toggleVoiceChat")[0].args[0], "5")
            tryVerify(() => chat.visible)
            compare(chat.width, data.chat)
            compare(findChild(pane, "vc_side_chat_handle").visible, data.paneWidth >= 650 && !data.phone)
        }

        function test_closing_the_side_chat() {
            ctl.isVoiceChatOpen = true
            const close = findChild(pane, "vc_side_chat_close")
            tryVerify(() => close.visible)
            mouseClick(close)
            compare(ctl.named("closeVoiceChat").length, 1)
            verify(!findChild(pane, "vc_side_chat").visible)
        }
    }
}
