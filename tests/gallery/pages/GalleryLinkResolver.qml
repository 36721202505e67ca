import QtQuick
import Korvel

// The link resolver sheet in each of its states, drawn inline on a modal card: loading,
// waiting for the connection (offline, server unavailable, retrying) and not found; the dialog
// form on desktop windows, the sheet form on compact ones.
Item {
    id: page

    property bool compact: false
    readonly property var c: Theme.colors

    implicitHeight: flow.implicitHeight + 48

    // Stands in for the controller: the same properties, fixed.
    component FixedState: QtObject {
        property int phase: DeepLinkResolverController.Loading
        property bool inFlight: false
        property bool serverUnavailable: false
        property string notFoundText: ""
        property string loadingTitle: L10n.t.deepLinkOpeningAcademy
        property bool closed: false
        signal finished()
        function dismiss() {}
        function tryAgain() {}
    }

    component Card: Column {
        property string label
        property alias state: sheet.controller
        width: page.compact ? page.width - 48 : 380
        spacing: 8
        Text {
            text: parent.label
            textFormat: Text.PlainText
            color: page.c.textMuted
            font: Theme.text.labelSmall.font
        }
        Rectangle {
            width: parent.width
            height: sheet.implicitHeight
            radius: page.compact ? 20 : 16
            color: page.c.surface
            border.color: page.c.border
            DeepLinkResolverSheet {
                id: sheet
                anchors.fill: parent
                isSheet: page.compact
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        color: page.c.background
    }

    Flow {
        id: flow
        x: 24
        y: 24
        width: page.width - 48
        spacing: 24

        Card { label: "loading"; state: FixedState {} }
        Card { label: "offline"; state: FixedState { phase: DeepLinkResolverController.WaitingForConnection } }
        Card { label: "server unavailable"; state: FixedState { phase: DeepLinkResolverController.WaitingForConnection; serverUnavailable: true } }
        Card { label: "retrying"; state: FixedState { phase: DeepLinkResolverController.WaitingForConnection; inFlight: true } }
        Card { label: "not found"; state: FixedState { phase: DeepLinkResolverController.NotFound; notFoundText: L10n.t.deepLinkAcademyNotFound } }
    }
}
