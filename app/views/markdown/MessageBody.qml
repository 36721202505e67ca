import QtQuick
import Korvel

// A message body for rows of a list: painted as one piece while it is only shown, and the
// selectable views (MessageMarkdown) while the pointer is over the row, once the body was
// pressed, or when it holds what only the views show (pictures, custom emoji). Both place the
// body alike, so the swap moves nothing. `content` is the text after the formatting pre-pass.
Item {
    id: root

    property string content: ""
    property bool mobile: false
    property bool interactiveEmoji: true
    // The row's hover: the views are ready before a press can start a selection.
    property bool hovered: false

    signal linkTapped(string target)
    signal emojiTapped(string tag)

    readonly property int blockCount: painted.blockCount
    // The selectable views while they are shown, else null.
    readonly property Item view: live.item

    implicitWidth: 360
    // The painted layout is as tall as the views (emoji spacers included) and known before they
    // lay out; only pictures, which it leaves out, make the views taller.
    implicitHeight: painted.needsLiveView && live.item ? Math.max(live.item.implicitHeight, painted.implicitHeight)
                                                       : painted.implicitHeight

    function blockHtml(index) {
        return painted.blockHtml(index)
    }

    MessageBodyItem {
        id: painted
        objectName: "messageBodyPainted"
        width: root.width
        content: root.content
        mobile: root.mobile
        // Until the views have laid out their text they show nothing: the painting stays.
        visible: !live.item || live.item.implicitHeight <= 0
    }

    Loader {
        id: live
        width: root.width
        active: root.hovered || painted.engaged || painted.needsLiveView
        sourceComponent: MessageMarkdown {
            objectName: "messageBodyView"
            content: root.content
            mobile: root.mobile
            interactiveEmoji: root.interactiveEmoji
            onLinkTapped: (target) => root.linkTapped(target)
            onEmojiTapped: (tag) => root.emojiTapped(tag)
        }
    }
}
