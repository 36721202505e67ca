import QtQuick
import Korvel

// The rounded card every embed face sits on: at most `maxWidth` wide, on the card surface.
Rectangle {
    id: root

    property real maxWidth: 440
    property real availableWidth: maxWidth
    property color stripeColor: "transparent"
    property real stripeWidth: 0
    default property alias content: inner.data
    property real padding: 12

    // The face switcher gives the card its width; this is the width it asks for.
    implicitWidth: Math.max(0, Math.min(maxWidth, availableWidth))
    implicitHeight: inner.childrenRect.height + padding * 2
    radius: 12
    color: Theme.colors.card
    clip: true

    Rectangle {
        visible: root.stripeWidth > 0
        width: root.stripeWidth
        height: parent.height
        color: root.stripeColor
    }

    Item {
        id: inner
        x: root.padding + root.stripeWidth
        y: root.padding
        width: root.width - root.padding * 2 - root.stripeWidth
        height: childrenRect.height
    }
}
