import QtQuick
import Korvel

// One custom emoji. Interactive: a tap (with the selection cue and press feedback) asks for
// the emoji inspector with the emoji's tag; otherwise a still picture without tooltip. Animated
// emoji play unless reduced motion is asked. It takes no part in text selection.
Item {
    id: root

    property string emojiId: ""
    property string name: ""
    property string url: ""
    property bool animated: false
    // The tag shown; by default built from the fields (an address the media rule refuses is
    // left out, so the picture resolves by id).
    property string tag: MarkdownMedia.customEmojiTag(emojiId, name, url, animated)
    property real size: 22
    property bool interactive: true
    property bool mobile: false

    signal inspectRequested(string tag)

    implicitWidth: size
    implicitHeight: size

    AppInteractiveScale {
        id: scaler
        objectName: "customEmojiScale"
        anchors.fill: parent
        sizedByContent: false
        interactive: root.interactive
        hasTap: root.interactive
        scaleDown: 0.9
        onTapped: {
            AppHaptics.selection()
            root.inspectRequested(root.tag)
        }

        Item {
            width: root.size
            height: root.size

            AppEmoji {
                id: emoji
                objectName: "customEmoji"
                anchors.fill: parent
                emoji: root.tag
                size: root.size
                showTooltip: root.interactive
                animate: true
                mobile: root.mobile
            }

            ControlledGifImage {
                id: motion
                objectName: "customEmojiMotion"
                anchors.fill: parent
                readonly property bool wanted: root.animated && emoji.face === "picture" && !Theme.motion.reduced
                url: wanted ? emoji.model.pictureUrl : ""
                animate: wanted
                visible: wanted && hasFirstFrame && !failed
            }
        }
    }
}
