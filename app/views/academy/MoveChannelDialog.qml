import QtQuick
import QtQuick.Controls.Basic
import Korvel

// The move-channel dialog's body: the categories of the academy as targets with their channel
// counts, the current one marked, and the privacy inheritance notice. A tap closes the dialog
// with the target's category id ("" for the row without a category); the caller moves.
FocusScope {
    id: dialog

    // MoveChannelHelper.snapshot(...), taken when the dialog opened.
    property var snapshot: ({})
    property bool sheet: false
    readonly property var targets: snapshot.targets || []

    objectName: "moveChannelDialog"
    implicitWidth: 420
    implicitHeight: body.implicitHeight
    width: parent ? parent.width : 420

    Column {
        id: body
        width: dialog.width

        Item { width: 1; height: dialog.sheet ? 6 : 16 }
        Item {
            x: 16
            width: dialog.width - 16 - 12
            height: 40
            Rectangle {
                id: headerTile
                width: 34
                height: 34
                radius: 10
                anchors.verticalCenter: parent.verticalCenter
                color: Theme.colors.tintedSurface(Theme.colors.accent, Theme.colors.surface, -1, 0.14, 0.2)
                AppIcon { anchors.centerIn: parent; icon: AppIcons.fromCodePoint(57930); size: 18; color: Theme.colors.accentText }
            }
            Column {
                anchors.left: headerTile.right
                anchors.leftMargin: 10
                anchors.right: closeButton.visible ? closeButton.left : parent.right
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    text: L10n.t.selectCategoryToMove
                    textFormat: Text.PlainText
                    font: KitFonts.interface(15.5, Font.Bold)
                    color: Theme.colors.textPrimary
                }
                Text {
                    width: parent.width
                    text: dialog.snapshot.channelName || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: KitFonts.interface(12, Font.Normal)
                    color: Theme.colors.textMuted
                }
            }
            AppIconButton {
                id: closeButton
                objectName: "moveDialogClose"
                visible: !dialog.sheet
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                icon: AppIcons.close
                tooltip: L10n.t.close
                onPressed: ModalRoute.maybeDismiss(dialog)
            }
        }
        Item { width: 1; height: 8 + 6 }
        ListView {
            id: targetList
            objectName: "moveTargets"
            x: 12
            width: dialog.width - 24
            height: Math.min(contentHeight, 340)
            clip: true
            interactive: contentHeight > height
            spacing: 6
            model: dialog.targets
            delegate: AppInteractiveScale {
                id: target
                required property var modelData
                required property int index
                objectName: "moveTarget_" + index
                width: targetList.width
                height: 56
                scaleDown: 0.98
                hasTap: true
                Accessible.role: Accessible.Button
                Accessible.name: modelData.name
                onTapped: {
                    AppHaptics.selection()
                    ModalRoute.close(target, {catId: target.modelData.catId, isCurrent: target.modelData.isCurrent})
                }
                readonly property color accent: modelData.groupColor !== "" ? modelData.groupColor : Theme.colors.accent
                readonly property color fill: modelData.isCurrent
                    ? Theme.colors.tintedSurface(accent, Theme.colors.surface, -1, 0.12, 0.16)
                    : modelData.hasGroup ? Theme.colors.tintedSurface(accent, Theme.colors.surface, -1, 0.06, 0.1)
                    : Theme.colors.cardNested
                Rectangle { anchors.fill: parent; radius: 12; color: target.fill }
                Rectangle {
                    id: lead
                    x: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: 34
                    height: 34
                    radius: 10
                    color: Theme.colors.neutralFill
                    AppIcon {
                        anchors.centerIn: parent
                        icon: AppIcons.fromCodePoint(target.modelData.isPrivate ? 58110 : 57930)
                        size: 16
                        color: target.modelData.isCurrent || target.modelData.isPrivate
                               ? Theme.colors.foregroundOn(target.fill) : Theme.colors.textSecondary
                    }
                }
                Column {
                    anchors.left: lead.right
                    anchors.leftMargin: 10
                    anchors.right: trailing.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    Row {
                        spacing: 6
                        width: parent.width
                        Text {
                            objectName: "moveTargetName"
                            width: Math.min(implicitWidth, parent.width - (chip.visible ? chip.width + 6 : 0))
                            text: target.modelData.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            font: KitFonts.interface(13.5, target.modelData.isCurrent || target.modelData.hasGroup ? Font.Bold : Font.DemiBold)
                            color: Theme.colors.textPrimary
                        }
                        Rectangle {
                            id: chip
                            visible: target.modelData.hasGroup || target.modelData.isPrivate
                            width: chipText.implicitWidth + 12
                            height: 18
                            radius: 9
                            color: Theme.colors.chipBg
                            Text {
                                id: chipText
                                anchors.centerIn: parent
                                text: target.modelData.hasGroup ? L10n.t.groupsChip : L10n.t.privateCategoryChip
                                textFormat: Text.PlainText
                                font: KitFonts.interface(10.5, Font.DemiBold)
                                color: Theme.colors.textSecondary
                            }
                        }
                    }
                    Text {
                        objectName: "moveTargetCount"
                        text: target.modelData.countLabel
                        textFormat: Text.PlainText
                        font: KitFonts.interface(11, Font.Normal)
                        color: Theme.colors.textMuted
                    }
                }
                Item {
                    id: trailing
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    anchors.verticalCenter: parent.verticalCenter
                    width: target.modelData.isCurrent ? currentChip.width : 16
                    height: 20
                    Rectangle {
                        id: currentChip
                        objectName: "moveTargetCurrent"
                        visible: target.modelData.isCurrent
                        width: currentText.implicitWidth + 24
                        height: 20
                        radius: 10
                        color: Theme.colors.accentSurface
                        Text {
                            id: currentText
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: L10n.t.currentCategoryBadge
                            textFormat: Text.PlainText
                            font: KitFonts.interface(10.5, Font.Bold)
                            color: Theme.colors.onAccentSurface
                        }
                    }
                    AppIcon {
                        visible: !target.modelData.isCurrent
                        anchors.centerIn: parent
                        icon: AppIcons.fromCodePoint(0xE13A)
                        size: 14
                        color: Theme.colors.iconMuted
                    }
                }
            }
        }
        Item { width: 1; height: dialog.snapshot.showsInheritNotice ? 8 : 0 }
        Rectangle {
            objectName: "moveInheritNotice"
            visible: dialog.snapshot.showsInheritNotice === true
            x: 16
            width: dialog.width - 32
            height: visible ? noticeText.implicitHeight + 18 : 0
            radius: 10
            color: Theme.colors.tintedSurface(Theme.colors.warning, Theme.colors.surface, -1, 0.12, 0.16)
            AppIcon { id: noticeIcon; x: 12; y: 9; icon: AppIcons.fromCodePoint(58110); size: 14; color: Theme.colors.warningText }
            Text {
                id: noticeText
                anchors.left: noticeIcon.right
                anchors.leftMargin: 8
                anchors.right: parent.right
                anchors.rightMargin: 12
                y: 9
                text: L10n.t.moveChannelInheritNotice
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                lineHeight: 1.3
                font: KitFonts.interface(11.5, Font.Normal)
                color: Theme.colors.textSecondary
            }
        }
        Item { width: 1; height: 14 }
    }
}
