import QtQuick
import QtQuick.Controls
import Korvel

// A menu anchored above a control near the bottom of the window: it opens upward when it fits,
// else where there is more room, and grows from its top or bottom centre. Answers its presenter
// through `finished` (a close without it is a dismissal).
Popup {
    id: popup

    signal finished(var result)

    property var entries: []
    property real requestedMaxWidth: 310
    property real requestedMinWidth: 256
    // The anchor in window coordinates, or undefined; else the anchoring item's rectangle.
    property var anchorRect: undefined
    property Item anchorItem: null

    readonly property size overlaySize: parent ? Qt.size(parent.width, parent.height) : Qt.size(0, 0)
    readonly property var anchorViewRect: anchorItem && parent && anchorItem.Window.window === parent.Window.window
                                          ? anchorItem.mapToItem(null, 0, 0, anchorItem.width, anchorItem.height)
                                          : undefined
    readonly property rect anchor: AppMenuLayout.dropupAnchor(overlaySize, anchorRect, anchorViewRect)
    readonly property var limits: AppMenuLayout.dropupLimits(overlaySize, anchor, requestedMinWidth, requestedMaxWidth)
    readonly property bool compact: ScreenSize.isMobile(overlaySize.width, overlaySize.height)
    readonly property real menuWidth: Math.min(limits.maxWidth, Math.max(limits.minWidth, list.naturalWidth))
    readonly property real menuHeight: Math.min(limits.maxHeight, list.naturalHeight)
    readonly property var place: AppMenuLayout.placeDropup(overlaySize, anchor, Qt.size(menuWidth, menuHeight))
    // Read once: reduced motion at the moment of opening decides.
    property int motionMs: 150

    function choose(value) {
        popup.finished(value)
        popup.close()
    }

    Component.onCompleted: motionMs = Theme.motion.duration(150)

    objectName: "appDropupMenu"
    x: place.x
    y: place.y
    width: menuWidth
    height: menuHeight
    padding: 0
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    transformOrigin: place.growsFromTop ? Item.Top : Item.Bottom

    Overlay.modal: Rectangle {
        color: "transparent"
        Accessible.role: Accessible.Button
        Accessible.name: L10n.t.close
    }

    background: AppMenuSurface {}

    contentItem: AppMenuList {
        id: list
        objectName: "appMenuList"
        focus: true
        entries: popup.entries
        compact: popup.compact
        onChosen: value => popup.choose(value)
    }

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: popup.motionMs; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.standardCurve }
        NumberAnimation { property: "scale"; from: 0.92; to: 1; duration: popup.motionMs; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.standardCurve }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: popup.motionMs; easing.type: Easing.OutCubic }
        NumberAnimation { property: "scale"; to: 0.92; duration: popup.motionMs; easing.type: Easing.OutCubic }
    }
}
