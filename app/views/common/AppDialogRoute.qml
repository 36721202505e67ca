import QtQuick
import Korvel

// A centred dialog's route: the content fades in over the first 72 % of 250 ms while it
// scales from 0.9 about its origin; it leaves the same way in reverse. The content lays
// itself out over the whole window; a content with a `transitionTarget` (a card) has that
// moved instead of itself.
AppModalPopup {
    id: route

    // Item.TransformOrigin of the content's entrance scale.
    property int contentOrigin: Item.Center
    // Read when the route opens: reduced motion shows and removes it at once.
    property int duration: 250

    transitionTarget: solidArea ? solidArea : loader.item
    solidArea: loader.item && loader.item.transitionTarget !== undefined ? loader.item.transitionTarget : null

    Component.onCompleted: {
        duration = Theme.motion.duration(250)
        barrierDuration = duration
    }

    ModalContentLoader {
        id: loader
        anchors.fill: parent
        component: route.contentComponent
        url: route.contentUrl
        properties: route.contentProperties
        onFailed: route.dismiss()
        onItemChanged: {
            if (item && item.transitionTarget === undefined)
                item.transformOrigin = route.contentOrigin
        }
    }

    enter: Transition {
        NumberAnimation {
            target: route.transitionTarget
            property: "opacity"
            from: 0
            to: 1
            duration: route.duration * 0.72
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: route.transitionTarget
            property: "scale"
            from: 0.9
            to: 1
            duration: route.duration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: Theme.motion.standardCurve
        }
    }

    // The entrance run backwards along ease-out-cubic: slow at first, quick at the end.
    exit: Transition {
        NumberAnimation {
            target: route.transitionTarget
            property: "opacity"
            to: 0
            duration: route.duration
            easing.type: Easing.InCubic
        }
        NumberAnimation {
            target: route.transitionTarget
            property: "scale"
            to: 0.9
            duration: route.duration
            easing.type: Easing.InCubic
        }
    }
}
