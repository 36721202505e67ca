import QtQuick
import QtQuick.Window
import Korvel

// The root window. The start-up sizes, colours and shows it, then installs `app` (KorvelApp);
// from then on it shows the current screen, cross-fading when the screen changes.
Window {
    id: root

    property string serverAddress: ""
    // One short line per server address setting that was refused at start.
    property var settingNotices: []
    property KorvelApp app: null

    width: 1280
    height: 800
    minimumWidth: 680
    minimumHeight: 480
    visible: false
    title: "Korvel"
    color: Theme.colors.background

    Behavior on color {
        ColorAnimation { duration: Theme.motion.duration(250); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.enterCurve }
    }

    // The window chrome (title bar, update indicator) around every screen.
    DesktopWindowScaffold {
        id: scaffold
        anchors.fill: parent

        KorvelAppView {
            id: view
            objectName: "korvelAppView"
            anchors.fill: parent
            app: root.app
            serverAddress: root.serverAddress
            settingNotices: root.settingNotices
        }
    }
}
