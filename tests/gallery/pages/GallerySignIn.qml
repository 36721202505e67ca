import QtQuick
import Korvel

// The sign-in screen in a desktop-class frame (card) or a phone-class frame (one column), and a
// short phone frame (two columns): idle, waiting for the browser, loading the profile, a failed
// sign-in and offline.
Item {
    id: page

    property bool compact: false
    readonly property size frame: compact ? Qt.size(Math.min(390, page.width - 48), 844) : Qt.size(1000, 640)

    implicitHeight: column.implicitHeight + 48

    Rectangle { anchors.fill: parent; color: Theme.colors.background }

    component FakeStore: QtObject {
        property int state: 0
        property string error: ""
        property string pendingProvider: ""
        function startLogin() {}
        function startLoginWithGoogle() {}
        function cancelLogin() {}
    }

    component Framed: Column {
        id: framed
        property string label
        property var store
        property string status: "online"
        property size frameSize: page.frame
        spacing: 6
        Text {
            text: framed.label
            textFormat: Text.PlainText
            color: Theme.colors.textMuted
            font: Theme.text.labelSmall.font
        }
        Rectangle {
            width: framed.frameSize.width
            height: framed.frameSize.height
            color: "transparent"
            border.color: Theme.colors.border
            clip: true
            LoginScreen {
                anchors.fill: parent
                anchors.margins: 1
                animateEntrance: false
                authProvider: framed.store
                Component.onCompleted: controller.statusOverride = framed.status
            }
        }
    }

    Flow {
        id: column
        x: 24
        y: 24
        width: page.width - 48
        spacing: 24
        Framed {
            label: "Idle"
            store: FakeStore {}
        }
        Framed {
            label: "Waiting for Google"
            store: FakeStore { state: 1; pendingProvider: "google" }
        }
        Framed {
            label: "Waiting for Demra"
            store: FakeStore { state: 1; pendingProvider: "demra" }
        }
        Framed {
            label: "Loading the profile (Demra)"
            store: FakeStore { state: 2; pendingProvider: "demra" }
        }
        Framed {
            label: "Failed sign-in"
            store: FakeStore { error: "Sign-in canceled" }
        }
        Framed {
            label: "Server down"
            store: FakeStore {}
            status: "serverDown"
        }
        Framed {
            label: "Short phone window: two columns"
            store: FakeStore {}
            frameSize: Qt.size(Math.min(620, page.width - 48), 420)
        }
    }
}
