import QtQuick
import QtQuick.Controls.Basic
import Korvel

// Stands in for the message search panel until the search issue lands: a query field over an
// empty result area, with close. It keeps what the real panel is given; the choose actions are
// there for the wiring.
Rectangle {
    id: root

    property var friendshipProvider: null
    property var authProvider: null
    property string channelId: ""
    property string academyId: ""
    property string channelName: ""
    property string initialQuery: ""
    // "desktop", "phone" or "voice".
    property string variant: "desktop"
    property var closeAction: null
    property var messageChosenAction: null
    property var postChosenAction: null
    property var userChosenAction: null
    readonly property alias query: field.text

    function close() {
        if (typeof root.closeAction === "function")
            root.closeAction()
    }

    objectName: "searchOverlay"
    radius: variant === "desktop" ? 12 : 0
    color: Theme.colors.backgroundFloating
    border.width: variant === "desktop" ? 1 : 0
    border.color: Theme.colors.border
    clip: true

    Row {
        id: bar
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 8
        TextField {
            id: field
            objectName: "searchField"
            width: parent.width - closeButton.width - 8
            text: root.initialQuery
            placeholderText: L10n.t.searchInChannel(root.channelName)
            color: Theme.colors.textPrimary
            placeholderTextColor: Theme.colors.textMuted
            font: KitFont.of(14, 400)
            background: Rectangle { radius: 8; color: Theme.colors.inputBg; border.width: 1; border.color: Theme.colors.border }
            Keys.onEscapePressed: root.close()
            Component.onCompleted: forceActiveFocus()
        }
        AppIconButton {
            id: closeButton
            objectName: "searchCloseButton"
            anchors.verticalCenter: parent.verticalCenter
            icon: AppIcons.fromCodePoint(0xE4F6)
            tooltip: L10n.t.close
            onPressed: root.close()
        }
    }
    Text {
        anchors.top: bar.bottom
        anchors.topMargin: 16
        anchors.horizontalCenter: parent.horizontalCenter
        textFormat: Text.PlainText
        text: L10n.t.searchResultsComingSoon
        color: Theme.colors.textMuted
        font: KitFont.of(13, 400)
    }
}
