import QtQuick
import QtQuick.Controls
import Korvel

// The route every dialog and sheet opens in: a popup over the whole window with the modal
// barrier. It ends in one of two ways, each once: `finished(result)` when its content closes
// it with a value (ModalRoute.close), `dismissed()` when the user sends it away (a barrier
// tap or Escape while dismissible, a close button, a drag down); then it plays its exit
// transition and emits `closed`. The overlay host opens it and turns these into the result.
Popup {
    id: popup

    signal finished(var result)
    signal dismissed()

    // The content: a Component, or a component URL, created with these properties.
    property Component contentComponent: null
    property url contentUrl
    property var contentProperties: ({})
    property color barrierColor: Theme.colors.modalBarrierColor
    property bool barrierDismissible: true
    // function() returning false while the content refuses to be dismissed (unsaved input).
    property var closeGuard: null
    // What the subtype's transitions move.
    property Item transitionTarget: null
    // The card or sheet: taps on it never count as barrier taps. None for a content that lays
    // itself out over the window (its own items take the taps they handle).
    property Item solidArea: null
    // Barrier fade, read when the route opens.
    property int barrierDuration: 250
    readonly property bool ending: d.ending
    readonly property Item route: routeItem

    function closeWith(result) {
        if (d.ending)
            return false
        d.ending = true
        popup.finished(result)
        popup.close()
        return true
    }

    function dismiss() {
        if (d.ending)
            return false
        d.ending = true
        popup.dismissed()
        popup.close()
        return true
    }

    function maybeDismiss() {
        if (d.ending)
            return false
        if (typeof popup.closeGuard === "function" && !popup.closeGuard())
            return false
        return popup.dismiss()
    }

    QtObject {
        id: d
        property bool ending: false
        // What had the keyboard focus before the modal took it; it gets it back afterwards.
        property Item previousFocus: null
    }

    onAboutToShow: d.previousFocus = parent ? parent.Window.activeFocusItem : null

    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.NoAutoClose

    Overlay.modal: Rectangle {
        color: popup.barrierColor
        Accessible.role: Accessible.Button
        Accessible.name: L10n.t.close
        Behavior on opacity {
            NumberAnimation { duration: popup.barrierDuration; easing.type: Easing.InOutQuad }
        }
    }

    background: null

    contentItem: FocusScope {
        id: routeItem
        readonly property bool isAppModalRoute: true
        function closeWith(result) { return popup.closeWith(result) }
        function maybeDismiss() { return popup.maybeDismiss() }

        focus: true

        // The barrier's taps: whatever the content leaves untaken, outside its solid area.
        MouseArea {
            id: barrier
            anchors.fill: parent
            z: -1
            onClicked: function(mouse) {
                const solid = popup.solidArea
                if (solid) {
                    const p = solid.mapFromItem(barrier, mouse.x, mouse.y)
                    if (p.x >= 0 && p.y >= 0 && p.x < solid.width && p.y < solid.height)
                        return
                }
                if (popup.barrierDismissible)
                    popup.maybeDismiss()
            }
        }

        Keys.onPressed: function(event) {
            if (event.key !== Qt.Key_Escape && event.key !== Qt.Key_Back)
                return
            event.accepted = true
            if (popup.barrierDismissible)
                popup.maybeDismiss()
        }
    }

    onClosed: {
        // Closed from outside (the host taking everything down): nothing was chosen.
        if (!d.ending) {
            d.ending = true
            popup.dismissed()
        }
        // Unless focus moved on meanwhile (another modal), it returns where it was.
        const window = parent ? parent.Window : null
        const now = window ? window.activeFocusItem : null
        if (d.previousFocus && d.previousFocus.visible && (!now || now === window.contentItem))
            d.previousFocus.forceActiveFocus()
    }
}
