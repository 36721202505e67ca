import QtQuick
import QtQuick.Controls.Basic
import Korvel

// The dock under the sidebar column: the user's avatar (opens the status and appearance
// picker), the emerald wallet, the platform shop and the user's settings.
Rectangle {
    id: panel

    // The signed-in user's record.
    property var user: null
    property var authProvider: null
    readonly property bool isMobile: ResponsiveContext.isMobile
    readonly property int buttonSize: UserPanelRules.buttonSize(isMobile)
    readonly property int gap: UserPanelRules.gap(isMobile)
    readonly property real slotWidth: (width - 16 - buttonSize - gap * 3) / 3

    signal settingsRequested()
    signal statusChosen(string status)
    signal profileRequested()
    signal styleRequested()

    objectName: "userPanel"
    implicitHeight: buttonSize + 12
    color: Theme.colors.dockBg

    // A square dock slot: hover fill on the desktop, tooltip, press scale 0.92.
    component DockSlotButton: AppInteractiveScale {
        id: slot
        property string label: ""
        property int glyph: 0
        property bool filledWhenActive: false
        property bool alwaysFilled: false
        property color activeColor: Theme.colors.textPrimary
        property color idleColor: Theme.colors.iconMuted
        readonly property bool isMobile: ResponsiveContext.isMobile
        readonly property bool active: !isMobile && (hovered || activeFocus)
        height: UserPanelRules.buttonSize(isMobile)
        scaleDown: 0.92
        hasTap: true
        hoverTracking: true
        activeFocusOnTab: !isMobile
        Accessible.role: Accessible.Button
        Accessible.name: label
        Keys.onReturnPressed: slot.activate()
        Keys.onSpacePressed: slot.activate()
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: slot.active ? Theme.colors.controlHoverBg : Theme.colors.dockSlotBg
            Behavior on color { ColorAnimation { duration: Theme.motion.reduced || slot.isMobile ? 0 : 150 } }
        }
        AppIcon {
            anchors.centerIn: parent
            icon: AppIcons.fromCodePoint(slot.glyph)
            size: UserPanelRules.iconSize(slot.isMobile)
            filled: slot.alwaysFilled || (slot.filledWhenActive && slot.active)
            color: slot.active ? slot.activeColor : slot.idleColor
        }
        PlainTextToolTip {
            visible: slot.hovered && !slot.isMobile
            delay: 300
            text: slot.label
            announced: false
        }
    }

    function showStatusPicker() {
        if (panel.isMobile) {
            AppBottomSheet.show(panel, pickerSheet, {}, function (result, dismissed) {
                if (!dismissed && result !== undefined && result !== null)
                    panel.runPickerChoice(result)
            })
            return
        }
        pickerPopup.open()
    }
    // A choice of the sheet form, once it closed: {kind, status}.
    function runPickerChoice(choice) {
        if (choice.kind === "status")
            panel.statusChosen(choice.status)
        else if (choice.kind === "settings")
            panel.settingsRequested()
        else if (choice.kind === "profile")
            panel.profileRequested()
        else if (choice.kind === "style")
            panel.styleRequested()
    }

    Row {
        x: 8
        y: 6
        spacing: panel.gap

        AppInteractiveScale {
            id: avatarButton
            objectName: "dockAvatarButton"
            readonly property string label: panel.user ? UserPanelRules.avatarLabel(panel.user.effectiveName, panel.user.username) : ""
            readonly property bool active: !panel.isMobile && (hovered || activeFocus)
            width: panel.buttonSize
            height: panel.buttonSize
            scaleDown: 0.9
            hasTap: true
            hoverTracking: true
            activeFocusOnTab: !panel.isMobile
            Accessible.role: Accessible.Button
            Accessible.name: label
            Keys.onReturnPressed: avatarButton.activate()
            Keys.onSpacePressed: avatarButton.activate()
            onTapped: panel.showStatusPicker()
            UserAvatar {
                objectName: "dockAvatar"
                anchors.centerIn: parent
                user: panel.user
                size: panel.buttonSize
                showStatus: true
                // The service's effective status, never the user record's.
                status: AutoPresenceState.effectiveDisplayStatus
                statusRingColor: Theme.colors.dockBg
                scale: avatarButton.active ? 1.05 : 1
                Behavior on scale { NumberAnimation { duration: Theme.motion.reduced ? 0 : 150 } }
            }
            PlainTextToolTip {
                visible: avatarButton.hovered && !panel.isMobile
                delay: 300
                text: avatarButton.label
                announced: false
            }
        }
        DockSlotButton {
            objectName: "dockWalletSlot"
            width: panel.slotWidth
            label: panel.user && L10n.t ? UserPanelRules.walletLabel(panel.user.emeralds) : ""
            glyph: 0xE1AE
            alwaysFilled: true
            activeColor: Theme.colors.successText
            idleColor: Theme.colors.successText
            onTapped: NavigationScreensStandIn.showEmeraldWallet()
        }
        DockSlotButton {
            objectName: "dockShopSlot"
            width: panel.slotWidth
            label: L10n.t.dockKorvelShop
            glyph: 0xE4B0
            filledWhenActive: true
            activeColor: Theme.colors.warmText
            onTapped: NavigationScreensStandIn.showKorvelShop()
        }
        DockSlotButton {
            objectName: "dockSettingsSlot"
            width: panel.slotWidth
            label: L10n.t.userSettings
            glyph: 57970
            onTapped: panel.settingsRequested()
        }
    }

    Popup {
        id: pickerPopup
        objectName: "statusPickerPopup"
        modal: true
        dim: true
        focus: true
        padding: 0
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
        // Placed in window coordinates, then expressed relative to the panel it belongs to.
        readonly property point origin: visible || opened ? panel.mapToItem(null, 0, 0) : Qt.point(0, 0)
        readonly property real windowHeight: panel.Window.window ? panel.Window.window.height : 800
        readonly property var place: StatusPickerPlacement.placement(panel.Window.window ? panel.Window.window.width : 1280, windowHeight,
                                                                     Qt.rect(origin.x, origin.y, panel.width, panel.height))
        x: place.left - origin.x
        y: (place.opensDown ? place.top : windowHeight - place.bottom - height) - origin.y
        width: place.width
        height: Math.min(popupContent.implicitHeight, place.maxHeight)
        background: Rectangle {
            radius: 16
            color: Theme.colors.backgroundFloating
            border.width: 1
            border.color: Theme.colors.border
        }
        enter: Transition {
            NumberAnimation { property: "opacity"; from: 0; to: 1; duration: Theme.motion.reduced ? 0 : 250 }
            NumberAnimation { property: "scale"; from: Theme.motion.reduced ? 1 : 0.92; to: 1; duration: Theme.motion.reduced ? 0 : 250; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] }
        }
        contentItem: Flickable {
            contentHeight: popupContent.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            StatusPickerModal {
                id: popupContent
                width: pickerPopup.width
                user: panel.user
                authProvider: panel.authProvider
                focus: true
                onCloseRequested: pickerPopup.close()
                onStatusChosen: status => panel.statusChosen(status)
                onSettingsTapped: panel.settingsRequested()
                onProfileTapped: panel.profileRequested()
                onStyleTapped: panel.styleRequested()
            }
        }
    }

    Component {
        id: pickerSheet
        StatusPickerModal {
            id: sheetContent
            width: parent ? parent.width : 360
            sheet: true
            user: panel.user
            authProvider: panel.authProvider
            onStatusChosen: status => ModalRoute.close(sheetContent, {kind: "status", status: status})
            onSettingsTapped: ModalRoute.close(sheetContent, {kind: "settings"})
            onProfileTapped: ModalRoute.close(sheetContent, {kind: "profile"})
            onStyleTapped: ModalRoute.close(sheetContent, {kind: "style"})
        }
    }
}
