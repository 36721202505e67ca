import QtQuick
import QtQuick.Controls
import Korvel

// Icon cards and info chips in each of their states.
Item {
    id: page

    property bool compact: false

    implicitHeight: content.implicitHeight + 48

    readonly property var star: AppIcons.fromCodePoints(0xE46A, 0xE46A, 0xE46B, 0xE46A)
    readonly property var bell: AppIcons.fromCodePoints(0xE0CE, 0xE0CE, 0xE0CF, 0xE0CE)

    component Caption: Text {
        textFormat: Text.PlainText
        font.family: Theme.font.family
        font.pixelSize: 11
        font.weight: 600
        color: Theme.colors.textMuted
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

    Column {
        id: content
        x: 24
        y: 24
        width: page.width - 48
        spacing: 24

        Caption { text: "ICON CARD"; font.pixelSize: 13; color: Theme.colors.textSecondary }

        Flow {
            width: parent.width
            spacing: 20

            Labelled { caption: "decorative"; AppIconCard { iconSize: 16; size: 36; icon: page.star } }
            Labelled { caption: "button"; AppIconCard { iconSize: 16; size: 36; icon: AppIcons.close; hasTap: true; tooltip: "Close" } }
            Labelled {
                caption: "hover look"
                AppIconCard { iconSize: 16; size: 36; icon: AppIcons.close; backgroundColor: Theme.colors.iconButtonHoverBg; iconColor: Theme.colors.icon }
            }
            Labelled {
                caption: page.compact ? "focus (none on mobile)" : "keyboard focus"
                AppIconCard {
                    id: focused
                    iconSize: 16; size: 36; icon: AppIcons.menu; hasTap: true
                    Component.onCompleted: forceActiveFocus()
                }
            }
            Labelled { caption: "active"; AppIconCard { iconSize: 16; size: 36; icon: page.bell; isActive: true; filled: true; activeBackgroundColor: Theme.colors.activeBg; activeIconColor: Theme.colors.primary } }
            Labelled { caption: "transparent idle"; AppIconCard { iconSize: 16; size: 36; icon: AppIcons.back; transparentWhenIdle: true; hasTap: true } }
            Labelled { caption: "light shadow"; AppIconCard { iconSize: 18; size: 44; icon: page.star; showLightShadow: true; backgroundColor: Theme.colors.surface; borderRadius: 12 } }
            Labelled { caption: "accent colours"; AppIconCard { iconSize: 18; size: 44; icon: page.star; backgroundColor: Theme.colors.primarySurface; iconColor: Theme.colors.onPrimarySurface; borderRadius: 12 } }
            Labelled { caption: "duotone"; AppIconCard { iconSize: 20; size: 44; icon: page.bell; iconStyle: AppIcons.Duotone; iconColor: Theme.colors.primaryText; duotoneSecondaryOpacity: 0.3 } }
            Labelled {
                caption: "child instead of icon"
                AppIconCard {
                    iconSize: 16; size: 36
                    child: Rectangle { width: 14; height: 14; radius: 7; color: "transparent"; border.width: 2; border.color: Theme.colors.primary }
                }
            }
            Labelled {
                caption: "with tooltip shown"
                Item {
                    width: 120
                    height: 80
                    AppIconCard {
                        id: tipped
                        anchors.horizontalCenter: parent.horizontalCenter
                        anchors.bottom: parent.bottom
                        iconSize: 16; size: 36; icon: AppIcons.close; hasTap: true; tooltip: "Close <b>now</b>"
                    }
                    PlainTextToolTip {
                        parent: tipped
                        text: tipped.tooltip
                        delay: 0
                        timeout: -1
                        visible: tipped.visible // a popup outlives its page's visibility otherwise
                    }
                }
            }
        }

        Caption { text: "INFO CHIP"; font.pixelSize: 13; color: Theme.colors.textSecondary }

        Flow {
            width: parent.width
            spacing: 20

            Labelled { caption: "label"; AppInfoChip { label: "Teacher" } }
            Labelled { caption: "icon and count"; AppInfoChip { label: "1,284"; icon: page.star; tabularFigures: true } }
            Labelled { caption: "icon only"; AppInfoChip { icon: page.bell; iconSize: 12; horizontalPadding: 6 } }
            Labelled {
                caption: "leading view"
                AppInfoChip {
                    label: "Online"
                    leading: Rectangle { width: 8; height: 8; radius: 4; color: Theme.colors.online }
                }
            }
            Labelled {
                caption: "trailing view"
                AppInfoChip {
                    label: "Filter"
                    hasTap: true
                    trailing: AppIcon { width: 10; height: 10; size: 10; icon: AppIcons.close; color: Theme.colors.iconMuted }
                }
            }
            Labelled { caption: "button"; AppInfoChip { label: "Join"; icon: page.star; hasTap: true; tooltip: "Join the group" } }
            Labelled { caption: "hover look"; AppInfoChip { label: "Hovered"; backgroundColor: Theme.colors.infoChipHoverBg; textColor: Theme.colors.textPrimary } }
            Labelled {
                caption: "status colours"
                AppInfoChip { label: "Paid"; icon: page.star; backgroundColor: Theme.colors.successSurface; textColor: Theme.colors.onSuccessSurface; fontWeight: 700 }
            }
            Labelled { caption: "radius 8"; AppInfoChip { label: "Tag"; borderRadius: 8; horizontalPadding: 10; verticalPadding: 5 } }
            Labelled { caption: "cut label"; AppInfoChip { label: "A very long label that is cut"; maxLabelWidth: 90 } }
            Labelled { caption: "markup stays text"; AppInfoChip { label: "<b>bold</b> <img src=x>" } }
        }
    }
}
