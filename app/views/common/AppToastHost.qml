import QtQuick
import QtQuick.Controls
import Korvel

// The window's layer for toasts: the one card of its ToastHost, floating above the bottom edge,
// centred. A new toast swaps in at once and plays its entrance; a hidden one plays its exit.
Popup {
    id: popup

    property ToastHost host: null
    readonly property var layout: AppToast.layout(parent ? parent.width : 0, parent ? parent.height : 0,
                                                  Qt.inputMethod.keyboardRectangle.height)
    // 0 gone, 1 fully in.
    property real progress: 0
    property int shownSerial: -1

    function sync() {
        if (!popup.host || !popup.host.shown) {
            enterAnim.stop()
            if (!popup.opened && !popup.visible)
                return
            const ms = Theme.motion.duration(200)
            if (ms === 0) {
                exitAnim.stop()
                popup.progress = 0
                popup.close()
            } else if (!exitAnim.running) {
                exitAnim.duration = ms
                exitAnim.start()
            }
            return
        }
        if (popup.host.serial === popup.shownSerial && (enterAnim.running || popup.progress === 1))
            return
        popup.shownSerial = popup.host.serial
        exitAnim.stop()
        enterAnim.stop()
        popup.progress = 0
        if (!popup.visible)
            popup.open()
        const ms = Theme.motion.duration(250)
        if (ms === 0) {
            popup.progress = 1
        } else {
            enterAnim.duration = ms
            enterAnim.start()
        }
    }

    objectName: "appToastHost"
    z: 1000
    x: layout.fillsWidth ? layout.sideMargin : ((parent ? parent.width : 0) - width) / 2
    y: (parent ? parent.height : 0) - layout.bottomMargin - height
    width: card.implicitWidth
    height: card.implicitHeight
    padding: 0
    modal: false
    dim: false
    focus: false
    closePolicy: Popup.NoAutoClose
    enter: null
    exit: null
    background: null

    contentItem: AppToastCard {
        id: card
        opacity: popup.progress
        transform: Translate { y: (1 - popup.progress) * 16 }
        message: popup.host ? popup.host.message : ""
        kind: popup.host ? popup.host.kind : AppToast.Info
        actionLabel: popup.host ? popup.host.actionLabel : ""
        hasAction: popup.host ? popup.host.hasAction : false
        compact: popup.layout.mobile
        maxWidth: popup.layout.maxCardWidth
        fillsWidth: popup.layout.fillsWidth
        onCloseClicked: if (popup.host) popup.host.close()
        onActionClicked: if (popup.host) popup.host.activateAction()
    }

    NumberAnimation {
        id: enterAnim
        target: popup
        property: "progress"
        to: 1
        easing.type: Easing.BezierSpline
        easing.bezierCurve: Theme.motion.enterCurve
    }
    NumberAnimation {
        id: exitAnim
        target: popup
        property: "progress"
        to: 0
        easing.type: Easing.BezierSpline
        easing.bezierCurve: Theme.motion.exitCurve
        onFinished: if (!popup.host || !popup.host.shown) popup.close()
    }

    Connections {
        target: popup.host
        function onChanged() { popup.sync() }
    }
    Component.onCompleted: sync()
}
