import QtQuick
import Korvel

// Network pictures: a still in each fit, decoded at the shown size; a missing address; a GIF's
// first frame and the same GIF playing; a plain Image served by the picture provider.
Item {
    id: page

    property bool compact: false
    readonly property string still: Qt.resolvedUrl("data/cropper_still.png")
    readonly property string gif: Qt.resolvedUrl("data/cropper_animated.gif")
    readonly property int box: compact ? 96 : 140

    implicitHeight: column.implicitHeight + 48

    function providerSource(url) {
        return "image://korvel-network/" + Qt.btoa(url).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "")
    }

    Rectangle { anchors.fill: parent; color: Theme.colors.background }

    Column {
        id: column
        x: 24
        y: 24
        spacing: 16

        Flow {
            width: page.width - 48
            spacing: 16
            Repeater {
                model: [
                    { label: "Cover", fit: AppNetworkImage.Cover, url: page.still },
                    { label: "Contain", fit: AppNetworkImage.Contain, url: page.still },
                    { label: "Fill", fit: AppNetworkImage.Fill, url: page.still },
                    { label: "Missing", fit: AppNetworkImage.Cover, url: page.still + ".none" }
                ]
                Column {
                    spacing: 6
                    Rectangle {
                        width: page.box
                        height: page.box * 0.75
                        color: Theme.colors.surface
                        border.color: Theme.colors.dividerColor
                        AppNetworkImage {
                            id: picture
                            anchors.fill: parent
                            anchors.margins: 1
                            fit: modelData.fit
                            url: modelData.url
                        }
                    }
                    Text {
                        text: modelData.label + " · " + ["empty", "loading", "ready", "error"][picture.status]
                        textFormat: Text.PlainText
                        color: Theme.colors.textMuted
                        font: Theme.text.labelSmall.font
                    }
                }
            }
        }

        Flow {
            width: page.width - 48
            spacing: 16
            Column {
                spacing: 6
                ControlledGifImage { width: page.box; height: page.box; url: page.gif }
                Text { text: "GIF, first frame"; textFormat: Text.PlainText; color: Theme.colors.textMuted; font: Theme.text.labelSmall.font }
            }
            Column {
                spacing: 6
                ControlledGifImage { width: page.box; height: page.box; url: page.gif + "?playing"; mediaAllowed: true; animate: true }
                Text { text: "GIF, playing"; textFormat: Text.PlainText; color: Theme.colors.textMuted; font: Theme.text.labelSmall.font }
            }
            Column {
                spacing: 6
                Image {
                    width: page.box
                    height: page.box * 0.75
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                    sourceSize.width: page.box
                    source: page.providerSource(page.still + "?provider")
                }
                Text { text: "Image through the provider"; textFormat: Text.PlainText; color: Theme.colors.textMuted; font: Theme.text.labelSmall.font }
            }
        }
    }
}
