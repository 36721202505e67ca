import QtQuick
import QtQuick.Controls
import Korvel

// The connectivity overlay over every page: a chip at the top centre while the client is
// offline, the server is down or the socket has been reconnecting for a while, "Connected"
// briefly when it comes back, and a notice when an action is refused offline. A click on the
// chip opens the details: a panel under the chip on wide windows, a bottom sheet on phones.
// While no chip shows, every pointer event passes through.
Item {
    id: host

    property AuthProvider authProvider: null
    property alias chipEnabled: hostController.enabled
    readonly property alias controller: hostController
    readonly property Item chip: chipItem

    objectName: "connectivityHost"

    ConnectivityHostController {
        id: hostController
        authProvider: host.authProvider
    }

    function openDetails() {
        if (!chipSlot.visible || !hostController.openDetails())
            return
        const w = host.Window.width > 0 ? host.Window.width : host.width
        const h = host.Window.height > 0 ? host.Window.height : host.height
        if (ScreenSize.shouldUseBottomSheet(w, h)) {
            sheet.open()
        } else {
            const anchor = chipItem.mapToItem(null, 0, 0, chipItem.width, chipItem.height)
            const place = hostController.panelPlacement(w, h, anchor, Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0,
                                                    ScreenSize.isShortScreen(h))
            panel.placement = place
            panel.open()
        }
    }

    Item {
        id: strip
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: chipItem.height + 8

        Item {
            id: chipSlot
            anchors.horizontalCenter: parent.horizontalCenter
            y: 4
            width: chipItem.width
            height: chipItem.height
            readonly property bool wanted: hostController.chipShown
            visible: opacity > 0
            opacity: wanted ? 1 : 0
            scale: wanted ? 1 : 0.94
            transformOrigin: Item.Top
            Behavior on opacity {
                NumberAnimation {
                    duration: Theme.motion.duration(250)
                    easing.type: chipSlot.wanted ? Easing.BezierSpline : Easing.OutCubic
                    easing.bezierCurve: [0.22, 1.0, 0.36, 1.0, 1, 1]
                }
            }
            Behavior on scale {
                NumberAnimation {
                    duration: Theme.motion.duration(250)
                    easing.type: chipSlot.wanted ? Easing.BezierSpline : Easing.OutCubic
                    easing.bezierCurve: [0.22, 1.0, 0.36, 1.0, 1, 1]
                }
            }

            ConnectivityChip {
                id: chipItem
                controller: hostController
                onClicked: host.openDetails()
            }
        }
    }

    Popup {
        id: panel
        objectName: "connectionDetailsPanel"
        property var placement: ({ x: 0, y: 0, width: 360, maxHeight: 400, compact: false })
        parent: Overlay.overlay
        x: placement.x
        y: placement.y
        width: placement.width
        height: Math.min(panelContent.implicitHeight, placement.maxHeight)
        padding: 0
        modal: true
        dim: true
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        Overlay.modal: Rectangle { color: Theme.colors.modalBarrierColor }
        background: Rectangle {
            radius: 16
            color: Theme.colors.backgroundFloating
            border.width: 1
            border.color: Theme.colors.border
        }
        enter: Transition {
            NumberAnimation { property: "scale"; from: 0; to: 1; duration: Theme.motion.duration(250); easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] }
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.motion.duration(250); easing.type: Easing.BezierSpline; easing.bezierCurve: [0.16, 1.0, 0.3, 1.0, 1, 1] }
        }
        exit: Transition {
            NumberAnimation { property: "scale"; to: 0; duration: Theme.motion.duration(150); easing.type: Easing.OutCubic }
            NumberAnimation { property: "opacity"; to: 0; duration: Theme.motion.duration(150); easing.type: Easing.OutCubic }
        }
        contentItem: Flickable {
            clip: true
            contentHeight: panelContent.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            ConnectionDetailsContent {
                id: panelContent
                width: panel.width
                controller: hostController
                compact: panel.placement.compact
                onCloseRequested: panel.close()
            }
        }
        onOpened: panelContent.focusMainButton()
        onClosed: hostController.detailsClosed()
    }

    AppSheetRoute {
        id: sheet
        objectName: "connectionDetailsSheet"
        parent: Overlay.overlay
        backgroundColor: Theme.colors.backgroundFloating
        contentComponent: Component {
            ConnectionDetailsContent {
                controller: hostController
                isSheet: true
                compact: true
                onCloseRequested: sheet.dismiss()
            }
        }
        onClosed: hostController.detailsClosed()
    }
}
