import QtQuick
import Korvel

// The reaction picker: emoji only, recent reactions first; the first pick closes it with the
// emoji's text (later picks while it closes change nothing).
CustomEmojiPicker {
    id: content
    reactionMode: true
    onEmojiSelected: text => ModalRoute.close(content, text)
}
