import QtQuick
import QtTest
import Korvel

Item {
    id: top
    width: 800
    height: 600

    Component {
        id: cardComponent
        CallRecordCard { x: 40; y: 40 }
    }

    TestCase {
        name: "CallRecordCard"
        when: windowShown

        function makeCard(props) {
            const card = createTemporaryObject(cardComponent, top, props)
            verify(card)
            return card
        }

        function test_texts_follow_the_record() {
            const card = makeCard({ content: "[call:video|missed|0]", isOwn: true })
            compare(findChild(card, "callRecordTitle").text, L10n.t.outgoingCallNoAnswer)
            compare(findChild(card, "callRecordSubtitle").text, L10n.t.unansweredVideoCall)
            card.content = "[call]"
            compare(findChild(card, "callRecordTitle").text, L10n.t.voiceCall)
            compare(findChild(card, "callRecordSubtitle").text, L10n.t.callEndedShort)
            verify(card.width >= 180 && card.width <= 320)
        }

        function test_call_back_calls_the_partner_with_voice() {
            let calls = []
            const card = makeCard({ content: "[call:video|ended|30]", isOwn: false, partnerId: "1200000000000000005",
                                    callBackAction: function(id, isVideo) { calls.push([id, isVideo]) } })
            verify(findChild(card, "callBackChip").visible)
            mouseClick(card)
            compare(calls.length, 1)
            compare(calls[0][0], "1200000000000000005")
            compare(calls[0][1], false)
        }

        function test_no_partner_or_no_action_is_static() {
            let calls = 0
            const noPartner = makeCard({ content: "[call:voice|missed|0]", partnerId: "0",
                                         callBackAction: function() { calls++ } })
            verify(!findChild(noPartner, "callBackChip").visible)
            mouseClick(noPartner)
            const noAction = makeCard({ content: "[call:voice|missed|0]", partnerId: "5", y: 200 })
            verify(!findChild(noAction, "callBackChip").visible)
            mouseClick(noAction)
            compare(calls, 0)
        }
    }
}
