import QtQuick
import Korvel

// The menus of the kit shown open inline: a context menu with every entry kind and state, a
// drop-up device picker, a narrow menu that elides, and the popup menu button triggers.
Item {
    id: page

    property bool compact: false

    implicitHeight: flow.implicitHeight + 48

    readonly property var messageEntries: [
        {kind: "header", label: "Message", icon: AppIcons.fromCodePoint(0xE17A)},
        {value: "reply", label: "Reply", icon: AppIcons.fromCodePoint(0xE024)},
        {value: "thread", label: "Open thread", subtitle: "12 replies", icon: AppIcons.fromCodePoint(0xE16C),
         iconColor: Theme.colors.info},
        {value: "pin", label: "Pinned", icon: AppIcons.fromCodePoint(0xE3E2), selected: true},
        {value: "react", label: "Add reaction", icon: AppIcons.fromCodePoint(0xE436), trailing: shortcutBadge},
        {value: "edit", label: "Edit (time is up)", icon: AppIcons.fromCodePoint(0xE3B4), enabled: false},
        {kind: "divider"},
        {value: "markup", label: "<b>bold</b> <img src=\"x.png\">", subtitle: "Caller text shows literally",
         icon: AppIcons.fromCodePoint(0xE2CE)},
        {value: "report", label: "Report", icon: AppIcons.fromCodePoint(0xE244), labelColor: Theme.colors.warning},
        {value: "delete", label: "Delete message", icon: AppIcons.fromCodePoint(0xE4A6), destructive: true},
    ]
    readonly property var deviceEntries: [
        {kind: "header", label: "Microphone"},
        {value: "default", label: "System default", subtitle: "Built-in microphone", selected: true,
         icon: AppIcons.fromCodePoint(0xE326)},
        {value: "usb", label: "USB headset", subtitle: "Plantain USB Audio", icon: AppIcons.fromCodePoint(0xE584)},
        {value: "cam", label: "Camera microphone", icon: AppIcons.fromCodePoint(0xE4DA)},
        {kind: "divider"},
        {kind: "custom", component: volumeRow},
    ]
    readonly property var narrowEntries: [
        {value: 1, label: "A very long label that does not fit the narrow menu", subtitle: "And a subtitle that is long too"},
        {value: 2, label: "Newest first", selected: true},
        {value: 3, label: "Oldest first"},
    ]

    Component {
        id: shortcutBadge
        Rectangle {
            implicitWidth: badgeText.implicitWidth + 12
            implicitHeight: 20
            radius: 6
            color: Theme.colors.chipBg
            Text {
                id: badgeText
                anchors.centerIn: parent
                text: "Ctrl+E"
                textFormat: Text.PlainText
                font.family: Theme.font.family
                font.pixelSize: 11
                color: Theme.colors.textSecondary
            }
        }
    }
    Component {
        id: volumeRow
        Item {
            implicitWidth: 220
            implicitHeight: 40
            Text {
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                text: "Input volume"
                textFormat: Text.PlainText
                font.family: Theme.font.family
                font.pixelSize: 12
                color: Theme.colors.textSecondary
            }
            Rectangle {
                x: 110
                width: parent.width - 126
                height: 4
                radius: 2
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.colors.neutralFill
                Rectangle { width: parent.width * 0.7; height: 4; radius: 2; color: Theme.colors.primary }
            }
        }
    }

    component Caption: Text {
        textFormat: Text.PlainText
        font.family: Theme.font.family
        font.pixelSize: 12
        font.weight: Font.DemiBold
        color: Theme.colors.textSecondary
    }

    component OpenMenu: Column {
        id: block
        property string title
        property var entries
        property real minWidth: 212
        property real maxWidth: 10000
        property bool focusFirst: false
        spacing: 10
        Caption { text: block.title }
        AppMenuSurface {
            width: Math.min(block.maxWidth, Math.max(block.minWidth, list.naturalWidth))
            height: list.naturalHeight
            AppMenuList {
                id: list
                anchors.fill: parent
                entries: block.entries
                compact: page.compact
                Component.onCompleted: if (block.focusFirst) Qt.callLater(() => list.moveFocus(1))
            }
        }
    }

    Flow {
        id: flow
        x: 24
        y: 24
        width: page.width - 48
        spacing: 32

        OpenMenu {
            title: page.compact ? "Context menu (mobile: no hover or focus highlight)"
                                : "Context menu (first item focused)"
            entries: page.messageEntries
            focusFirst: true
        }
        OpenMenu {
            title: "Drop-up device picker (256 to 310 wide)"
            entries: page.deviceEntries
            minWidth: 256
            maxWidth: 310
        }
        OpenMenu {
            title: "Narrow sort menu: long texts elide"
            entries: page.narrowEntries
            minWidth: 180
            maxWidth: 200
        }
        Column {
            spacing: 10
            Caption { text: "Popup menu buttons" }
            Row {
                spacing: 16
                AppPopupMenuButton {
                    tooltip: "More actions"
                    entries: page.messageEntries
                }
                AppPopupMenuButton {
                    icon: AppIcons.fromCodePoint(0xE3B4)
                    tooltip: "Edit"
                    entries: page.narrowEntries
                }
                AppPopupMenuButton {
                    offset: Qt.point(0, 36)
                    entries: page.narrowEntries
                    Rectangle {
                        width: sortLabel.implicitWidth + 24
                        height: 32
                        radius: 10
                        color: Theme.colors.controlBg
                        Text {
                            id: sortLabel
                            anchors.centerIn: parent
                            text: "Sort: Newest first"
                            textFormat: Text.PlainText
                            font.family: Theme.font.family
                            font.pixelSize: 13
                            color: Theme.colors.textPrimary
                        }
                    }
                }
            }
        }
    }
}
