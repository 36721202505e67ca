import QtQuick
import Korvel

// The update dialog's content on its card (440 wide, or the page width on a phone): optional,
// mandatory, downloading, verifying and installing.
Item {
    id: page

    property bool compact: false
    readonly property real cardWidth: compact ? page.width - 48 : 440

    implicitHeight: column.implicitHeight + 48

    Rectangle { anchors.fill: parent; color: Theme.colors.background }

    component FakeStatus: QtObject {
        signal failed(string messageKey)
        property bool isUpdating: false
        property bool isInstalling: false
        property bool canCancel: isUpdating && !isInstalling
        property real progress: 0
        property string progressLabel: isUpdating ? Math.floor(progress * 100) + "%" : ""
        property int progressPhase: progress >= 1 ? (isInstalling ? 2 : 1) : 0
        property int progressPercent: Math.floor(progress * 100)
        property string currentVersion: "0.15.16"
        function startUpdate() {}
        function cancel() {}
    }

    component Card: Column {
        id: card
        property string label
        property var status
        property bool mandatory: false
        spacing: 6
        Text {
            text: card.label
            textFormat: Text.PlainText
            color: Theme.colors.textMuted
            font: Theme.text.labelSmall.font
        }
        Rectangle {
            width: page.cardWidth
            height: content.height
            radius: 20
            color: Theme.colors.surface
            border.color: Theme.colors.border
            UpdateDialogContent {
                id: content
                width: parent.width
                status: card.status
                isMandatory: card.mandatory
                targetVersion: "0.16.0"
                releaseNotes: "Faster start on machines without a GPU.\nThe tray shows the update.\nFixes for the sign-in screen."
                fileSizeText: "150.0 MB"
            }
        }
    }

    Flow {
        id: column
        x: 24
        y: 24
        width: page.width - 48
        spacing: 24
        Card {
            label: "Optional update"
            status: FakeStatus {}
        }
        Card {
            label: "Mandatory update"
            status: FakeStatus {}
            mandatory: true
        }
        Card {
            label: "Downloading"
            status: FakeStatus { isUpdating: true; progress: 0.42 }
        }
        Card {
            label: "Starting (indeterminate)"
            status: FakeStatus { isUpdating: true }
        }
        Card {
            label: "Verifying"
            status: FakeStatus { isUpdating: true; progress: 1 }
        }
        Card {
            label: "Installing"
            status: FakeStatus { isUpdating: true; isInstalling: true; progress: 1 }
        }
    }
}
