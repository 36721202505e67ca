import QtQuick
import QtQuick.Controls
import Korvel

// A button of the modal frame: filled (the accent fill with its readable label) or a text
// button, radius 12, with the press scale, the pointer cursor, a hover and a keyboard-focus
// highlight. Space, Enter and Return activate it; a disabled one takes neither focus nor taps.
FocusScope {
    id: button

    property string text: ""
    property var leadingIcon: undefined
    property bool filled: false
    property color fillColor: Theme.colors.primary
    property color labelColor: filled ? Theme.colors.foregroundOn(fillColor) : Theme.colors.textSecondary
    property int labelWeight: 600
    property real labelSize: 14
    property real minHeight: 40
    property real minWidth: 0
    property real horizontalPadding: 16
    // Replaces the label (a loader while the action runs).
    property Component busyContent: null
    property bool mobile: ScreenSize.isMobile(Window.width, Window.height)
    signal clicked()

    readonly property bool hovered: hover.hovered && !mobile
    readonly property bool highlighted: enabled && !mobile && (hovered || activeFocus)

    implicitWidth: Math.max(minWidth, label.iconWidth + caption.implicitWidth + 2 * horizontalPadding)
    implicitHeight: Math.max(minHeight, caption.implicitHeight + 16)
    activeFocusOnTab: enabled
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: activate()

    function activate() {
        if (!button.enabled)
            return
        button.clicked()
    }

    Keys.onSpacePressed: function(event) { event.accepted = true; activate() }
    Keys.onReturnPressed: function(event) { event.accepted = true; activate() }
    Keys.onEnterPressed: function(event) { event.accepted = true; activate() }

    AppInteractiveScale {
        id: scaler
        anchors.fill: parent
        scaleDown: 0.95
        hasTap: true
        interactive: button.enabled
        onTapped: button.clicked()

        Item {
            width: scaler.width
            height: scaler.height

            Rectangle {
                anchors.fill: parent
                radius: 12
                antialiasing: true
                color: button.filled
                       ? (button.highlighted ? Theme.colors.hoverOn(button.fillColor) : button.fillColor)
                       : (button.highlighted ? Theme.colors.hoverOverlay : "transparent")
                Behavior on color {
                    enabled: !button.mobile
                    ColorAnimation { duration: Theme.motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.standardCurve }
                }
            }

            // Keyboard focus ring.
            Rectangle {
                anchors.fill: parent
                anchors.margins: -3
                radius: 15
                color: "transparent"
                border.width: 2
                border.color: Theme.colors.withAlpha(button.filled ? button.fillColor : Theme.colors.primary, 0.55)
                visible: button.activeFocus && !button.mobile
            }

            // Icon and label, centred; the label is cut with an ellipsis when the button is narrow.
            Item {
                id: label
                readonly property real iconWidth: glyph.hasIcon ? 16 + 6 : 0
                readonly property real textWidth: Math.max(0, Math.min(caption.implicitWidth, parent.width - 2 * button.horizontalPadding - iconWidth))
                anchors.centerIn: parent
                width: iconWidth + textWidth
                height: Math.max(16, caption.implicitHeight)
                visible: button.busyContent === null

                AppIcon {
                    id: glyph
                    anchors.verticalCenter: parent.verticalCenter
                    visible: hasIcon
                    icon: button.leadingIcon
                    size: 16
                    color: button.labelColor
                }
                Text {
                    id: caption
                    objectName: "buttonLabel"
                    x: label.iconWidth
                    anchors.verticalCenter: parent.verticalCenter
                    width: label.textWidth
                    text: button.text
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    color: button.labelColor
                    font: KitFont.of(button.labelSize, button.labelWeight)
                }
            }

            Loader {
                anchors.centerIn: parent
                active: button.busyContent !== null
                sourceComponent: button.busyContent
            }
        }
    }

    HoverHandler { id: hover }
}
