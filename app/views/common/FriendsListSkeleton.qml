import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Korvel

// The loading skeleton of a friends list: enough rows to fill the height (the window's when it
// has none), each an avatar with a name and a subtitle bar; the pending-requests list ends
// each row with two round action placeholders. It does not scroll.
Item {
    id: root

    property bool showActions: false
    property int appearanceDelay: ShimmerMath.appearanceDelayMs

    readonly property int rowCount: ShimmerMath.friendsRowCount(height, Window.height > 0 ? Window.height : Screen.height)

    Layout.fillWidth: true
    Layout.fillHeight: true
    clip: true

    AppShimmer {
        anchors.fill: parent
        appearanceDelay: root.appearanceDelay

        Column {
            x: 16
            y: 8
            width: parent.width - 32
            spacing: 8

            Repeater {
                model: root.rowCount

                Item {
                    id: row
                    required property int index
                    width: parent.width
                    height: 48

                    AppShimmerCircle {
                        y: 4
                        diameter: 40
                    }

                    Column {
                        x: 52
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 6
                        AppShimmerBox { boxWidth: ShimmerMath.friendsNameWidth(row.index); boxHeight: 14; radius: 4 }
                        AppShimmerBox { boxWidth: ShimmerMath.friendsSubtitleWidth(row.index); boxHeight: 11; radius: 4 }
                    }

                    Row {
                        visible: root.showActions
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        AppShimmerBox { boxWidth: 34; boxHeight: 34; radius: 999 }
                        AppShimmerBox { boxWidth: 34; boxHeight: 34; radius: 999 }
                    }
                }
            }
        }
    }
}
