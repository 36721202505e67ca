import QtQuick
import Korvel

// One chip of a picker's category strip: an academy's icon or initial, or a category glyph.
Item {
    id: button

    property var entry: ({})
    property bool selected: false
    property string glyph: ""

    signal tapped()

    width: 38
    height: 38
    Accessible.role: Accessible.Button
    Accessible.name: entry.title || ""
    Accessible.checked: selected

    Rectangle {
        anchors.fill: parent
        anchors.margins: 2
        radius: 12
        color: button.selected ? Theme.colors.tintedSurface(Theme.colors.primary, Theme.colors.surface, 0.16)
                               : (pointer.containsMouse ? Theme.colors.hoverOverlay : "transparent")
        scale: pointer.pressed ? 0.9 : 1

        Loader {
            anchors.centerIn: parent
            active: button.entry.kind === "academy"
            sourceComponent: academyFace
        }
        AppEmoji {
            anchors.centerIn: parent
            visible: button.entry.kind !== "academy"
            emoji: button.glyph
            size: 19
            opacity: button.selected ? 1 : 0.6
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: button.tapped()
    }
    LazyPlainTextToolTip {
        shown: pointer.containsMouse && text !== ""
        text: button.entry.title || ""
    }
    Component {
        id: academyFace
        Item {
            width: 20
            height: 20
            Image {
                id: icon
                width: 20
                height: 20
                visible: status === Image.Ready
                // Only web addresses: an academy icon never names a local file.
                source: button.entry.kind === "academy" && /^https?:\/\//i.test(button.entry.iconUrl || "")
                        ? button.entry.iconUrl : ""
                sourceSize.width: 48
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
            Rectangle {
                width: 20
                height: 20
                radius: 4
                visible: !icon.visible
                color: Theme.colors.mentionBadgeBg
                Text {
                    anchors.centerIn: parent
                    text: button.entry.initial || "A"
                    textFormat: Text.PlainText
                    font.pixelSize: 10
                    font.weight: Font.Bold
                    color: Theme.colors.foregroundOn(Theme.colors.mentionBadgeBg)
                }
            }
        }
    }
}
