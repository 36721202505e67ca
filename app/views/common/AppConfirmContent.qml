import QtQuick
import Korvel

// The yes/no question of AppDialog.confirm, in its dialog form (buttons at the end, the
// confirm button focused unless the question is destructive) or its sheet form (full-width
// buttons, confirm above cancel, nothing focused). The accent is the error colour for a
// destructive question, else the primary colour. Closes its modal with true or false.
Item {
    id: root

    property bool isSheet: false
    property string title: ""
    property string message: ""
    property string confirmLabel: ""
    property var cancelLabel: undefined
    property var icon: undefined
    property bool isDestructive: false

    readonly property var colors: Theme.colors
    readonly property color accent: isDestructive ? colors.error : colors.primary
    readonly property bool hasIcon: icon !== undefined && icon !== null
    readonly property string cancelText: cancelLabel !== undefined && cancelLabel !== null ? String(cancelLabel) : L10n.t.cancel
    readonly property real sidePadding: isSheet ? 20 : 24
    readonly property Item confirmButton: confirm
    readonly property Item cancelButton: cancel

    function answer(yes) {
        if (yes && isDestructive)
            AppHaptics.destructive()
        ModalRoute.close(root, yes)
    }

    implicitWidth: Math.max(titleRow.naturalWidth, message.implicitWidth, buttonRow.naturalWidth) + 2 * sidePadding
    implicitHeight: column.implicitHeight

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: contentHeight > height

        Column {
            id: column
            readonly property real innerWidth: width - 2 * root.sidePadding
            width: root.width
            topPadding: root.isSheet ? 8 : 24
            bottomPadding: 20
            leftPadding: root.sidePadding
            rightPadding: root.sidePadding
            spacing: 0

            Item {
                id: titleRow
                readonly property real tileSize: root.isSheet ? 36 : 32
                readonly property real naturalWidth: (root.hasIcon ? tileSize + 12 : 0) + titleText.implicitWidth
                width: column.innerWidth
                height: Math.max(root.hasIcon ? tileSize : 0, titleText.height)

                Rectangle {
                    id: tile
                    visible: root.hasIcon
                    width: titleRow.tileSize
                    height: titleRow.tileSize
                    radius: 12
                    anchors.verticalCenter: parent.verticalCenter
                    color: root.colors.tintedSurface(root.accent, root.colors.surface)
                    AppIcon {
                        anchors.centerIn: parent
                        icon: root.icon
                        size: root.isSheet ? 20 : 18
                        iconStyle: AppIcons.Duotone
                        duotoneSecondaryOpacity: 0.28
                        color: root.colors.onTintedSurface(root.accent, root.colors.surface)
                    }
                }
                Text {
                    id: titleText
                    objectName: "confirmTitle"
                    x: root.hasIcon ? titleRow.tileSize + 12 : 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - x
                    text: root.title
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: root.colors.textPrimary
                    font: KitFont.of(root.isSheet ? 18 : 17, root.isSheet ? 700 : 600)
                }
            }

            Item { width: 1; height: root.message !== "" ? (root.isSheet ? 10 : 12) : 0 }

            Text {
                id: message
                objectName: "confirmMessage"
                visible: root.message !== ""
                width: column.innerWidth
                text: root.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: root.colors.textSecondary
                font: KitFont.of(root.isSheet ? 14 : 13.5, 400)
                lineHeightMode: Text.FixedHeight
                lineHeight: Math.round((root.isSheet ? 14 : 13.5) * 1.45)
            }

            Item { width: 1; height: root.isSheet ? 20 : 24 }

            // Dialog form: [cancel] [confirm] at the end. Sheet form: confirm above cancel.
            Item {
                id: buttonRow
                readonly property real naturalWidth: root.isSheet ? 0 : cancel.implicitWidth + 8 + confirm.implicitWidth
                width: column.innerWidth
                height: root.isSheet ? confirm.height + 8 + cancel.height : Math.max(confirm.height, cancel.height)

                AppModalButton {
                    id: confirm
                    objectName: "confirmButton"
                    text: root.confirmLabel
                    filled: true
                    fillColor: root.accent
                    minHeight: root.isSheet ? 44 : 40
                    width: root.isSheet ? parent.width : implicitWidth
                    height: implicitHeight
                    x: root.isSheet ? 0 : parent.width - width
                    focus: !root.isSheet && !root.isDestructive
                    onClicked: root.answer(true)
                }
                AppModalButton {
                    id: cancel
                    objectName: "cancelButton"
                    text: root.cancelText
                    labelWeight: 500
                    minHeight: root.isSheet ? 42 : 40
                    width: root.isSheet ? parent.width : implicitWidth
                    height: implicitHeight
                    x: root.isSheet ? 0 : confirm.x - 8 - width
                    y: root.isSheet ? confirm.height + 8 : 0
                    onClicked: root.answer(false)
                }
                // Tab order follows the reading order of each form.
                Component.onCompleted: {
                    if (root.isSheet)
                        ModalRoute.orderFocus(confirm, cancel)
                    else
                        ModalRoute.orderFocus(cancel, confirm)
                }
            }
        }
    }
}
