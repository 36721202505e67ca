import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Korvel

// The card of a toast: a stripe and icon tile in the kind's colour, the message (up to three
// lines), an optional action and a close button.
Item {
    id: root

    property string message: ""
    property int kind: AppToast.Info
    property string actionLabel: ""
    property bool hasAction: false
    // Mobile-class window: larger touch targets, the card spans the width it is given.
    property bool compact: false
    property real maxWidth: 440
    property bool fillsWidth: false
    signal closeClicked()
    signal actionClicked()

    readonly property var style: AppToast.style(Theme.colors, kind)

    implicitWidth: fillsWidth ? maxWidth : Math.min(maxWidth, row.implicitWidth + row.anchors.leftMargin + row.anchors.rightMargin)
    implicitHeight: Math.max(48, row.implicitHeight + 16)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    AppMenuShadow {
        anchors.fill: parent
        radius: 12
        shadows: Theme.colors.shadowLevel(2)
    }

    Rectangle {
        id: card
        objectName: "toastCard"
        anchors.fill: parent
        radius: 12
        antialiasing: true
        color: root.style.card

        RowLayout {
            id: row
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 6
            spacing: 10

            Rectangle {
                objectName: "toastStripe"
                Layout.preferredWidth: 3.5
                Layout.preferredHeight: 24
                Layout.alignment: Qt.AlignVCenter
                radius: 1.75
                antialiasing: true
                color: root.style.stripe
            }
            Rectangle {
                Layout.preferredWidth: 28
                Layout.preferredHeight: 28
                Layout.alignment: Qt.AlignVCenter
                radius: 8
                antialiasing: true
                color: root.style.tile
                AppIcon {
                    anchors.centerIn: parent
                    icon: AppIcons.fromCodePoint(root.style.iconCodePoint)
                    iconStyle: AppIcons.Duotone
                    size: 16
                    color: root.style.icon
                    duotoneSecondaryColor: root.style.icon
                    duotoneSecondaryOpacity: 0.28
                }
            }
            Text {
                id: messageText
                objectName: "toastMessage"
                Layout.fillWidth: true
                // Whole pixels: the layout rounds, and a fraction short wraps a line that fits.
                Layout.preferredWidth: Math.ceil(implicitWidth) + 1
                Layout.alignment: Qt.AlignVCenter
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                text: root.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 3
                elide: Text.ElideRight
                font: AppToast.font(13.5, Font.Medium)
                color: root.style.message
            }
            AppInteractiveScale {
                id: action
                objectName: "toastAction"
                visible: root.hasAction
                Layout.alignment: Qt.AlignVCenter
                Layout.preferredWidth: Math.max(root.compact ? 44 : 0, Math.min(root.compact ? 120 : 160, actionText.implicitWidth + 16))
                Layout.preferredHeight: root.compact ? 44 : 32
                scaleDown: 0.94
                hasTap: true
                onTapped: root.actionClicked()
                Accessible.role: Accessible.Button
                Accessible.name: root.actionLabel

                Text {
                    id: actionText
                    objectName: "toastActionLabel"
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 8
                    text: root.actionLabel
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font: AppToast.font(13.5, Font.DemiBold)
                    color: root.style.actionLabel
                }
            }
            AppInteractiveScale {
                id: closeButton
                objectName: "toastClose"
                readonly property real side: root.compact ? 44 : 26
                Layout.preferredWidth: side
                Layout.preferredHeight: side
                Layout.alignment: Qt.AlignVCenter
                scaleDown: 0.88
                hasTap: true
                onTapped: root.closeClicked()
                Accessible.role: Accessible.Button
                Accessible.name: L10n.t.close

                Rectangle {
                    anchors.fill: parent
                    radius: width / 2
                    color: closeHover.hovered ? root.style.closeHover : "transparent"
                }
                AppIcon {
                    anchors.centerIn: parent
                    icon: AppIcons.close
                    size: 16
                    color: root.style.closeIcon
                }
                HoverHandler { id: closeHover; enabled: !root.compact }
                ToolTip.visible: closeHover.hovered
                ToolTip.text: L10n.t.close
                ToolTip.delay: 420
            }
        }
    }
}
