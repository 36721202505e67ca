import QtQuick
import Korvel

// A form in the modal frame, opened as a dialog or a sheet for the gallery's pictures.
AppModalScaffold {
    id: form

    header: AppModalHeader {
        isSheet: form.isSheet
        title: "Create a study group"
        subtitle: "Members meet weekly; you can change this later."
        icon: AppIcons.fromCodePoint(0xE4D6)
        iconColor: Theme.colors.primary
    }

    footer: AppModalFooter {
        isSheet: form.isSheet
        primaryLabel: "Create group"
        primaryIcon: AppIcons.fromCodePoint(0xE3D4)
        primaryAction: function() { ModalRoute.close(form, true) }
    }

    Column {
        spacing: 14
        Repeater {
            model: [["Name", "Calculus II — evening"], ["Meeting time", "Thursdays, 19:00"], ["Seats", "12"]]
            Column {
                width: parent.width
                spacing: 6
                Text {
                    text: modelData[0]
                    textFormat: Text.PlainText
                    color: Theme.colors.textSecondary
                    font: KitFont.of(12.5, 600)
                }
                Rectangle {
                    width: parent.width
                    height: 42
                    radius: 12
                    color: Theme.colors.inputBg
                    border.color: Theme.colors.border
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        x: 14
                        text: modelData[1]
                        textFormat: Text.PlainText
                        color: Theme.colors.textPrimary
                        font: KitFont.of(14, 400)
                    }
                }
            }
        }
    }
}
