import QtQuick
import Korvel

// The window chrome: title bar without an update, with a waiting update, downloading,
// installing; a narrow window cuts the name.
Item {
    id: page

    property bool compact: false
    readonly property real frameWidth: compact ? page.width - 48 : Math.min(page.width - 48, 900)

    implicitHeight: column.implicitHeight + 48

    Rectangle { anchors.fill: parent; color: Theme.colors.background }

    component FakeStatus: QtObject {
        signal dialogRequested()
        property bool hasUpdate: true
        property bool isMandatory: false
        property bool isUpdating: false
        property bool isInstalling: false
        property bool canCancel: false
        property real progress: 0
        property string progressLabel: ""
        property int progressPhase: 0
        property int progressPercent: 0
        property string currentVersion: "0.15.16"
        property string targetVersion: "0.16.0"
        property string releaseNotes: ""
        property string fileSizeText: ""
        function showDialog() {}
        function dialogClosed() {}
    }

    component Framed: Column {
        id: framed
        property string label
        property var status
        property real frameWidth: page.frameWidth
        spacing: 6
        Text {
            text: framed.label
            textFormat: Text.PlainText
            color: Theme.colors.textMuted
            font: Theme.text.labelSmall.font
        }
        Rectangle {
            width: framed.frameWidth
            height: 90
            color: "transparent"
            border.color: Theme.colors.border
            DesktopWindowScaffold {
                id: scaffold
                anchors.fill: parent
                anchors.margins: 1
                updateStatus: framed.status
                Text {
                    anchors.centerIn: parent
                    text: "Content"
                    textFormat: Text.PlainText
                    color: Theme.colors.textMuted
                }
            }
        }
    }

    Column {
        id: column
        x: 24
        y: 24
        spacing: 20
        Framed {
            label: "No update"
            status: FakeStatus { hasUpdate: false }
        }
        Framed {
            label: "Update waiting"
            status: FakeStatus {}
        }
        Framed {
            label: "Downloading"
            status: FakeStatus { isUpdating: true; progress: 0.42; progressLabel: "42%" }
        }
        Framed {
            label: "Installing"
            status: FakeStatus { isUpdating: true; isInstalling: true; progress: 1; progressLabel: "100%" }
        }
        Framed {
            label: "Narrow window"
            status: FakeStatus {}
            frameWidth: 240
        }
    }
}
