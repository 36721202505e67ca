import QtQuick
import Korvel

// Switches, switch tiles and selection pills in each of their states.
Item {
    id: page

    property bool compact: false

    implicitHeight: content.implicitHeight + 48

    // Its own backdrop, so that the whole page shows however tall the host's picture is.
    Rectangle {
        anchors.fill: parent
        color: Theme.colors.background
    }

    readonly property var bell: AppIcons.fromCodePoints(0xE0CE, 0xE0CE, 0xE0CF, 0xE0CE)

    component Caption: Text {
        textFormat: Text.PlainText
        font: KitFont.of(11, 600)
        color: Theme.colors.textMuted
    }

    component Heading: Text {
        textFormat: Text.PlainText
        font: KitFont.of(13, 600)
        color: Theme.colors.textSecondary
    }

    component Labelled: Column {
        property alias caption: captionText.text
        default property alias body: holder.data
        spacing: 6
        Item {
            id: holder
            width: childrenRect.width
            height: childrenRect.height
        }
        Caption { id: captionText }
    }

    // A sidebar row with a pill at its left edge, in the row's own states.
    component PillRow: Rectangle {
        id: row
        property alias pill: pillItem
        property string label
        property int mode: AppSelectionPillMode.Tile
        property bool selected: false
        property bool hovered: false
        property bool unread: false
        property bool pressed: false
        property var pillColor: undefined
        property var selectedHeight: undefined
        width: page.compact ? 160 : 190
        height: mode === AppSelectionPillMode.Rail ? 56 : mode === AppSelectionPillMode.Tall ? 48 : 34
        radius: 8
        color: selected ? Theme.colors.activeRowBg : hovered ? Theme.colors.rowHoverBg : Theme.colors.sidebarBg
        AppSelectionPill {
            id: pillItem
            anchors.verticalCenter: parent.verticalCenter
            mode: row.mode
            isSelected: row.selected
            isHovered: row.hovered
            hasUnread: row.unread
            isPressed: row.pressed
            color: row.pillColor
            selectedHeight: row.selectedHeight
        }
        Text {
            x: 14
            anchors.verticalCenter: parent.verticalCenter
            text: row.label
            textFormat: Text.PlainText
            font: KitFont.of(13, row.selected || row.unread ? 700 : 500)
            color: row.selected || row.unread ? Theme.colors.textPrimary : Theme.colors.textSecondary
        }
    }

    Column {
        id: content
        x: 24
        y: 24
        width: page.width - 48
        spacing: 24

        Heading { text: "SWITCH" }

        Flow {
            width: parent.width
            spacing: 24

            Labelled { caption: "off"; AppSwitch { value: false } }
            Labelled { caption: "on"; AppSwitch { value: true } }
            Labelled { caption: "on, accent colour"; AppSwitch { value: true; activeColor: Theme.colors.accent } }
            Labelled { caption: "disabled off"; AppSwitch { value: false; enabled: false } }
            Labelled { caption: "disabled on"; AppSwitch { value: true; enabled: false } }
            Labelled {
                caption: page.compact ? "focus (none on mobile)" : "keyboard focus"
                AppSwitch {
                    value: true
                    Component.onCompleted: forceActiveFocus()
                }
            }
        }

        Heading { text: "SWITCH TILE" }

        Column {
            width: Math.min(parent.width, 520)
            spacing: 10

            AppSwitchTile {
                width: parent.width
                horizontalPadding: 16
                verticalPadding: 12
                title: "Desktop notifications"
                subtitle: "Show a notice when a message arrives while the window is hidden"
                value: true
                leading: AppIconCard { size: 36; iconSize: 18; icon: page.bell; borderRadius: 10 }
            }
            AppSwitchTile {
                width: parent.width
                horizontalPadding: 14
                verticalPadding: 10
                title: "Play sounds"
                value: false
            }
            AppSwitchTile {
                width: parent.width
                horizontalPadding: 14
                verticalPadding: 10
                title: "Compact mode (disabled)"
                subtitle: "Turned on by your academy"
                value: true
                enabled: false
            }
            AppSwitchTile {
                width: parent.width
                horizontalPadding: 12
                verticalPadding: 8
                title: "Accent colour on a nested card"
                backgroundColor: Theme.colors.cardNested
                activeColor: Theme.colors.accent
                borderRadius: 10
                value: true
            }
            AppSwitchTile {
                width: parent.width
                horizontalPadding: 14
                verticalPadding: 10
                title: "<b>markup</b> stays <img src=x> text"
                subtitle: "<i>also</i> in the subtitle"
                value: false
            }
        }

        Heading { text: "SELECTION PILL" }

        Flow {
            width: parent.width
            spacing: 16

            Labelled { caption: "tile: idle"; PillRow { label: "general" } }
            Labelled { caption: "tile: hovered"; PillRow { label: "homework"; hovered: true } }
            Labelled { caption: "tile: unread"; PillRow { label: "announcements"; unread: true } }
            Labelled { caption: "tile: selected"; PillRow { label: "lessons"; selected: true } }
            Labelled { caption: "tile: selected, pressed"; PillRow { label: "lessons"; selected: true; pressed: true } }
            Labelled { caption: "tile: selectedHeight 20"; PillRow { label: "settings"; selected: true; selectedHeight: 20 } }
            Labelled { caption: "tile: caller colour, hovered"; PillRow { label: "profile"; hovered: true; pillColor: Theme.colors.accent } }
            Labelled { caption: "tile: caller colour, selected"; PillRow { label: "profile"; selected: true; pillColor: Theme.colors.accent } }
            Labelled { caption: "tall: hovered"; PillRow { label: "Aziza K."; mode: AppSelectionPillMode.Tall; hovered: true } }
            Labelled { caption: "tall: unread"; PillRow { label: "Botir R."; mode: AppSelectionPillMode.Tall; unread: true } }
            Labelled { caption: "tall: selected"; PillRow { label: "Dilnoza S."; mode: AppSelectionPillMode.Tall; selected: true } }
            Labelled { caption: "rail: unread"; PillRow { label: "Math Academy"; mode: AppSelectionPillMode.Rail; unread: true } }
            Labelled { caption: "rail: hovered"; PillRow { label: "Math Academy"; mode: AppSelectionPillMode.Rail; hovered: true } }
            Labelled { caption: "rail: selected"; PillRow { label: "Math Academy"; mode: AppSelectionPillMode.Rail; selected: true } }
            Labelled { caption: "rail: selected, pressed"; PillRow { label: "Math Academy"; mode: AppSelectionPillMode.Rail; selected: true; pressed: true } }
            Labelled {
                caption: "mini"
                Row {
                    spacing: 10
                    AppSelectionPill { mode: AppSelectionPillMode.Mini; isSelected: false; isHovered: false; hasUnread: false; isPressed: false }
                    AppSelectionPill { mode: AppSelectionPillMode.Mini; miniWidth: 4; miniHeight: 16; color: Theme.colors.accent }
                }
            }
        }
    }
}
