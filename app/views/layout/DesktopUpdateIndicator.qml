import QtQuick
import Korvel

// The title bar's update pill: nothing without an update; the waiting version, or the
// progress of a running update; a click opens the update dialog in every state.
Item {
    id: root

    // An UpdateStatus, or an object with its properties.
    property var status: null
    property WindowChrome chrome: null
    property bool hovered: false

    readonly property bool shown: status !== null && status.hasUpdate
    // A nearly black accent (relative luminance below 0.02) would vanish: the primary colour
    // stands in.
    readonly property color tint: relativeLuminance(Theme.colors.accent) < 0.02 ? Theme.colors.primary : Theme.colors.accent

    function relativeLuminance(c) {
        function channel(v) { return v <= 0.04045 ? v / 12.92 : Math.pow((v + 0.055) / 1.055, 2.4) }
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b)
    }
    readonly property color pillColor: hovered ? Theme.colors.tintedHoverSurface(tint, Theme.colors.background)
                                               : Theme.colors.tintedSurface(tint, Theme.colors.background)
    readonly property color inkColor: Theme.colors.onTintedSurface(tint, Theme.colors.background)
    readonly property string label: !status ? "" : !status.isUpdating ? "v" + status.targetVersion
        : status.isInstalling ? L10n.t.updateInstallingCompact
        : status.progressLabel !== "" ? status.progressLabel : "..."

    objectName: "updateIndicator"
    visible: shown
    implicitWidth: shown ? pill.width + 8 : 0
    implicitHeight: 30
    Behavior on implicitWidth { NumberAnimation { duration: Theme.motion.duration(150) } }

    Rectangle {
        id: pill
        objectName: "updatePill"
        anchors.verticalCenter: parent.verticalCenter
        height: 22
        width: row.implicitWidth + 16
        radius: 11
        color: root.pillColor
        Behavior on color { ColorAnimation { duration: Theme.motion.duration(150) } }

        AppInteractiveScale {
            anchors.fill: parent
            hasTap: true
            onTapped: {
                root.hovered = false
                root.status.showDialog()
            }
        }

        Row {
            id: row
            anchors.centerIn: parent
            spacing: 5
            AppLoader {
                visible: root.status !== null && root.status.isUpdating
                size: 12
                color: root.inkColor
                anchors.verticalCenter: parent.verticalCenter
            }
            AppIcon {
                visible: root.status !== null && !root.status.isUpdating
                icon: AppIcons.fromCodePoint(0xE20C)
                size: 12
                color: root.inkColor
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                objectName: "updatePillText"
                text: root.label
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: KitFonts.interface(11.5, Font.DemiBold)
                color: root.inkColor
                anchors.verticalCenter: parent.verticalCenter
            }
            Rectangle {
                visible: root.status !== null && !root.status.isUpdating
                width: 5
                height: 5
                radius: 2.5
                color: root.inkColor
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: root.hovered = hovered
    }
    Connections {
        target: root.chrome
        function onWindowEvent() { root.hovered = false }
    }
}
