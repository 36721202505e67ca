import QtQuick
import QtQuick.Controls
import Korvel

// The tooltip of the kit's controls: the caller's text as plain text (markup shows literally and
// loads nothing), 14 above its control, or below it when there is no room above.
ToolTip {
    id: tip

    readonly property var style: Theme.components.tooltip
    // False keeps the text from assistive technology (a button already carries it as its name).
    property bool announced: true

    delay: style.waitMs
    timeout: style.showMs
    leftPadding: style.paddingH
    rightPadding: style.paddingH
    topPadding: style.paddingV
    bottomPadding: style.paddingV
    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: -implicitHeight - style.offset
    margins: 8

    contentItem: Text {
        text: tip.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        Accessible.ignored: !tip.announced
        font: KitFonts.interface(tip.style.text.size, tip.style.text.weight)
        color: tip.style.text.color
    }

    background: Rectangle {
        radius: tip.style.radius
        color: tip.style.background

        CardShadow {
            z: -1
            radius: tip.style.radius
            shadows: tip.style.shadows
        }
    }
}
