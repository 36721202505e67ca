import QtQuick
import Korvel

// Who else is typing in the channel: dots and one line, the names in their owners' accent
// colours. `form` is "idle", "one", "two" or "several"; `entries` are {name, user}, a missing
// name reading "Someone". A change of sentence slides in from below.
Item {
    id: root

    property string form: "idle"
    property var entries: []

    function entryAt(i) {
        const e = root.entries && root.entries.length > i ? root.entries[i] : null
        return { name: e && e.name ? e.name : L10n.t.someone, user: e && e.user ? e.user : undefined }
    }

    objectName: form === "idle" ? "typing_idle" : "typing_active"
    implicitHeight: form === "idle" ? 0 : 24

    AppAnimatedSwitcher {
        anchors.fill: parent
        key: root.form === "idle" ? "typing_idle" : "typing_active"
        duration: Theme.motion.duration(150)
        transition: AppSpatialTransition.slideFade(AppSpatialTransition.Up, 0.16)
        alignment: Qt.AlignTop | Qt.AlignLeft
        sourceComponent: root.form === "idle" ? idleComponent : activeComponent
    }
    Component {
        id: idleComponent
        Item {}
    }
    Component {
        id: activeComponent
        Row {
            x: 16
            height: 24
            spacing: 8
            TypingDots {
                anchors.verticalCenter: parent.verticalCenter
            }
            AccentNameText {
                objectName: "typingText"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, root.width - 16 - 18 - 8 - 16)
                elide: Text.ElideRight
                maximumLineCount: 1
                font.pixelSize: 12
                fallbackColor: Theme.colors.textSecondary
                templateText: root.form === "one" ? L10n.t.isTyping
                            : root.form === "two" ? L10n.t.twoAreTyping("\uE000", "\uE001") : ""
                entries: root.form === "one" ? [root.entryAt(0)] : root.form === "two" ? [root.entryAt(0), root.entryAt(1)] : []
                suffix: root.form === "several" ? L10n.t.severalAreTyping : ""
            }
        }
    }
}
