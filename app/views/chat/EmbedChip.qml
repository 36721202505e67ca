import QtQuick
import Korvel

// A small fact chip of an embed card, tinted with `tone` when one is given.
Rectangle {
    id: root

    property string text
    property color tone: "transparent"
    readonly property bool tinted: tone.a > 0

    implicitWidth: Math.min(label.implicitWidth + 14, 220)
    implicitHeight: 20
    width: implicitWidth
    height: implicitHeight
    radius: 4
    color: tinted ? Theme.colors.tintedSurface(tone, Theme.colors.card) : Theme.colors.neutralFill

    Text {
        id: label
        anchors.centerIn: parent
        width: Math.min(implicitWidth, 206)
        text: root.text
        textFormat: Text.PlainText
        elide: Text.ElideRight
        color: root.tinted ? Theme.colors.onTintedSurface(root.tone, Theme.colors.card) : Theme.colors.textSecondary
        font.pixelSize: 11
        font.weight: Font.Medium
    }
}
