import QtQuick
import Korvel

// File drop zones: idle, with the overlay inviting the drop (a named target and the generic
// title), and one too narrow for the card's full width.
Item {
    id: page

    property bool compact: false
    implicitHeight: column.implicitHeight + 48

    component SampleContent: Rectangle {
        anchors.fill: parent
        radius: 12
        color: Theme.colors.card
        Text {
            anchors.centerIn: parent
            text: "Channel messages"
            textFormat: Text.PlainText
            color: Theme.colors.textSecondary
            font.family: Theme.font.family
            font.pixelSize: 14
        }
    }

    Column {
        id: column
        x: 24
        y: 24
        width: page.width - 48
        spacing: 16

        AppFileDropZone {
            width: parent.width
            height: 160
            SampleContent {}
        }
        AppFileDropZone {
            width: parent.width
            height: 260
            targetLabel: "  #general  "
            forceOverlay: true
            SampleContent {}
        }
        AppFileDropZone {
            width: parent.width
            height: 260
            forceOverlay: true
            SampleContent {}
        }
        AppFileDropZone {
            width: Math.min(parent.width, 240)
            height: 240
            targetLabel: "A very long direct message partner name that needs two lines"
            forceOverlay: true
            SampleContent {}
        }
    }
}
