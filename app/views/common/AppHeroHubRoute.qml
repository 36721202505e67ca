import QtQuick
import Korvel

// An academy hub opened from its launcher (AppSpatialTransition.showHeroHub). The launcher's
// surface flies along an arc into the hub, a centred card (wider windows: a barrier tap or
// Escape closes it) or a full-screen page (phone-sized windows: the barrier does nothing),
// and back into the launcher on closing. The hub itself is hidden while the flight element
// stands for it; once landed its content settles in over 130 ms. With no launcher on screen
// the hub fades in place; under reduced motion it opens and closes at once.
AppModalPopup {
    id: route

    property Component builder: null
    property string heroTag: ""
    property var icon
    property bool sheet: false
    // The launcher item of the window, or null.
    property Item launcher: null

    // The route's animation value and its direction.
    property real t: 0
    property bool opening: true
    // Read when the route opens: zero under reduced motion.
    property int openDuration: 0
    property int closeDuration: 0
    property bool animated: true

    // A flight is under way between these two rectangles.
    property bool flying: false
    property rect launcherRect: Qt.rect(0, 0, 0, 0)
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    readonly property rect hubRect: sheet ? Qt.rect(0, 0, width, height)
                                          : HeroHubGeometry.cardRect(Qt.size(width, height), keyboardHeight)
    readonly property real flightProgress: HeroHubGeometry.flightProgress(t)

    // The arrival reveal: waits for the opening to finish, then runs from 0 to 1.
    property real reveal: 0
    property bool arrived: false
    readonly property bool revealing: animated && reveal < 1

    readonly property Item hub: hubItem
    readonly property Item content: contentLoader.item
    readonly property Item shuttle: shuttleItem

    dim: false
    barrierDismissible: !sheet
    solidArea: sheet ? null : hubItem
    transitionTarget: hubItem
    barrierDuration: 0

    Component.onCompleted: {
        animated = !Theme.motion.reduced
        openDuration = Theme.motion.duration(HeroHubGeometry.openMs(sheet))
        closeDuration = Theme.motion.duration(HeroHubGeometry.closeMs(sheet))
        reveal = animated ? 0 : 1
    }

    function startFlight() {
        const l = launcher
        flying = false
        if (!animated || !l || !l.visible || l.width <= 0 || l.height <= 0 || !contentItem)
            return
        const r = l.mapToItem(contentItem, 0, 0, l.width, l.height)
        // Off screen: no flight, the hub fades in place.
        if (r.x + r.width <= 0 || r.y + r.height <= 0 || r.x >= width || r.y >= height)
            return
        launcherRect = r
        flying = true
    }

    onAboutToShow: {
        opening = true
        t = animated ? 0 : 1
        startFlight()
    }
    onOpened: {
        flying = false
        if (!animated)
            return
        arrived = true
        revealAnimation.start()
    }
    onAboutToHide: {
        opening = false
        startFlight()
    }
    onClosed: flying = false

    enter: Transition {
        NumberAnimation { target: route; property: "t"; from: 0; to: 1; duration: route.openDuration }
    }
    exit: Transition {
        NumberAnimation { target: route; property: "t"; to: 0; duration: route.closeDuration }
    }

    NumberAnimation {
        id: revealAnimation
        target: route
        property: "reveal"
        from: 0
        to: 1
        duration: Theme.motion.duration(HeroHubGeometry.revealMs)
    }

    Rectangle {
        objectName: "heroHubBarrier"
        anchors.fill: parent
        color: route.sheet ? Qt.rgba(0, 0, 0, Theme.isLight ? 0.12 : 0.28) : Theme.colors.modalBarrierColor
        opacity: route.animated ? HeroHubGeometry.barrierAmount(route.t, route.opening) : (route.sheet ? 0 : 1)
        visible: opacity > 0
    }

    Item {
        id: hubItem
        objectName: "heroHub"
        x: route.hubRect.x
        y: route.hubRect.y
        width: route.hubRect.width
        height: route.hubRect.height
        // The flight element stands for the hub while it flies.
        visible: !route.flying
        opacity: route.animated ? HeroHubGeometry.hubOpacity(route.t, route.opening) : 1

        AppMenuShadow {
            anchors.fill: parent
            visible: !route.sheet
            radius: HeroHubGeometry.cardRadius
            shadows: [{
                color: Theme.colors.withAlpha(Theme.colors.shadowTint, Theme.isLight ? 0.16 : 0.46),
                offset: Qt.point(0, 10),
                blur: 28,
                spread: 0
            }]
        }

        Rectangle {
            objectName: "heroHubSurface"
            anchors.fill: parent
            radius: route.sheet ? 0 : HeroHubGeometry.cardRadius
            color: route.sheet ? Theme.colors.backgroundSecondary : Theme.colors.surface
        }

        Item {
            anchors.fill: parent
            clip: true

            Item {
                id: revealItem
                objectName: "heroHubReveal"
                width: parent.width
                height: parent.height
                opacity: route.revealing ? HeroHubGeometry.revealOpacity(route.reveal) : 1
                y: route.revealing && !route.sheet ? HeroHubGeometry.revealSlide(route.reveal) * height : 0

                Loader {
                    id: contentLoader
                    anchors.fill: parent
                    sourceComponent: route.builder
                    onLoaded: {
                        if ("sheet" in item)
                            item.sheet = route.sheet
                        if ("route" in item)
                            item.route = route.route
                    }
                }
            }
        }
    }

    AppHeroHubShuttle {
        id: shuttleItem
        objectName: "heroHubShuttle"
        readonly property rect box: HeroHubGeometry.arcRect(route.launcherRect, route.hubRect, route.flightProgress)
        visible: route.flying
        x: box.x
        y: box.y
        width: box.width
        height: box.height
        progress: route.flightProgress
        opening: route.opening
        sheet: route.sheet
        icon: route.icon
    }
}
