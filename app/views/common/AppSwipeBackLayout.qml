import QtQuick
import Korvel

// A detail pane over the view it was opened from, closed by dragging it to the right anywhere
// on its surface. A fast or far enough drag carries it off and emits dismissed() (the owner
// then sets `pane` to null); a short one springs it back. While the pane moves, the base slides
// in from a small parallax offset under a fading scrim, and the list item that opened the pane
// (a SwipeBackReturnHighlight with the same item id) glows. Opening and closing by the owner
// animate too. The motion lives in AppSwipeBackModel; this view draws it.
Item {
    id: root

    property Component base
    // The detail view, or null for none.
    property Component pane: null
    // The pane's identity: a new key with the pane half gone slides the new one in.
    property string paneKey: ""
    // The item id (SwipeBackItemIds) of the list item that opened the pane.
    property string returnItemId: ""
    // Whether the swipe is offered; the owner's opening and closing animate either way.
    property bool swipeEnabled: true
    property real parallaxFactor: 0.26
    property real scrimStrength: 0.26

    readonly property Item baseItem: baseLoader.item
    readonly property Item paneItem: paneLoader.item
    readonly property real progress: swipeModel.progress
    readonly property bool dragging: swipeModel.dragging
    // Read by SwipeBackReturnScope for the highlights inside.
    readonly property SwipeBackReturnController swipeBackReturnController: swipeModel.returnController
    readonly property AppSwipeBackModel motion: swipeModel

    // A swipe carried the pane off.
    signal dismissed()

    clip: true

    // Hands each change of the owner's pane to the model; evaluated before the model completes,
    // so a pane given at creation is simply in place.
    readonly property bool _paneSync: {
        swipeModel.setPane(root.pane !== null, root.paneKey)
        return root.pane !== null
    }

    onPaneChanged: if (pane !== null) d.lastPane = pane

    QtObject {
        id: d
        // Drawn while the pane animates out after the owner let it go.
        property Component lastPane: null
    }
    Component.onCompleted: if (pane !== null) d.lastPane = pane

    AppSwipeBackModel {
        id: swipeModel
        width: root.width
        height: root.height
        screenWidth: root.Window.width
        screenHeight: root.Window.height
        lightTheme: Theme.isLight
        enabled: root.swipeEnabled
        returnItemId: root.returnItemId
        parallaxFactor: root.parallaxFactor
        scrimStrength: root.scrimStrength
        onDismissed: root.dismissed()
        onFocusClearRequested: {
            const focused = root.Window.activeFocusItem
            if (focused)
                focused.focus = false
        }
    }

    // Frames for the springs and the highlight's fade, timed by the animation clock (so tests
    // that step it step these too): `clock` runs in ms from each start.
    QtObject {
        id: frames
        property real clock: 0
        property real last: 0
        onClockChanged: {
            const ms = clock - last
            last = clock
            if (ms > 0)
                swipeModel.advance(ms)
        }
    }
    NumberAnimation {
        target: frames
        property: "clock"
        from: 0
        to: 86400000
        duration: 86400000
        running: swipeModel.animating
    }

    Loader {
        id: baseLoader
        objectName: "swipeBackBase"
        width: root.width
        height: root.height
        x: swipeModel.baseShift
        // Only the pane takes pointers while it covers the base.
        enabled: !swipeModel.paneCovers
        sourceComponent: root.base
    }

    Rectangle {
        objectName: "swipeBackScrim"
        anchors.fill: parent
        visible: swipeModel.scrimOpacity > 0
        color: Theme.colors.shadowTint
        opacity: swipeModel.scrimOpacity
    }

    Item {
        id: paneHolder
        objectName: "swipeBackPane"
        width: root.width
        height: root.height
        x: swipeModel.paneShift
        visible: swipeModel.paneDrawn

        // The left edge's shadow while the pane moves.
        Rectangle {
            objectName: "swipeBackPaneShadow"
            visible: swipeModel.shadowOpacity > 0
            opacity: swipeModel.shadowOpacity
            x: -28
            width: 24
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 1; color: Theme.colors.shadowTint }
            }
        }

        SwipeBackGestureArea {
            id: gestureArea
            anchors.fill: parent
            active: swipeModel.gestureEnabled
    
            Loader {
                id: paneLoader
                anchors.fill: parent
                active: swipeModel.paneShown
                sourceComponent: root.pane !== null ? root.pane : d.lastPane
            }
        }
    }

    Connections {
        target: gestureArea.recognizer
        function onDragStart(x) { swipeModel.dragStart(x) }
        function onDragUpdate(x) { swipeModel.dragUpdate(x) }
        function onDragEnd(velocity) { swipeModel.dragEnd(velocity) }
        function onDragCancel() { swipeModel.dragCancel() }
    }
}
