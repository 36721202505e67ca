import QtQuick
import Korvel

// The connectivity chip in each state and with the offline-action notice, then the details in
// panel form for a disconnected and a connected state and in sheet form.
Item {
    id: page

    property bool compact: false
    implicitHeight: column.implicitHeight + 48

    Column {
        id: column
        x: 24
        y: 24
        width: page.width - 48
        spacing: 16

        Repeater {
            model: [0, 1, 2, 3]
            ConnectivityChip {
                required property int modelData
                anchors.horizontalCenter: parent.horizontalCenter
                controller: ConnectivityHostController { previewState: modelData }
            }
        }

        Flow {
            width: parent.width
            spacing: 16
            Repeater {
                model: [0, 3]
                Rectangle {
                    required property int modelData
                    width: page.compact ? column.width : 360
                    height: content.implicitHeight
                    radius: 16
                    color: Theme.colors.backgroundFloating
                    border.width: 1
                    border.color: Theme.colors.border
                    ConnectionDetailsContent {
                        id: content
                        width: parent.width
                        compact: page.compact
                        isSheet: page.compact
                        controller: ConnectivityHostController { previewState: modelData }
                    }
                }
            }
        }
    }
}
