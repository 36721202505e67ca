import QtQuick
import Korvel

// Rows with a floating action bar: at rest, hovered with the bar shown over the row's
// top-right corner, and fading out. The bars are drawn inline (a live bar floats in the
// window's overlay only while the pointer is on its row).
Item {
    id: page

    property bool compact: false

    implicitHeight: content.implicitHeight + 48

    readonly property var star: AppIcons.fromCodePoints(0xE46A, 0xE46A, 0xE46B, 0xE46A)
    readonly property var bell: AppIcons.fromCodePoints(0xE0CE, 0xE0CE, 0xE0CF, 0xE0CE)

    component Caption: Text {
        textFormat: Text.PlainText
        font: KitFont.of(11, 600)
        color: Theme.colors.textMuted
    }

    // A sample bar, as a message row would give it.
    Component {
        id: sampleBar
        Rectangle {
            implicitWidth: buttons.implicitWidth + 8
            implicitHeight: 34
            radius: 8
            color: Theme.colors.backgroundFloating
            border.width: 1
            border.color: Theme.colors.border
            Row {
                id: buttons
                x: 4
                anchors.verticalCenter: parent.verticalCenter
                AppIconButton { size: 28; iconSize: 16; icon: page.star; tooltip: "React" }
                AppIconButton { size: 28; iconSize: 16; icon: page.bell; tooltip: "Follow" }
                AppIconButton { size: 28; iconSize: 16; icon: AppIcons.menu; tooltip: "More" }
            }
        }
    }

    // One message-like row; `state` is "rest", "hovered" or "fading".
    component SampleRow: Item {
        id: row
        property string look: "rest"
        property string author: ""
        property string body: ""
        width: parent.width
        height: 64

        Rectangle {
            anchors.fill: parent
            color: row.look === "rest" ? "transparent" : Theme.colors.rowHoverBg
        }
        Column {
            x: 16
            y: 12
            width: parent.width - 32
            spacing: 4
            Text { text: row.author; textFormat: Text.PlainText; font: KitFont.of(14, 600); color: Theme.colors.textPrimary }
            Text { text: row.body; textFormat: Text.PlainText; font: KitFont.of(14); color: Theme.colors.textSecondary; elide: Text.ElideRight; width: parent.width }
        }
        HoverFloatingActionsBar {
            visible: row.look !== "rest"
            bar: sampleBar
            shown: true
            duration: 0
            opacity: row.look === "fading" ? 0.45 : 1
            scale: row.look === "fading" ? 0.94 : 1
            rightDistance: 14
            maxWidth: row.width - 16
            x: row.width - rightDistance - width
            y: -8
            z: 2
        }
    }

    Column {
        id: content
        x: page.compact ? 16 : 24
        y: 24
        width: page.width - 2 * x
        spacing: 16

        Caption { text: "HOVER ACTION BAR"; font: KitFont.of(13, 600); color: Theme.colors.textSecondary }
        Caption {
            width: parent.width
            wrapMode: Text.Wrap
            text: page.compact ? "Mobile-class windows track no hover: the bar shows only while something opened from it holds it."
                               : "The bar floats 14 inside the row's right edge and 8 above its top."
        }

        Rectangle {
            width: parent.width
            height: rows.height + 24
            radius: 12
            color: Theme.colors.backgroundSecondary
            clip: false

            Column {
                id: rows
                y: 12
                width: parent.width
                spacing: 12
                SampleRow { look: "rest"; author: "Dilnoza"; body: "A row at rest: no bar is built." }
                SampleRow { look: page.compact ? "rest" : "hovered"; author: "Aziz"; body: page.compact ? "No hover look on mobile." : "Hovered: the bar is shown." }
                SampleRow {
                    look: page.compact ? "rest" : "fading"
                    author: "Marina"
                    body: page.compact ? "Leaving does nothing: nothing tracked it." : "Left 55 ms ago: the bar fades out."
                }
                SampleRow { look: "hovered"; author: "<b>Timur</b>"; body: "Locked while a menu from the bar is open." }
            }
        }
    }
}
