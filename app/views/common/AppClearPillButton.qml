import QtQuick
import Korvel

// The small round clear button inside the text and search fields: hover and focus ink, a press
// scale, a tooltip with its label. It takes the keyboard focus (Tab) and answers Space and Enter;
// the field that owns it gives the selection cue when it clears.
FocusScope {
    id: root

    property string label: ""
    property var icon: AppIcons.fromCodePoint(0xE4F6)
    property real iconSize: 13
    property real padding: 6
    signal tapped()

    readonly property bool hovered: hover.hovered
    readonly property bool highlighted: hovered || activeFocus

    function activate() { root.tapped() }

    implicitWidth: iconSize + 2 * padding
    implicitHeight: iconSize + 2 * padding
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: activate()
    Keys.onSpacePressed: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()

    AppInteractiveScale {
        anchors.fill: parent
        scaleDown: 0.88
        hasTap: true
        onTapped: root.activate()

        Rectangle {
            anchors.fill: parent
            radius: 999
            color: root.highlighted ? Theme.colors.hoverOverlay : "transparent"
        }

        AppIcon {
            objectName: "clearPillIcon"
            anchors.centerIn: parent
            icon: root.icon
            size: root.iconSize
            color: root.highlighted ? Theme.colors.textPrimary : Theme.colors.textMuted
        }
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }

    PlainTextToolTip {
        objectName: "clearPillTooltip"
        text: root.label
        announced: false
        visible: root.hovered && root.label !== ""
    }
}
