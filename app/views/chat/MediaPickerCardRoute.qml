import QtQuick
import Korvel

// The picker as a card anchored to the control that opened it, over a clear barrier: a click
// outside closes it with no result. It fades in and grows from 0.86 out of the anchor's side.
AppModalPopup {
    id: route

    property rect anchorRect
    property real requestedWidth: 440
    property real requestedHeight: 520
    // Read when the route opens: reduced motion shows and removes it at once.
    property int duration: 250
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    readonly property var place: MediaPickerOverlay.placement(width, height, keyboardHeight, anchorRect,
                                                              requestedWidth, requestedHeight)

    barrierColor: "transparent"
    transitionTarget: card
    solidArea: card

    Component.onCompleted: {
        duration = Theme.motion.duration(250)
        barrierDuration = duration
    }

    Rectangle {
        id: card
        objectName: "pickerCard"
        x: route.place.x
        y: route.place.y
        width: route.place.width
        height: route.place.height
        radius: 12
        color: Theme.colors.surface
        clip: true
        transform: Scale {
            id: grow
            origin.x: route.place.originX
            origin.y: route.place.originY
        }
        property alias growth: grow.xScale
        onGrowthChanged: grow.yScale = growth

        ModalContentLoader {
            id: loader
            anchors.fill: parent
            component: route.contentComponent
            url: route.contentUrl
            properties: route.contentProperties
            onFailed: route.dismiss()
        }
    }

    CardShadow {
        x: card.x
        y: card.y
        width: card.width
        height: card.height
        z: -1
        radius: 12
        opacity: card.opacity
        shadows: [{ color: Theme.colors.withAlpha(Theme.colors.shadowTint, Theme.isLight ? 0.14 : 0.34),
                    offset: Qt.point(0, 4), blur: 16, spread: 0 }]
    }

    enter: Transition {
        NumberAnimation { target: card; property: "opacity"; from: 0; to: 1; duration: route.duration; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] }
        NumberAnimation { target: card; property: "growth"; from: 0.86; to: 1; duration: route.duration; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] }
    }
    exit: Transition {
        NumberAnimation { target: card; property: "opacity"; to: 0; duration: route.duration; easing.type: Easing.InCubic }
        NumberAnimation { target: card; property: "growth"; to: 0.86; duration: route.duration; easing.type: Easing.InCubic }
    }
}
