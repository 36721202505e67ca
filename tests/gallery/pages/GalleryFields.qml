import QtQuick
import Korvel

// Text, search and dropdown fields in each of their states: the fills by state, a field with
// an error and a counter warning, a full counter, required and trailing labels, the clear
// button, multi-line, disabled fills, the search field empty and filled, dropdown fields and
// the dropdown trigger at rest and active.
Item {
    id: page

    property bool compact: false

    implicitHeight: content.implicitHeight + 48

    readonly property real fieldWidth: compact ? content.width : Math.min(360, (content.width - 24) / 2)

    component Caption: Text {
        textFormat: Text.PlainText
        font.family: Theme.font.family
        font.pixelSize: 11
        font.weight: 600
        color: Theme.colors.textMuted
    }
    component Section: Text {
        textFormat: Text.PlainText
        font.family: Theme.font.family
        font.pixelSize: 13
        font.weight: 600
        color: Theme.colors.textSecondary
    }
    component Swatch: Column {
        property alias caption: swatchCaption.text
        property color fill
        spacing: 6
        Rectangle { width: 96; height: 36; radius: 12; color: parent.fill }
        Caption { id: swatchCaption }
    }

    Component {
        id: infoLink
        Text {
            text: "What is this?"
            textFormat: Text.PlainText
            font.family: Theme.font.family
            font.pixelSize: 11
            color: Theme.colors.textLink
        }
    }

    Column {
        id: content
        x: 24
        y: 24
        width: page.width - 48
        spacing: 20

        Section { text: "FILL BY STATE" }
        Flow {
            width: parent.width
            spacing: 12
            Swatch { caption: "rest"; fill: AppInputStyle.fill(Theme.colors, undefined, true, false, false, false) }
            Swatch { caption: "hover"; fill: AppInputStyle.fill(Theme.colors, undefined, true, false, true, false) }
            Swatch { caption: "focus"; fill: AppInputStyle.fill(Theme.colors, undefined, true, true, false, false) }
            Swatch { caption: "error"; fill: AppInputStyle.fill(Theme.colors, undefined, true, false, false, true) }
            Swatch { caption: "focus + error"; fill: AppInputStyle.fill(Theme.colors, undefined, true, true, false, true) }
            Swatch { caption: "disabled"; fill: AppInputStyle.fill(Theme.colors, undefined, false, false, false, false) }
            Swatch { caption: "disabled custom"; fill: AppInputStyle.fill(Theme.colors, Theme.colors.cardNested, false, false, false, false) }
        }

        Section { text: "TEXT FIELD" }
        Flow {
            width: parent.width
            spacing: 24

            AppTextField {
                width: page.fieldWidth
                label: "Display name"
                hintText: "How others see you"
            }
            AppTextField {
                width: page.fieldWidth
                label: "Academy name"
                isRequired: true
                showLengthCounter: true
                maxLength: 40
                showClearButton: true
                text: "Evening algebra for adult learners (B2)"
                errorText: "This name is already taken in your region"
            }
            AppTextField {
                width: page.fieldWidth
                label: "Invite message"
                showLengthCounter: true
                maxLength: 20
                text: "Welcome to the group"
            }
            AppTextField {
                width: page.fieldWidth
                label: "Search tag"
                labelTrailing: infoLink
                showClearButton: true
                text: "geometry"
            }
            AppTextField {
                width: page.fieldWidth
                isRequired: true
                labelTrailing: infoLink
                hintText: "Required with a trailing view and no label"
            }
            AppTextField {
                width: page.fieldWidth
                label: "Caller text <b>bold</b>"
                text: "<img src=\"x.png\"> shows literally"
                errorText: "<i>error</i> text is plain too"
            }
            AppTextField {
                width: page.fieldWidth
                label: "About"
                maxLines: 4
                minLines: 3
                text: "Teacher of mathematics.\nOffice hours on Tuesdays."
            }
            AppTextField {
                width: page.fieldWidth
                label: "Disabled"
                enabled: false
                text: "Cannot be changed"
            }
            AppTextField {
                width: page.fieldWidth
                label: "Disabled, custom fill"
                enabled: false
                fillColor: Theme.colors.cardNested
                hintText: "Faded over the surface"
            }
        }

        Section { text: "SEARCH FIELD" }
        Flow {
            width: parent.width
            spacing: 24
            AppSearchField { width: page.fieldWidth; height: 40; hintText: "Search members" }
            AppSearchField { width: page.fieldWidth; height: 40; hintText: "Search members"; text: "Dilnoza" }
            AppSearchField { width: page.fieldWidth; height: 36; fontSize: 12.5; hintText: "Compact, filled"; fillColor: Theme.colors.cardNested }
        }

        Section { text: "DROPDOWN FIELD AND TRIGGER" }
        Flow {
            width: parent.width
            spacing: 24
            readonly property var levels: [{value: "a1", label: "Beginner (A1)"}, {value: "b2", label: "Upper intermediate (B2)"},
                                          {value: "c1", label: "Advanced (C1)"}]
            AppDropdownField { width: page.fieldWidth; label: "Level"; items: parent.levels; value: "b2" }
            AppDropdownField { width: page.fieldWidth; label: "Level"; items: parent.levels; hintText: "Choose a level" }
            AppDropdownField { width: page.fieldWidth; label: "Disabled"; items: parent.levels; value: "a1"; enabled: false }
            Row {
                spacing: 12
                AppDropdownTrigger { height: 36; icon: AppIcons.fromCodePoint(0xE1DE); label: "All types" }
                AppDropdownTrigger { height: 36; icon: AppIcons.fromCodePoint(0xE1DE); iconColor: Theme.colors.primary; label: "Voice only"; isActive: true }
            }
        }
    }
}
