import QtQuick
import Korvel

// Dialogs, sheets and the modal frame, each shown open over a small stand-in screen, then the
// header and footer in each of their states.
Item {
    id: page

    property bool compact: false

    readonly property var colors: Theme.colors
    readonly property real margin: compact ? 16 : 32
    readonly property real innerWidth: width - 2 * margin
    readonly property var trash: AppIcons.fromCodePoint(0xE4A6)
    readonly property var leave: AppIcons.fromCodePoint(0xE42A)
    readonly property var group: AppIcons.fromCodePoint(0xE4D6)
    readonly property var plus: AppIcons.fromCodePoint(0xE3D4)
    readonly property var smiley: AppIcons.fromCodePoint(0xE436)
    readonly property var bell: AppIcons.fromCodePoint(0xE0CE)

    implicitHeight: content.implicitHeight + 2 * margin

    // A heading over a group of examples.
    component Heading: Column {
        property string title
        property string note
        width: page.innerWidth
        spacing: 4
        Text {
            width: parent.width
            text: parent.title
            textFormat: Text.PlainText
            color: page.colors.textPrimary
            font: KitFont.of(16, 700)
        }
        Text {
            width: parent.width
            visible: text !== ""
            text: parent.note
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: page.colors.textMuted
            font: KitFont.of(12.5, 400)
        }
    }

    // A small screen of the app under the modal barrier, with a modal shown over it.
    component MockScreen: Rectangle {
        id: screen
        default property alias modal: overlay.data
        radius: 14
        color: page.colors.background
        border.color: page.colors.border
        clip: true

        Column {
            x: 16
            y: 16
            width: screen.width - 32
            spacing: 10
            Rectangle { width: parent.width * 0.45; height: 14; radius: 7; color: page.colors.textMuted; opacity: 0.5 }
            Repeater {
                model: 6
                Row {
                    spacing: 10
                    Rectangle { width: 32; height: 32; radius: 16; color: page.colors.surface }
                    Column {
                        spacing: 6
                        Rectangle { width: screen.width * (0.25 + 0.08 * (index % 3)); height: 10; radius: 5; color: page.colors.surface }
                        Rectangle { width: screen.width * (0.4 + 0.1 * (index % 2)); height: 10; radius: 5; color: page.colors.surface; opacity: 0.7 }
                    }
                }
            }
        }
        Rectangle {
            anchors.fill: parent
            color: page.colors.modalBarrierColor
        }
        Item {
            id: overlay
            anchors.fill: parent
        }
    }

    // A stand-in screen with a caption above it.
    component MockExample: Column {
        id: example
        default property alias modal: screen.modal
        property string caption
        property real screenWidth
        property real screenHeight
        spacing: 6
        Caption { text: example.caption }
        MockScreen {
            id: screen
            width: example.screenWidth
            height: example.screenHeight
        }
    }

    // A caption over an example.
    component Caption: Text {
        textFormat: Text.PlainText
        color: page.colors.textMuted
        font: KitFont.of(12, 600)
    }

    // A card that holds one example of a header or footer, with a line saying which.
    component Specimen: Column {
        id: specimen
        default property alias example: holder.data
        property string caption
        property real cardWidth: page.compact ? page.innerWidth : 560
        spacing: 6
        Caption { text: specimen.caption }
        Rectangle {
            width: specimen.cardWidth
            height: holder.childrenRect.height + 32
            radius: 16
            color: page.colors.surface
            border.color: page.colors.border
            Item {
                id: holder
                x: 16
                y: 16
                width: parent.width - 32
            }
        }
    }

    Column {
        id: content
        x: page.margin
        y: page.margin
        width: page.innerWidth
        spacing: page.compact ? 28 : 40

        // Confirmations.
        Column {
            spacing: 14
            Heading {
                title: "Confirmations"
                note: page.compact ? "On phones a confirmation rises as a sheet; nothing is focused, so Enter never confirms."
                                   : "A dialog as wide as its text needs. A harmless question focuses its confirm button; a destructive one focuses nothing."
            }
            Flow {
                width: page.innerWidth
                spacing: 16

                MockExample {
                    caption: page.compact ? "Sheet · destructive" : "Dialog · harmless"
                    screenWidth: page.compact ? page.innerWidth : (page.innerWidth - 16) / 2
                    screenHeight: page.compact ? 470 : 330

                    AppBottomSheetPanel {
                        visible: page.compact
                        anchors.bottom: parent.bottom
                        width: parent.width
                        AppConfirmContent {
                            isSheet: true
                            isDestructive: true
                            icon: page.trash
                            title: "Delete this channel?"
                            message: "All messages in #homework-help will be removed for everyone."
                            confirmLabel: "Delete channel"
                        }
                    }
                    AppDialogCard {
                        visible: !page.compact
                        anchors.centerIn: parent
                        width: Math.min(420, Math.max(280, implicitWidth))
                        AppConfirmContent {
                            id: harmless
                            isSheet: false
                            icon: page.leave
                            title: "Leave Physics 101?"
                            message: "You will stop getting its messages and lessons."
                            confirmLabel: "Leave academy"
                        }
                    }
                }

                MockExample {
                    caption: page.compact ? "Dialog on a short window · destructive" : "Dialog · destructive"
                    screenWidth: page.compact ? page.innerWidth : (page.innerWidth - 16) / 2
                    screenHeight: 330

                    AppDialogCard {
                        anchors.centerIn: parent
                        width: Math.min(page.compact ? parent.width - 24 : 420, Math.max(280, implicitWidth))
                        AppConfirmContent {
                            isSheet: false
                            isDestructive: true
                            icon: page.trash
                            title: "Delete this channel?"
                            message: "All messages in #homework-help will be removed for everyone. This cannot be undone."
                            confirmLabel: "Delete channel"
                            cancelLabel: "Keep it"
                        }
                    }
                }

                MockExample {
                    caption: "Without an icon · text markup shows as typed"
                    screenWidth: page.compact ? page.innerWidth : (page.innerWidth - 16) / 2
                    screenHeight: 260

                    AppDialogCard {
                        anchors.centerIn: parent
                        width: Math.min(page.compact ? parent.width - 24 : 420, Math.max(280, implicitWidth))
                        AppConfirmContent {
                            isSheet: false
                            title: "Rename to <b>Study hall</b>?"
                            message: "Members see the new name at once."
                            confirmLabel: "Rename"
                        }
                    }
                }
            }
        }

        // The modal frame in a card dialog and in a sheet.
        Column {
            spacing: 14
            Heading {
                title: "Modal frame"
                note: "Header, scrolling body and footer. In a dialog the header has a close button and the buttons sit at the end; in a sheet the buttons share the width 2 : 3."
            }
            Flow {
                width: page.innerWidth
                spacing: 16

                MockExample {
                    caption: page.compact ? "Card dialog" : "Card dialog · 480 wide"
                    screenWidth: page.compact ? page.innerWidth : page.innerWidth * 0.58
                    screenHeight: 470
                    AppDialogCard {
                        anchors.centerIn: parent
                        width: Math.min(480, parent.width - 24)
                        GalleryForm { isSheet: false }
                    }
                }
                MockExample {
                    caption: "Bottom sheet"
                    screenWidth: page.compact ? page.innerWidth : page.innerWidth * 0.42 - 16
                    screenHeight: 520
                    AppBottomSheetPanel {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        GalleryForm { isSheet: true }
                    }
                }
            }
        }

        // Headers.
        Column {
            spacing: 14
            Heading {
                title: "Modal header"
                note: "Icon card, title with an optional subtitle, trailing view and close button."
            }
            Flow {
                width: page.innerWidth
                spacing: 16
                Specimen {
                    caption: "Title only"
                    AppModalHeader { width: parent.width; title: "Notification settings" }
                }
                Specimen {
                    caption: "Icon and subtitle"
                    AppModalHeader {
                        width: parent.width
                        title: "Invite people"
                        subtitle: "Anyone with the link can join Physics 101 for the next 7 days."
                        icon: page.group
                    }
                }
                Specimen {
                    caption: "Tinted icon · close disabled while saving"
                    AppModalHeader {
                        width: parent.width
                        title: "Saving your changes…"
                        icon: page.bell
                        iconColor: page.colors.warning
                        closeDisabled: true
                    }
                }
                Specimen {
                    caption: "Leading view and trailing view"
                    AppModalHeader {
                        width: parent.width
                        title: "Maria Karimova"
                        subtitle: "Teacher · Physics 101"
                        leading: Component {
                            Rectangle {
                                width: 40; height: 40; radius: 20
                                color: page.colors.accent
                                Text {
                                    anchors.centerIn: parent
                                    text: "MK"
                                    textFormat: Text.PlainText
                                    color: page.colors.foregroundOn(page.colors.accent)
                                    font: KitFont.of(14, 700)
                                }
                            }
                        }
                        trailing: Component {
                            Rectangle {
                                width: chip.implicitWidth + 16; height: 24; radius: 12
                                color: page.colors.infoChipBg
                                Text {
                                    id: chip
                                    anchors.centerIn: parent
                                    text: "Online"
                                    textFormat: Text.PlainText
                                    color: page.colors.onlineText
                                    font: KitFont.of(11.5, 700)
                                }
                            }
                        }
                    }
                }
                Specimen {
                    caption: "In a sheet: no close button"
                    AppModalHeader {
                        width: parent.width
                        isSheet: true
                        title: "Choose a reaction"
                        icon: page.smiley
                    }
                }
            }
        }

        // Footers.
        Column {
            spacing: 14
            Heading {
                title: "Modal footer"
                note: page.compact ? "Compact: full width, 2 : 3, or stacked."
                                   : "Wide: at the end edge. Loading keeps the button's colour and makes both buttons inert."
            }
            Flow {
                width: page.innerWidth
                spacing: 16
                Specimen {
                    caption: "Default"
                    AppModalFooter { width: parent.width; primaryLabel: "Save changes"; primaryAction: function() {} }
                }
                Specimen {
                    caption: "With an icon"
                    AppModalFooter { width: parent.width; primaryLabel: "Create group"; primaryIcon: page.plus; primaryAction: function() {} }
                }
                Specimen {
                    caption: "Destructive"
                    AppModalFooter { width: parent.width; primaryLabel: "Remove member"; isDestructive: true; primaryAction: function() {} }
                }
                Specimen {
                    caption: "Loading"
                    AppModalFooter { width: parent.width; primaryLabel: "Save changes"; isLoading: true; primaryAction: function() {} }
                }
                Specimen {
                    caption: "Primary without an action (disabled)"
                    AppModalFooter { width: parent.width; primaryLabel: "Send invite"; primaryAction: null }
                }
                Specimen {
                    caption: "Own colour, secondary disabled"
                    AppModalFooter {
                        width: parent.width
                        primaryLabel: "Top up"
                        primaryColor: page.colors.success
                        secondaryLabel: "Later"
                        secondaryDisabled: true
                        primaryAction: function() {}
                    }
                }
                Specimen {
                    caption: "In a sheet: 2 : 3"
                    AppModalFooter { width: parent.width; isSheet: true; primaryLabel: "Continue"; primaryAction: function() {} }
                }
                Specimen {
                    caption: "Stacked on phones"
                    AppModalFooter {
                        width: parent.width
                        isSheet: true
                        stackOnMobile: true
                        mobile: true
                        primaryLabel: "Join the call"
                        secondaryLabel: "Not now"
                        primaryAction: function() {}
                    }
                }
                Specimen {
                    caption: "Primary alone"
                    AppModalFooter { width: parent.width; showSecondary: false; primaryLabel: "Done"; primaryAction: function() {} }
                }
            }
        }
    }

    // The example form of the frame: header, body and footer.
    component GalleryForm: AppModalScaffold {
        id: form
        header: AppModalHeader {
            isSheet: form.isSheet
            title: "Create a study group"
            subtitle: "Members meet weekly; you can change this later."
            icon: page.group
            iconColor: page.colors.primary
        }
        footer: AppModalFooter {
            isSheet: form.isSheet
            primaryLabel: "Create group"
            primaryIcon: page.plus
            primaryAction: function() {}
        }
        Column {
            spacing: 12
            Repeater {
                model: [["Name", "Calculus II — evening"], ["Meeting time", "Thursdays, 19:00"], ["Seats", "12"]]
                Column {
                    width: parent.width
                    spacing: 6
                    Text {
                        text: modelData[0]
                        textFormat: Text.PlainText
                        color: page.colors.textSecondary
                        font: KitFont.of(12.5, 600)
                    }
                    Rectangle {
                        width: parent.width
                        height: 40
                        radius: 12
                        color: page.colors.inputBg
                        border.color: page.colors.border
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            x: 14
                            text: modelData[1]
                            textFormat: Text.PlainText
                            color: page.colors.textPrimary
                            font: KitFont.of(14, 400)
                        }
                    }
                }
            }
        }
    }
}
