import QtQuick
import QtQuick.Controls
import Korvel

// A route over the whole window. A page route is a full-screen page: opaque, not closed by a
// click beside it, rising 2 % of its height into place while it fades in (opens in 250 ms,
// closes in 150 ms). A lightbox route keeps the screen below visible behind a clear barrier and
// only fades (400 ms, 250 ms), for image and video viewers. Under reduced motion both show and
// go at once. The page is built on push; when it has a `route` property it gets this route, and
// it ends the route with route.pop(result). A route with nowhere to show resolves at once with no
// result; a result that arrives after the `caller` was destroyed is dropped.
Popup {
    id: route

    property int kind: AppSpatialTransition.PageRoute
    property Component page
    // Whoever waits for the result (the context item when made by AppSpatialTransition).
    property QtObject caller: null
    // The raw value of the route's animation and whether it runs in reverse.
    property real progress: 0
    property bool reversing: false

    readonly property Item pageItem: loader.item
    readonly property bool lightbox: kind === AppSpatialTransition.LightboxRoute
    readonly property bool animated: !Theme.motion.reduced
    readonly property int openDuration: lightbox ? AppSpatialTransition.lightboxOpen : AppSpatialTransition.pageOpen
    readonly property int closeDuration: lightbox ? AppSpatialTransition.lightboxClose : AppSpatialTransition.pageClose

    // The value given to pop(), undefined when the route closed otherwise.
    signal finished(var result)

    function push(onResult) {
        if (!parent) {
            if (typeof onResult === "function")
                onResult(undefined)
            return
        }
        d.callback = onResult
        d.result = undefined
        d.hadCaller = caller !== null
        open()
    }

    function pop(result) {
        if (!opened && !visible)
            return
        d.result = result
        close()
    }

    parent: Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    dim: false
    focus: true
    closePolicy: Popup.NoAutoClose
    background: null

    enter: animated ? enterTransition : null
    exit: animated ? exitTransition : null

    onAboutToShow: {
        reversing = false
        progress = animated ? 0 : 1
        // Once the page is laid out, its shared elements fly in from their twins beneath.
        Qt.callLater(() => d.flyHeroes(false, route.openDuration))
    }
    onAboutToHide: {
        d.closeMs = AppSpatialTransition.remaining(closeDuration, progress)
        reversing = true
        d.flyHeroes(true, d.closeMs)
    }
    onClosed: {
        const callback = d.callback
        const result = d.result
        d.callback = undefined
        d.result = undefined
        finished(result)
        if (typeof callback === "function" && !(d.hadCaller && caller === null))
            callback(result)
    }

    QtObject {
        id: d
        property var callback
        property var result
        property bool hadCaller: false
        property int closeMs: 0

        // A shared-element flight (AppHeroFlight) for each tagged item of the page (avatars with
        // a heroTag) whose twin is shown beneath; none under reduced motion.
        function flyHeroes(closing, duration) {
            if (!route.animated || duration <= 0 || !loader.item || !route.contentItem)
                return
            const pairs = AppSpatialTransition.heroPairs(loader.item, route.contentItem.parent)
            for (let i = 0; i < pairs.length; ++i) {
                AppOverlays.open(route.caller || loader.item, "qrc:/qt/qml/Korvel/AppHeroFlight.qml",
                                 { sourceItem: closing ? pairs[i].upper : pairs[i].lower,
                                   targetItem: closing ? pairs[i].lower : pairs[i].upper,
                                   reverse: closing, duration: duration }, null)
            }
        }
    }

    Transition {
        id: enterTransition
        NumberAnimation { property: "progress"; from: 0; to: 1; duration: route.openDuration }
    }
    Transition {
        id: exitTransition
        NumberAnimation { property: "progress"; to: 0; duration: d.closeMs }
    }

    contentItem: Item {
        opacity: AppSpatialTransition.routeOpacity(route.kind, route.progress, !route.reversing)
        transform: Translate { y: AppSpatialTransition.routeRise(route.kind, route.progress, !route.reversing) * route.height }

        Rectangle {
            anchors.fill: parent
            visible: !route.lightbox
            color: Theme.colors.background
        }

        Loader {
            id: loader
            anchors.fill: parent
            active: route.visible
            sourceComponent: route.page
            onLoaded: if ("route" in item) item.route = route
        }
    }
}
