import QtQuick
import Korvel

// A bottom sheet's route: the sheet rises from the bottom edge in 250 ms and sinks back in
// 200 ms; its height follows its content up to the cap of the size rules, its width is the
// window's up to 640 (centred); it sits above the on-screen keyboard. With dragging enabled a downward drag moves it, and letting go past
// half its height or with a quick downward flick sends it away.
AppModalPopup {
    id: route

    property color backgroundColor: Theme.colors.surface
    property bool enableDrag: true
    property real maxHeightFraction: 0.88
    property bool showHandle: true
    // Read when the route opens: reduced motion shows and removes it at once.
    property int enterDuration: 250
    property int exitDuration: 200

    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    readonly property var rules: ModalSizeRules.compute(width, height, keyboardHeight, true,
                                                        { maxHeightFraction: maxHeightFraction })
    readonly property Item sheet: panel
    readonly property Item content: loader.item

    transitionTarget: panel
    solidArea: panel

    Component.onCompleted: {
        enterDuration = Theme.motion.duration(250)
        exitDuration = Theme.motion.duration(200)
        barrierDuration = enterDuration
    }

    AppBottomSheetPanel {
        id: panel
        objectName: "sheetPanel"

        // 0 in place, 1 fully below the window's bottom edge.
        property real slide: 1

        x: Math.round((route.width - width) / 2)
        width: route.rules.sheetWidth
        color: route.backgroundColor
        showHandle: route.showHandle && route.enableDrag
        dragEnabled: route.enableDrag && !route.ending
        maxHeight: route.rules.sheetMaxHeight
        y: route.height - route.keyboardHeight - height + dragOffset + slide * (height + route.keyboardHeight)

        ModalContentLoader {
            id: loader
            component: route.contentComponent
            url: route.contentUrl
            properties: route.contentProperties
            onFailed: route.dismiss()
        }

        onDragReleased: function(dismiss) {
            if (!dismiss || !route.maybeDismiss())
                panel.settle()
        }
    }

    enter: Transition {
        NumberAnimation {
            target: panel
            property: "slide"
            from: 1
            to: 0
            duration: route.enterDuration
            easing.type: Easing.BezierSpline
            easing.bezierCurve: Theme.motion.standardCurve
        }
    }

    exit: Transition {
        NumberAnimation {
            target: panel
            property: "slide"
            to: 1
            duration: route.exitDuration
            easing.type: Easing.OutCubic
        }
    }
}
