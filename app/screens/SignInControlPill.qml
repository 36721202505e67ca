import QtQuick
import Korvel

// A pill of the sign-in screen's top controls: card surface, hover overlay, optional tooltip
// and tap action (without one it only tracks hover: a menu around it takes the taps).
FocusScope {
    id: root

    default property alias content: holder.data
    property real pillWidth: -1
    property real pillHeight: 36
    property string tooltip: ""
    property var action: null
    property real pressScale: 0.94

    readonly property bool hasAction: typeof action === "function"
    readonly property bool hovered: hover.hovered
    readonly property bool highlighted: hovered || activeFocus

    function activate() {
        if (hasAction)
            root.action()
    }

    implicitWidth: pillWidth >= 0 ? pillWidth : holder.childrenRect.width + 24
    implicitHeight: pillHeight
    activeFocusOnTab: hasAction
    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Accessible.onPressAction: activate()
    Keys.onSpacePressed: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()

    AppInteractiveScale {
        anchors.fill: parent
        scaleDown: root.pressScale
        hasTap: root.hasAction
        onTapped: root.activate()

        Rectangle {
            objectName: "pillBody"
            anchors.fill: parent
            radius: height / 2
            color: root.highlighted ? Theme.colors.hoverOn(Theme.colors.card) : Theme.colors.card
            Behavior on color { ColorAnimation { duration: Theme.motion.duration(150) } }
        }
        Item {
            id: holder
            anchors.centerIn: parent
            width: childrenRect.width
            height: childrenRect.height
        }
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }

    PlainTextToolTip {
        objectName: "pillTooltip"
        text: root.tooltip
        announced: false
        visible: root.hovered && root.tooltip !== ""
    }
}
