import QtQuick
import Korvel

// The strip under the emoji grid naming the emoji under the pointer or the keyboard highlight.
Column {
    id: bar

    property var info: ({})
    readonly property bool empty: !info || info.key === undefined

    Rectangle { width: parent.width; height: 1; color: Theme.colors.dividerColor }

    Item {
        width: parent.width
        height: 48

        Row {
            anchors.verticalCenter: parent.verticalCenter
            x: 12
            width: parent.width - 24
            spacing: 8

            AppEmoji {
                anchors.verticalCenter: parent.verticalCenter
                emoji: bar.empty ? "\u{1F642}" : bar.info.emoji
                size: bar.empty ? 20 : (bar.info.isCustom ? 30 : 28)
                opacity: bar.empty ? 0.5 : 1
            }
            Text {
                objectName: "previewHint"
                visible: bar.empty
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.t.selectAnEmoji
                textFormat: Text.PlainText
                font.pixelSize: 11
                color: Theme.colors.textMuted
            }
            Column {
                visible: !bar.empty
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 44
                Row {
                    spacing: 6
                    width: parent.width
                    Text {
                        objectName: "previewName"
                        text: bar.empty ? "" : bar.info.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.pixelSize: 12
                        font.weight: Font.DemiBold
                        color: Theme.colors.textPrimary
                    }
                    Rectangle {
                        visible: !bar.empty && bar.info.isAnimated === true
                        width: gif.implicitWidth + 8
                        height: gif.implicitHeight + 2
                        radius: 4
                        color: Theme.colors.withAlpha(Theme.colors.primary, Theme.isLight ? 0.13 : 0.19)
                        Text { id: gif; anchors.centerIn: parent; text: "GIF"; font.pixelSize: 9; font.weight: Font.Bold; color: Theme.colors.primary }
                    }
                    Text {
                        visible: !bar.empty && (bar.info.academyName || "") !== ""
                        text: bar.empty ? "" : (bar.info.academyName || "")
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font.pixelSize: 10
                        color: Theme.colors.textMuted
                    }
                }
                Text {
                    objectName: "previewShortcode"
                    text: bar.empty ? "" : bar.info.shortcode
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    width: parent.width
                    font.pixelSize: 10
                    color: Theme.colors.textMuted
                }
            }
        }
    }
}
