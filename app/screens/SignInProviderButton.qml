import QtQuick
import Korvel

// A provider's sign-in button: its mark and label, or a loader while its sign-in runs. Enabled
// only with an action and not loading; a disabled, idle button is drawn at 0.45 opacity.
FocusScope {
    id: root

    property string label: ""
    property url markSource
    // Transparent: the mark's own colours.
    property color markColor: "transparent"
    property bool onPage: false
    property bool loading: false
    // A function, or null for no action.
    property var action: null
    property real buttonHeight: 50

    readonly property bool enabledState: typeof action === "function" && !loading
    readonly property bool highlighted: enabledState && (hover.hovered || activeFocus)
    readonly property bool fullyVisible: enabledState || loading
    readonly property color fill: onPage
        ? (highlighted ? Theme.colors.hoverOn(Theme.colors.card) : Theme.colors.card)
        : (highlighted ? Theme.colors.controlHoverBg : Theme.colors.controlBg)

    function activate() {
        if (!enabledState)
            return
        AppHaptics.selection()
        root.action()
    }

    implicitWidth: 320
    implicitHeight: buttonHeight
    activeFocusOnTab: enabledState
    opacity: fullyVisible ? 1 : 0.45
    Behavior on opacity { NumberAnimation { duration: Theme.motion.duration(150) } }
    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: activate()
    Keys.onSpacePressed: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()

    AppInteractiveScale {
        anchors.fill: parent
        interactive: root.enabledState
        scaleDown: 0.975
        hasTap: true
        onTapped: root.activate()

        Rectangle {
            objectName: "providerButtonBody"
            anchors.fill: parent
            radius: 12
            color: root.fill
            Behavior on color { ColorAnimation { duration: Theme.motion.duration(150) } }

            AppAnimatedSwitcher {
                anchors.fill: parent
                key: root.loading ? "oauth_loading" : "oauth_label"
                duration: Theme.motion.duration(150)
                alignment: Qt.AlignCenter
                sourceComponent: root.loading ? loaderView : labelView
            }
        }
    }

    Component {
        id: labelView
        Item {
            implicitWidth: root.width
            implicitHeight: root.buttonHeight
            Row {
                anchors.centerIn: parent
                spacing: 10
                width: Math.min(implicitWidth, root.width - 32)
                TintedMark {
                    objectName: "providerMark"
                    width: 20
                    height: 20
                    source: root.markSource
                    color: root.markColor
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    objectName: "providerLabel"
                    width: Math.min(implicitWidth, root.width - 62)
                    text: root.label
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: KitFonts.interface(15, Font.DemiBold)
                    color: Theme.colors.textPrimary
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }
    Component {
        id: loaderView
        Item {
            objectName: "providerLoader"
            implicitWidth: root.width
            implicitHeight: root.buttonHeight
            AppLoader {
                anchors.centerIn: parent
                size: 22
                color: Theme.colors.textPrimary
            }
        }
    }

    HoverHandler {
        id: hover
        enabled: root.enabledState
        cursorShape: root.enabledState ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
}
