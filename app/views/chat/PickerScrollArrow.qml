import QtQuick
import Korvel

// An arrow at one end of a picker strip.
Item {
    id: arrow

    property bool forward: true
    property bool shown: false

    signal pressed()

    width: shown ? 28 : 0
    clip: true
    Behavior on width { enabled: !Theme.motion.reduced; NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }

    Rectangle {
        anchors.centerIn: parent
        width: 28
        height: 32
        radius: 12
        color: Theme.isLight ? Theme.colors.backgroundSecondary : Theme.colors.surfaceSunken
        scale: press.pressed && arrow.enabled ? 0.9 : 1
        Text {
            anchors.centerIn: parent
            text: arrow.forward ? "\u203A" : "\u2039"
            textFormat: Text.PlainText
            font.pixelSize: 20
            color: arrow.enabled ? Theme.colors.textSecondary : Theme.colors.textMuted
        }
        MouseArea {
            id: press
            hoverEnabled: true
            anchors.fill: parent
            enabled: arrow.enabled
            cursorShape: arrow.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: arrow.pressed()
        }
    }
    LazyPlainTextToolTip {
        shown: press.containsMouse && arrow.shown
        text: arrow.forward ? L10n.t.pickerScrollRight : L10n.t.pickerScrollLeft
    }
}
