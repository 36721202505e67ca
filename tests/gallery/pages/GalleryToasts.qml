import QtQuick
import Korvel

// Toast cards of every kind, with and without an action, a three-line message cut with an
// ellipsis and caller markup shown literally, at the width the window class gives them.
Item {
    id: page

    property bool compact: false

    readonly property var layout: AppToast.layout(page.width, page.compact ? 844 : 800)
    implicitHeight: column.implicitHeight + 48

    readonly property var samples: [
        {kind: AppToast.Info, message: "Link copied"},
        {kind: AppToast.Success, message: "Changes saved"},
        {kind: AppToast.Warning, message: "You are offline. Messages will send when you reconnect."},
        {kind: AppToast.Error, message: "Couldn't send the message. Check your connection and try again."},
        {kind: AppToast.Success, message: "Message deleted", action: "Undo"},
        {kind: AppToast.Info, message: "A long notice that goes on and on so that it needs more than three lines "
                                       + "of text on the card; the rest of it is cut off with an ellipsis after the "
                                       + "third line, whatever the width of the window it is shown in happens to be."},
        {kind: AppToast.Error, message: "<b>bold</b> <img src=\"file:///etc/passwd\"> stays literal",
         action: "<i>Retry</i>"},
    ]

    Column {
        id: column
        x: page.compact ? page.layout.sideMargin : 24
        y: 24
        width: page.width - 2 * x
        spacing: 18

        Repeater {
            model: page.samples

            AppToastCard {
                required property var modelData
                anchors.horizontalCenter: page.compact ? undefined : parent.horizontalCenter
                width: implicitWidth
                height: implicitHeight
                message: modelData.message
                kind: modelData.kind
                actionLabel: modelData.action ?? ""
                hasAction: modelData.action !== undefined
                compact: page.compact
                maxWidth: page.compact ? column.width : Math.min(page.layout.maxCardWidth, column.width)
                fillsWidth: page.compact
            }
        }
    }
}
