import QtQuick
import Korvel

// The coloured frame of a text field without a text input of its own: views that compose an
// input from several pieces (a borderless input plus buttons, chips or icons) put them inside
// and get the field's fill by hover, focus, error and disabled state. Without `focusItem` the
// surface counts as focused whenever anything inside it has the focus.
FocusScope {
    id: root

    default property alias content: holder.data
    // The text input inside whose focus counts; null: any focus inside the surface.
    property Item focusItem: null
    property bool hasError: false
    property var fillColor: undefined
    property real radius: 12
    property real padding: 0
    property real leftPadding: padding
    property real rightPadding: padding
    property real topPadding: padding
    property real bottomPadding: padding
    // AppShadow values drawn under the frame.
    property var boxShadow: []
    // Mobile-class window: no hover tracking.
    property bool mobile: ScreenSize.isMobile(Window.width, Window.height)

    readonly property bool focused: focusItem ? focusItem.activeFocus : root.activeFocus
    readonly property bool hovered: enabled && !mobile && hover.hovered
    readonly property color fill: AppInputStyle.fill(Theme.colors, fillColor, enabled, focused, hovered, hasError)

    implicitWidth: leftPadding + holder.childrenRect.width + rightPadding
    implicitHeight: topPadding + holder.childrenRect.height + bottomPadding
    activeFocusOnTab: false

    CardShadow {
        visible: root.boxShadow.length > 0
        radius: root.radius
        shadows: root.boxShadow
    }

    Rectangle {
        id: box
        objectName: "inputSurfaceBox"
        anchors.fill: parent
        radius: root.radius
        color: root.fill
        antialiasing: true
        Behavior on color {
            enabled: root.enabled && !Theme.motion.reduced
            ColorAnimation { duration: Theme.motion.duration(150); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.enterCurve }
        }
    }

    Item {
        id: holder
        x: root.leftPadding
        y: root.topPadding
        width: root.width - root.leftPadding - root.rightPadding
        height: root.height - root.topPadding - root.bottomPadding
        clip: true
    }

    HoverHandler {
        id: hover
        enabled: root.enabled && !root.mobile
    }
}
