import QtQuick
import Korvel

// The date-time picker's dialog frame on wide windows: the card is inset 12 from every edge on
// phone-class windows (20 left and right, 24 top and bottom otherwise), exactly
// min(room, 440) wide and at most 0.92 of the height above the keyboard high; its height
// changes between views animate. The card glides to its new place in 100 ms when the room
// changes (the keyboard).
FocusScope {
    id: frame

    property Component contentComponent: null
    property url contentUrl
    property var contentProperties: ({})

    readonly property Item transitionTarget: card
    readonly property Item content: loader.item
    readonly property bool mobileWindow: ScreenSize.isMobile(width, height)
    readonly property real sideInset: mobileWindow ? 12 : 20
    readonly property real verticalInset: mobileWindow ? 12 : 24
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    property real roomHeight: Math.max(0, height - keyboardHeight - 2 * verticalInset)
    Behavior on roomHeight {
        enabled: frame.visible
        NumberAnimation { duration: 100; easing.type: Easing.OutCubic }
    }

    focus: true

    Item {
        id: card
        objectName: "pickerCard"
        width: AppDateTimePicker.dialogWidth(frame.width, frame.height)
        height: shell.height
        x: Math.round((frame.width - width) / 2)
        y: Math.round(frame.verticalInset + Math.max(0, frame.roomHeight - height) / 2)

        AppElevationShadow {
            anchors.fill: parent
            anchors.margins: -margin
            shadows: Theme.colors.shadowLevel(3)
            radius: 16
        }
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: Theme.colors.surface
            antialiasing: true
        }
        AppModalSizeShell {
            id: shell
            width: parent.width
            height: implicitHeight
            maxHeight: AppDateTimePicker.dialogMaxHeight(frame.height, frame.keyboardHeight)

            ModalContentLoader {
                id: loader
                component: frame.contentComponent
                url: frame.contentUrl
                properties: frame.contentProperties
                onFailed: ModalRoute.maybeDismiss(frame)
            }
        }
    }
}
