import QtQuick
import Korvel

// The status and appearance picker's content, both forms: the user's header card, the four
// status tiles, the quick appearance row with its light/dark pill, and the settings row. Every
// choice but the pill closes the picker (closeRequested) before it acts.
FocusScope {
    id: picker

    property var user: null
    property bool sheet: false
    property var authProvider: null
    readonly property string selectedStatus: AutoPresenceState.manualStatus
    readonly property string themeName: ThemeProviderScope.theme !== "" ? ThemeProviderScope.theme : Theme.name
    readonly property real outerInset: sheet ? 16 : 12
    readonly property real tileInset: sheet ? 12 : 10
    readonly property real rowInset: sheet ? 12 : 8

    signal closeRequested()
    signal statusChosen(string status)
    signal settingsTapped()
    signal profileTapped()
    signal styleTapped()

    objectName: "statusPickerModal"
    implicitWidth: 304
    implicitHeight: content.implicitHeight + outerInset * 2
    Keys.onEscapePressed: picker.closeRequested()

    function finish(action) {
        AppHaptics.selection()
        picker.closeRequested()
        action()
    }

    component PickerCard: Rectangle {
        radius: 14
        color: Theme.colors.cardNested
    }

    Column {
        id: content
        x: picker.outerInset
        y: picker.outerInset
        width: picker.width - picker.outerInset * 2
        spacing: 10

        AppInteractiveScale {
            objectName: "statusPickerHeader"
            width: content.width
            height: 60
            scaleDown: 0.985
            hasTap: true
            onTapped: picker.finish(() => picker.profileTapped())
            PickerCard { anchors.fill: parent }
            UserAvatar {
                id: headerAvatar
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                user: picker.user
                size: 40
                showStatus: true
                status: AutoPresenceState.effectiveDisplayStatus
            }
            Column {
                anchors.left: headerAvatar.right
                anchors.leftMargin: 10
                anchors.right: chevron.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2
                AccentNameText {
                    width: parent.width
                    user: picker.user
                    name: picker.user ? picker.user.effectiveName : ""
                    font.pixelSize: 14
                    font.bold: true
                    elide: Text.ElideRight
                }
                Text {
                    objectName: "statusPickerHandle"
                    width: parent.width
                    text: picker.user ? "@" + picker.user.username + (picker.user.bio !== "" ? " • " + picker.user.bio : "") : ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: KitFonts.interface(11.5, Font.Normal)
                    color: Theme.colors.textMuted
                }
            }
            AppIcon {
                id: chevron
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                icon: AppIcons.fromCodePoint(0xE13A)
                size: 14
                color: Theme.colors.iconMuted
            }
        }

        Text {
            text: L10n.t.statusUpper
            textFormat: Text.PlainText
            leftPadding: 4
            font: KitFonts.interface(10.5, Font.Bold)
            color: Theme.colors.sectionLabel
        }
        PickerCard {
            width: content.width
            height: statusColumn.implicitHeight + 8
            Column {
                id: statusColumn
                x: 4
                y: 4
                width: parent.width - 8
                Repeater {
                    model: StatusPickerHelper.statusIds()
                    delegate: AppInteractiveScale {
                        id: statusTile
                        required property string modelData
                        readonly property bool selected: picker.selectedStatus === modelData
                        objectName: "statusTile_" + modelData
                        width: statusColumn.width
                        height: 28 + picker.tileInset * 2
                        scaleDown: 0.985
                        hasTap: true
                        Accessible.role: Accessible.Button
                        Accessible.name: titleText.text
                        Accessible.selected: selected
                        onTapped: picker.finish(() => picker.statusChosen(statusTile.modelData))
                        Rectangle {
                            anchors.fill: parent
                            radius: 10
                            color: StatusPickerHelper.tileFill(statusTile.selected, statusTile.hovered, Theme.name)
                            Behavior on color { ColorAnimation { duration: Theme.motion.reduced ? 0 : 150 } }
                        }
                        Rectangle {
                            id: dotBox
                            x: 8
                            anchors.verticalCenter: parent.verticalCenter
                            width: 28
                            height: 28
                            radius: 8
                            color: Theme.colors.neutralFill
                            StatusDot { anchors.centerIn: parent; size: 10; status: statusTile.modelData }
                        }
                        Column {
                            anchors.left: dotBox.right
                            anchors.leftMargin: 10
                            anchors.right: check.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            Text {
                                id: titleText
                                text: L10n.t ? StatusPickerHelper.statusTitle(statusTile.modelData) : ""
                                textFormat: Text.PlainText
                                font: KitFonts.interface(13, statusTile.selected ? 700 : 500)
                                color: StatusPickerHelper.tileTitle(statusTile.selected, statusTile.hovered, Theme.name)
                            }
                            Text {
                                width: parent.width
                                text: L10n.t ? StatusPickerHelper.statusDescription(statusTile.modelData) : ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: KitFonts.interface(11, Font.Normal)
                                color: Theme.colors.textMuted
                            }
                        }
                        AppIcon {
                            id: check
                            objectName: "statusCheck"
                            anchors.right: parent.right
                            anchors.rightMargin: 10
                            anchors.verticalCenter: parent.verticalCenter
                            visible: statusTile.selected
                            icon: AppIcons.fromCodePoint(0xE184)
                            filled: true
                            size: 16
                            color: Theme.colors.accentText
                        }
                    }
                }
            }
        }

        PickerCard {
            width: content.width
            height: appearanceColumn.implicitHeight + 8
            Column {
                id: appearanceColumn
                x: 4
                y: 4
                width: parent.width - 8

                AppInteractiveScale {
                    id: appearanceRow
                    objectName: "statusPickerAppearance"
                    width: appearanceColumn.width
                    height: 32 + picker.rowInset * 2
                    scaleDown: 0.985
                    hasTap: true
                    onTapped: picker.finish(() => picker.styleTapped())
                    Rectangle {
                        id: swatch
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32
                        height: 32
                        radius: 12
                        color: Theme.paletteOf(picker.themeName).surface
                        border.width: 1
                        border.color: Theme.colors.border
                        Rectangle {
                            anchors.centerIn: parent
                            width: 12
                            height: 12
                            radius: 6
                            color: Theme.paletteOf(picker.themeName).primary
                        }
                    }
                    Column {
                        anchors.left: swatch.right
                        anchors.leftMargin: 10
                        anchors.right: pill.left
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        Text {
                            text: L10n.t.profileStyleTitle
                            textFormat: Text.PlainText
                            font: KitFonts.interface(13, 600)
                            color: Theme.colors.textPrimary
                        }
                        Text {
                            objectName: "statusPickerThemeName"
                            width: parent.width
                            text: L10n.t ? StatusPickerHelper.themeSubtitle(picker.themeName, ThemeProviderScope.followSystemTheme) : ""
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: KitFonts.interface(11, Font.Normal)
                            color: Theme.colors.textMuted
                        }
                    }
                    AppInteractiveScale {
                        id: pill
                        objectName: "statusPickerThemePill"
                        anchors.right: parent.right
                        anchors.rightMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        width: pillRow.implicitWidth + 20
                        height: 28
                        scaleDown: 0.9
                        hasTap: true
                        onTapped: {
                            AppHaptics.selection()
                            StatusPickerHelper.toggleBrightness(picker.authProvider)
                        }
                        Rectangle { anchors.fill: parent; radius: height / 2; color: Theme.colors.chipBg }
                        Row {
                            id: pillRow
                            anchors.centerIn: parent
                            spacing: 4
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                icon: AppIcons.fromCodePoint(Theme.isDark ? 0xE472 : 0xE330)
                                size: 14
                                color: Theme.colors.textPrimary
                            }
                            Text {
                                objectName: "statusPickerPillText"
                                anchors.verticalCenter: parent.verticalCenter
                                text: L10n.t ? StatusPickerHelper.pillText(picker.themeName) : ""
                                textFormat: Text.PlainText
                                font: KitFonts.interface(12, Font.DemiBold)
                                color: Theme.colors.textPrimary
                            }
                        }
                        HoverHandler { id: pillHover }
                        PlainTextToolTip {
                            visible: pillHover.hovered && !picker.sheet
                            text: L10n.t.themeQuickSwitchTooltip + " (Ctrl+Shift+L)"
                        }
                    }
                }
                Rectangle { x: 8; width: parent.width - 16; height: 1; color: Theme.colors.dividerColor }
                AppInteractiveScale {
                    objectName: "statusPickerSettings"
                    width: appearanceColumn.width
                    height: 32 + picker.rowInset * 2
                    scaleDown: 0.98
                    hasTap: true
                    onTapped: picker.finish(() => picker.settingsTapped())
                    Rectangle {
                        id: gearBox
                        x: 8
                        anchors.verticalCenter: parent.verticalCenter
                        width: 32
                        height: 32
                        radius: 12
                        color: Theme.colors.neutralFill
                        AppIcon { anchors.centerIn: parent; icon: AppIcons.fromCodePoint(57970); size: 16; color: Theme.colors.textPrimary }
                    }
                    Text {
                        anchors.left: gearBox.right
                        anchors.leftMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        text: L10n.t.userSettings
                        textFormat: Text.PlainText
                        font: KitFonts.interface(13, 600)
                        color: Theme.colors.textPrimary
                    }
                    AppIcon {
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        icon: AppIcons.fromCodePoint(0xE13A)
                        size: 14
                        color: Theme.colors.iconMuted
                    }
                }
            }
        }
    }
}
