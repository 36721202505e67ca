import QtQuick
import Korvel

// The window chrome around every screen: a 30-high title bar (mark and name to drag the window,
// the update indicator, minimise, maximise and close) over the content. The bar folds away in
// full screen and while `titleBarHidden` (a full-window media view). The buttons' tooltips are
// drawn here, above everything, kept inside the window. It also shows the update dialog when
// the updater asks for it.
Item {
    id: root

    default property alias content: contentHolder.data
    property bool titleBarHidden: false
    readonly property alias chrome: chrome
    // The updater's state (an UpdateStatus, or an object with its properties, operations and
    // dialogRequested signal).
    property var updateStatus: defaultUpdateStatus
    readonly property bool barShown: !titleBarHidden && !chrome.fullScreen

    objectName: "desktopWindowScaffold"

    WindowChrome {
        id: chrome
        window: root.Window.window
    }

    UpdateStatus {
        id: defaultUpdateStatus
        showsDialog: root.updateStatus === defaultUpdateStatus
    }
    Connections {
        target: root.updateStatus
        function onDialogRequested() { root.openUpdateDialog() }
    }

    // A bottom sheet on mobile-class windows at least 520 high, else a card at most 440 wide.
    // It cannot be dismissed while the update is mandatory or runs.
    function openUpdateDialog() {
        const window = root.Window.window
        const w = window ? window.width : root.width
        const h = window ? window.height : root.height
        const status = root.updateStatus
        const mandatory = status.isMandatory
        const options = { properties: { status: status, isMandatory: mandatory, targetVersion: status.targetVersion,
                                        releaseNotes: status.releaseNotes, fileSizeText: status.fileSizeText } }
        const closed = function() { status.dialogClosed() }
        let id = 0
        if (ScreenSize.shouldUseBottomSheet(w, h)) {
            options.enableDrag = !mandatory
            options.isDismissible = !mandatory
            id = AppBottomSheet.show(root, updateDialogContent, options, closed)
        } else {
            options.maxWidth = 440
            options.barrierDismissible = !mandatory
            id = AppDialog.showCustom(root, updateDialogContent, options, closed)
        }
        const route = id > 0 ? AppOverlays.overlay(root, id) : null
        if (route)
            route.closeGuard = function() { return !mandatory && !status.isUpdating }
        else
            status.dialogClosed()
    }

    function openSystemMenu(scenePoint) {
        AppContextMenu.show(brand, chrome.systemMenuEntries(), { globalPosition: scenePoint, minWidth: 180 },
                            function(value) { if (value !== undefined) chrome.runSystemMenuAction(value) })
    }

    Component {
        id: updateDialogContent
        UpdateDialogContent {}
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.colors.background
    }

    Item {
        id: titleBar
        objectName: "titleBar"
        anchors.left: parent.left
        anchors.right: parent.right
        height: root.barShown ? 30 : 0
        clip: true
        Behavior on height { NumberAnimation { duration: Theme.motion.duration(150) } }

        Item {
            id: brand
            objectName: "titleBarBrand"
            anchors.left: parent.left
            anchors.right: controls.left
            height: 30

            Row {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                spacing: 7
                TintedMark {
                    width: 15
                    height: 15
                    source: "qrc:/korvel/logo.svg"
                    color: Theme.colors.primary
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    objectName: "titleBarName"
                    width: Math.min(implicitWidth, brand.width - 42)
                    text: "Korvel"
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: KitFonts.interface(12.5, Font.DemiBold)
                    color: Theme.colors.textSecondary
                    anchors.verticalCenter: parent.verticalCenter
                }
            }

            // Drag moves the window, a double click maximises or restores it.
            DragHandler {
                target: null
                grabPermissions: PointerHandler.CanTakeOverFromAnything
                onActiveChanged: if (active) chrome.startDrag()
            }
            TapHandler {
                onDoubleTapped: chrome.toggleMaximize()
            }
            // A right click opens the window menu at the pointer.
            TapHandler {
                objectName: "titleBarMenuTap"
                acceptedButtons: Qt.RightButton
                onTapped: function(eventPoint) { root.openSystemMenu(eventPoint.scenePosition) }
            }
        }

        Row {
            id: controls
            objectName: "windowControls"
            anchors.right: parent.right
            height: 30

            DesktopUpdateIndicator {
                status: root.updateStatus
                chrome: chrome
            }
            TitleBarButton {
                objectName: "minimizeButton"
                icon: AppIcons.fromCodePoint(0xE32A)
                iconSize: 14
                width: 42
                label: L10n.t.minimize
                chrome: chrome
                onActivated: chrome.minimize()
            }
            TitleBarButton {
                objectName: "maximizeButton"
                icon: AppIcons.fromCodePoint(chrome.maximized ? 0xE1CA : 0xE45E)
                iconSize: chrome.maximized ? 12 : 13
                width: 42
                label: L10n.t.maximize
                chrome: chrome
                onActivated: chrome.toggleMaximize()
            }
            TitleBarButton {
                objectName: "closeButton"
                icon: AppIcons.close
                iconSize: 15
                width: 46
                isClose: true
                label: L10n.t.close
                chrome: chrome
                onActivated: chrome.close()
            }
        }
    }

    Item {
        id: contentHolder
        objectName: "scaffoldContent"
        anchors.top: titleBar.bottom
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
    }

    // The tooltip layer: above everything, never takes the pointer.
    Item {
        id: tooltipLayer
        anchors.fill: parent
        z: 1000

        Rectangle {
            id: tooltip
            objectName: "titleBarTooltip"
            readonly property point anchor: tooltipLayer.mapFromItem(null, chrome.tooltipAnchorX, chrome.tooltipAnchorBottom)
            readonly property point place: chrome.tooltipPosition(anchor.x, anchor.y, width, height,
                                                                       tooltipLayer.width, tooltipLayer.height)
            visible: chrome.tooltipText !== ""
            opacity: visible ? 1 : 0
            Behavior on opacity { NumberAnimation { duration: Theme.motion.duration(80) } }
            x: place.x
            y: place.y
            width: Math.min(tooltipText.implicitWidth + 16, tooltipLayer.width)
            height: tooltipText.implicitHeight + 8
            radius: 6
            color: Theme.colors.tooltipBg

            Text {
                id: tooltipText
                objectName: "titleBarTooltipText"
                anchors.centerIn: parent
                width: Math.min(implicitWidth, tooltipLayer.width - 16)
                text: chrome.tooltipText
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: KitFonts.interface(12, Font.Medium)
                color: Theme.colors.tooltipText
            }
        }
    }
}
