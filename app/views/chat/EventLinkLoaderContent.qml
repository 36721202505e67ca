import QtQuick
import Korvel

// What shows while a linked event is fetched: the skeleton of an event card (two chips at the
// row's ends, the title, a block), its sweep starting after 140 ms.
Item {
    id: root

    property bool isSheet: false

    objectName: "eventLinkLoader"
    implicitWidth: 380
    implicitHeight: 24 + 22 + 14 + 20 + 14 + 90 + 24

    AppShimmer {
        anchors.fill: parent
        appearanceDelay: 140
        Item {
            x: 24
            y: 24
            width: root.width - 48
            height: root.height - 48
            AppShimmerBox { x: 0; y: 0; boxWidth: 88; boxHeight: 22; radius: 11 }
            AppShimmerBox { x: parent.width - 64; y: 0; boxWidth: 64; boxHeight: 22; radius: 11 }
            AppShimmerBox { x: 0; y: 36; boxWidth: parent.width * 0.7; boxHeight: 20; radius: 6 }
            AppShimmerBox { x: 0; y: 70; boxWidth: parent.width; boxHeight: 90; radius: 12 }
        }
    }
}
