import QtQuick
import Korvel

// The swipe-back pane at rest, in the middle of a swipe (with the return highlight on the row
// that opened it) and closed, and the highlight's two styles.
Item {
    id: page

    property bool compact: false

    readonly property real frameWidth: compact ? 300 : 320
    readonly property real frameHeight: 420

    implicitHeight: content.implicitHeight + 48

    component Caption: Text {
        textFormat: Text.PlainText
        font.family: Theme.font.family
        font.pixelSize: 11
        font.weight: 600
        color: Theme.colors.textMuted
    }

    component ListRow: SwipeBackReturnHighlight {
        id: row
        property string title
        width: parent ? parent.width : 0
        height: 52
        radius: 12
        Text {
            x: 16
            height: 52
            verticalAlignment: Text.AlignVCenter
            text: row.title
            textFormat: Text.PlainText
            font.family: Theme.font.family
            font.pixelSize: 14
            color: Theme.colors.textPrimary
        }
    }

    Component {
        id: sideList
        Rectangle {
            color: Theme.colors.sidebarBg
            Column {
                x: 8
                y: 12
                width: parent.width - 16
                spacing: 2
                ListRow { title: "Dilnoza Karimova"; itemId: SwipeBackItemIds.dm("42") }
                ListRow { title: "Physics study group"; itemId: SwipeBackItemIds.channel("7") }
                ListRow { title: "Notifications"; itemId: SwipeBackItemIds.userSetting("notifications") }
                ListRow { title: "Appearance"; itemId: SwipeBackItemIds.userSetting("appearance"); background: false; radius: 16 }
            }
        }
    }

    Component {
        id: detail
        Rectangle {
            color: Theme.colors.background
            Rectangle {
                width: parent.width
                height: 56
                color: Theme.colors.headerBg
                Text {
                    x: 16
                    height: 56
                    verticalAlignment: Text.AlignVCenter
                    text: "Dilnoza Karimova"
                    textFormat: Text.PlainText
                    font.family: Theme.font.family
                    font.pixelSize: 16
                    font.weight: 600
                    color: Theme.colors.textPrimary
                }
            }
            Rectangle {
                x: 16
                y: 80
                width: parent.width * 0.6
                height: 40
                radius: 14
                color: Theme.colors.surface
            }
        }
    }

    component Frame: Rectangle {
        property alias layout: inner
        property real held: -1
        // Held mid-swipe by a drag that never ends.
        // The glow is set directly too: the gallery renders under reduced motion, where a
        // swipe lights nothing.
        Component.onCompleted: if (held >= 0) {
            inner.motion.dragStart(0)
            inner.motion.dragUpdate(held * inner.width)
            inner.swipeBackReturnController.activate(inner.returnItemId, 1 - 0.15 * held)
        }
        width: page.frameWidth
        height: page.frameHeight
        color: "transparent"
        border.width: 1
        border.color: Theme.colors.border
        AppSwipeBackLayout {
            id: inner
            x: 1
            y: 1
            width: parent.width - 2
            height: parent.height - 2
            base: sideList
            returnItemId: SwipeBackItemIds.dm("42")
        }
    }

    Column {
        id: content
        x: 24
        y: 24
        width: page.width - 48
        spacing: 16

        Caption { text: "SWIPE-BACK PANE"; font.pixelSize: 13; color: Theme.colors.textSecondary }

        Flow {
            width: parent.width
            spacing: 24

            Column {
                spacing: 6
                Frame { layout.pane: detail }
                Caption { text: "pane in place" }
            }
            Column {
                spacing: 6
                Frame { layout.pane: detail; held: 0.45 }
                Caption { text: "swiping, 45 %: the row glows behind" }
            }
            Column {
                spacing: 6
                Frame {
                    layout.pane: detail
                    layout.returnItemId: SwipeBackItemIds.userSetting("appearance")
                    held: 0.7
                }
                Caption { text: "swiping, 70 %: glow in front" }
            }
            Column {
                spacing: 6
                Frame { layout.pane: null }
                Caption { text: "no pane" }
            }
        }
    }
}
