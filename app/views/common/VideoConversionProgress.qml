import QtQuick
import Korvel

// The modal shown while the backend turns a picked video into an animation: a loader and a line
// of text. The user cannot close it (Back and Escape do nothing); the flow closes it when the
// conversion ends, and `link` hears each time it is built.
FocusScope {
    id: root

    property QtObject link: null

    implicitWidth: row.implicitWidth + 40
    implicitHeight: row.implicitHeight + 40
    focus: true

    Keys.onEscapePressed: (event) => { event.accepted = true }
    Keys.onBackPressed: (event) => { event.accepted = true }

    Row {
        id: row
        x: 20
        y: 20
        spacing: 12
        AppLoader {
            anchors.verticalCenter: parent.verticalCenter
            size: 24
            strokeWidth: 3
            color: Theme.colors.primaryText
        }
        Text {
            objectName: "convertingText"
            anchors.verticalCenter: parent.verticalCenter
            text: L10n.t.mediaStudioConvertingVideo
            textFormat: Text.PlainText
            font: KitFont.of(13.5, 600)
            color: Theme.colors.textPrimary
        }
    }

    Component.onCompleted: if (root.link) root.link.contentBuilt()
}
