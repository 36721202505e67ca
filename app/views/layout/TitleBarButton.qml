import QtQuick
import Korvel

// A window button of the title bar: transparent until hovered (the error colour for close),
// its tooltip shown by the scaffold 350 ms after the pointer arrives. Any window event drops a
// stale hover and tooltip.
Item {
    id: root

    property var icon
    property real iconSize: 14
    property bool isClose: false
    property string label: ""
    // The scaffold's WindowChrome; null draws the button and does nothing.
    property WindowChrome chrome: null
    signal activated()

    property bool hovered: false
    readonly property color fill: !hovered ? "transparent"
        : isClose ? Theme.colors.error : Theme.colors.hoverOn(Theme.colors.background)
    readonly property color iconColor: !hovered ? Theme.colors.textSecondary
        : isClose ? Theme.colors.foregroundOn(Theme.colors.error) : Theme.colors.textPrimary

    implicitWidth: 42
    implicitHeight: 30
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: activate()

    function scheduleTooltip() {
        if (chrome)
            chrome.scheduleTooltip(root, label)
    }
    function cancelTooltip() {
        if (chrome)
            chrome.cancelTooltip(root)
    }
    function activate() {
        cancelTooltip()
        hovered = false
        root.activated()
    }

    Rectangle {
        objectName: "titleBarButtonFill"
        anchors.fill: parent
        color: root.fill
        Behavior on color { ColorAnimation { duration: Theme.motion.duration(80) } }
    }

    AppAnimatedSwitcher {
        anchors.centerIn: parent
        width: root.iconSize + 4
        height: root.iconSize + 4
        key: JSON.stringify(root.icon) + root.iconSize
        duration: Theme.motion.duration(150)
        alignment: Qt.AlignCenter
        sourceComponent: Component {
            AppIcon {
                objectName: "titleBarButtonIcon"
                icon: root.icon
                size: root.iconSize
                color: root.iconColor
            }
        }
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: {
            if (hovered) {
                root.hovered = true
                root.scheduleTooltip()
            } else {
                root.cancelTooltip()
                root.hovered = false
            }
        }
    }
    TapHandler {
        onTapped: root.activate()
    }

    Connections {
        target: root.chrome
        function onWindowEvent() {
            root.cancelTooltip()
            root.hovered = false
        }
    }

    Component.onDestruction: cancelTooltip()
}
