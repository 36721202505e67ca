import QtQuick
import Korvel

// The connection details, in the anchored panel or in the bottom sheet: the state with its
// explanation, then "Retry" and "Log out" while not connected, or a single close button.
Item {
    id: details

    property ConnectivityHostController controller: null
    property bool isSheet: false
    property bool compact: false
    signal closeRequested()

    readonly property bool connected: controller ? controller.currentState === 3 : true
    readonly property real buttonHeight: compact ? 44 : 40

    objectName: "connectionDetails"
    implicitWidth: 360
    implicitHeight: column.implicitHeight + (isSheet ? 8 + 16 : 32)

    Component {
        id: busyRow
        Row {
            spacing: 8
            AppLoader {
                anchors.verticalCenter: parent.verticalCenter
                mode: AppLoader.Button
                size: 16
            }
            Text {
                objectName: "connectionRetryBusyText"
                anchors.verticalCenter: parent.verticalCenter
                text: L10n.t.connecting
                textFormat: Text.PlainText
                color: Theme.colors.foregroundOn(Theme.colors.primary)
                font.family: Theme.font.family
                font.pixelSize: 13
                font.weight: Font.Bold
            }
        }
    }

    function focusMainButton() {
        if (!details.isSheet && !details.compact)
            (details.connected ? closeButton : retryButton).forceActiveFocus()
    }

    Column {
        id: column
        x: 16
        y: details.isSheet ? 8 : 16
        width: details.width - 32
        spacing: 0

        Row {
            width: parent.width
            spacing: 12
            Rectangle {
                width: 36
                height: 36
                radius: 18
                color: details.controller ? details.controller.stateCircleColor : "transparent"
                AppIcon {
                    anchors.centerIn: parent
                    icon: details.controller ? AppIcons.fromCodePoint(details.controller.stateIcon) : undefined
                    size: 18
                    color: details.controller ? details.controller.stateCircleIconColor : Theme.colors.textPrimary
                }
            }
            Column {
                width: parent.width - 36 - 12 - (closeIcon.visible ? closeIcon.width + 12 : 0)
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                Text {
                    text: L10n.t.connectionStatusTitle
                    textFormat: Text.PlainText
                    color: Theme.colors.textPrimary
                    font.family: Theme.font.family
                    font.pixelSize: 15
                    font.weight: Font.Bold
                }
                Text {
                    objectName: "connectionStateLabel"
                    text: details.controller ? details.controller.stateLabel : ""
                    textFormat: Text.PlainText
                    color: details.controller ? details.controller.stateTextColor : Theme.colors.textSecondary
                    font.family: Theme.font.family
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                }
            }
            AppIconButton {
                id: closeIcon
                objectName: "connectionDetailsCloseIcon"
                visible: !details.isSheet
                anchors.verticalCenter: parent.verticalCenter
                icon: AppIcons.fromCodePoint(0xE4F6)
                iconSize: 16
                tooltip: L10n.t.close
                size: details.compact ? 44 : 32
                color: Theme.colors.textMuted
                onPressed: details.closeRequested()
            }
        }
        Item { width: 1; height: 16 }
        Rectangle {
            width: parent.width
            height: detailsText.implicitHeight + 24
            radius: 12
            color: Theme.colors.surfaceSunken
            Text {
                id: detailsText
                objectName: "connectionStateDetails"
                x: 12
                y: 12
                width: parent.width - 24
                text: details.controller ? details.controller.stateDetails : ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.45
                color: Theme.colors.textSecondary
                font: KitFont.of(12.5, 400)
            }
        }
        Item { width: 1; height: details.connected ? 0 : 8 }
        Text {
            visible: !details.connected
            width: parent.width
            text: L10n.t.connectionOfflineActionsDetails
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: 1.4
            color: Theme.colors.textMuted
            font: KitFont.of(11.5, 400)
        }
        Item { width: 1; height: 16 }
        AppModalButton {
            id: closeButton
            objectName: "connectionCloseButton"
            visible: details.connected
            width: parent.width
            height: visible ? details.buttonHeight : 0
            minHeight: details.buttonHeight
            filled: true
            fillColor: Theme.colors.controlBg
            labelColor: Theme.colors.textPrimary
            labelSize: 13
            text: L10n.t.close
            onClicked: details.closeRequested()
        }
        AppModalButton {
            id: retryButton
            objectName: "connectionRetryButton"
            visible: !details.connected
            width: parent.width
            height: visible ? details.buttonHeight : 0
            readonly property bool busy: details.controller !== null && details.controller.retrying
            minHeight: details.buttonHeight
            filled: true
            labelSize: 13
            labelWeight: 700
            leadingIcon: busy ? undefined : AppIcons.fromCodePoint(0xE094)
            busyContent: busy ? busyRow : null
            enabled: !busy
            text: busy ? L10n.t.connecting : L10n.t.retryConnection
            onClicked: if (details.controller) details.controller.retry()
        }
        Item { width: 1; height: logOutButton.visible ? 4 : 0 }
        AppModalButton {
            id: logOutButton
            objectName: "connectionLogOutButton"
            visible: !details.connected && details.controller !== null && details.controller.signedIn
            width: parent.width
            height: visible ? details.buttonHeight : 0
            minHeight: details.buttonHeight
            labelSize: 12
            labelWeight: 500
            labelColor: Theme.colors.textMuted
            text: L10n.t.logOut
            onClicked: {
                const controller = details.controller
                details.closeRequested()
                if (controller)
                    controller.logOut()
            }
        }
    }
}
