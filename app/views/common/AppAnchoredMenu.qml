import QtQuick
import QtQuick.Controls
import Korvel

// A menu opened at an anchor: the context menu at the pointer and the popup menu button's menu.
// Its corner sits at the anchor, moved as needed to stay 8 inside the window; with an initial
// value, that entry is lined up with the anchor. Answers its presenter through `finished` (a
// close without it is a dismissal).
Popup {
    id: popup

    signal finished(var result)

    property var entries: []
    // {left, top, right, bottom}: the anchor as distances from the window's edges.
    property var position: ({left: 0, top: 0, right: 0, bottom: 0})
    property real minWidth: 212
    // Below 0: no limit but the window's.
    property real maxWidth: -1
    property bool hasInitialValue: false
    property var initialValue: undefined

    readonly property size overlaySize: parent ? Qt.size(parent.width, parent.height) : Qt.size(0, 0)
    readonly property size maxSize: AppMenuLayout.popupMenuMaxSize(overlaySize)
    readonly property bool compact: ScreenSize.isMobile(overlaySize.width, overlaySize.height)
    readonly property real menuWidth: {
        const upper = maxWidth >= 0 ? Math.max(maxWidth, minWidth) : Infinity
        return Math.min(maxSize.width, Math.min(upper, Math.max(minWidth, list.naturalWidth)))
    }
    readonly property real menuHeight: Math.min(maxSize.height, list.naturalHeight)
    readonly property point place: AppMenuLayout.placePopupMenu(
        position, overlaySize, Qt.size(menuWidth, menuHeight),
        hasInitialValue ? list.centreOfValue(initialValue) : -1, popup.mirrored)
    readonly property int motionMs: Theme.motion.duration(150)

    function choose(value) {
        popup.finished(value)
        popup.close()
    }

    objectName: "appAnchoredMenu"
    x: place.x
    y: place.y
    width: menuWidth
    height: menuHeight
    padding: 0
    modal: true
    dim: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Grow out of the corner nearest the anchor.
    transformOrigin: (place.x + menuWidth / 2 < position.left ? (place.y < position.top ? Item.BottomRight : Item.TopRight)
                                                              : (place.y < position.top ? Item.BottomLeft : Item.TopLeft))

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
        NumberAnimation { property: "scale"; from: 0.94; to: 1; duration: popup.motionMs; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.standardCurve }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; to: 0; duration: popup.motionMs; easing.type: Easing.OutCubic }
    }
}
