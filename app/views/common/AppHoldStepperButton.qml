import QtQuick
import Korvel

// A stepper button of the numeric limit field: a tap steps once; held, it repeats on its
// AppHoldStepper (which runs on the injectable clock) until released, slid off, cancelled or
// disabled. A release over the button is the tap and adds its one step.
AppInteractiveScale {
    id: button

    property AppHoldStepper stepper: null
    property var icon
    property string tooltip: ""
    property color hoverFill: "transparent"
    property bool mobile: false

    readonly property bool live: stepper !== null && stepper.enabled
    readonly property bool lit: hovered && live && !mobile

    width: mobile ? 32 : 28
    scaleDown: 0.88
    scales: live
    hasTap: true
    hoverTracking: true
    interactive: live
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    // The press starts the hold. On release the press ends just before the tap is reported, so
    // the stepper is stopped only after the tap had its turn.
    onPressedChanged: {
        if (pressed)
            stepper.press()
        else
            Qt.callLater(() => { if (button.stepper) button.stepper.cancel() })
    }
    onTapped: {
        if (!stepper)
            return
        if (!stepper.pressed)
            stepper.press() // a keyboard or assistive activation: one step
        stepper.release(true)
    }

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: button.lit ? button.hoverFill : "transparent"
    }
    AppIcon {
        anchors.centerIn: parent
        icon: button.icon
        size: 13.5
        color: button.live ? Theme.colors.textSecondary : Theme.colors.surfaceDisabledFg
    }
    PlainTextToolTip {
        text: button.tooltip
        announced: false
        visible: button.hovered && !button.mobile && button.tooltip !== ""
    }
}
