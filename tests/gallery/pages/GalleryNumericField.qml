import QtQuick
import Korvel

// The numeric limit field: units and presets, an out-of-range error, a suffix, the stepper
// at a bound, a narrow field without stepper and clear button, and the disabled look.
Item {
    id: page

    property bool compact: false

    implicitHeight: content.implicitHeight + 48

    readonly property real fieldWidth: compact ? content.width : Math.min(380, (content.width - 24) / 2)
    readonly property var timeUnits: [{shortLabel: "sec", label: "Seconds", multiplier: 1},
                                      {shortLabel: "min", label: "Minutes", multiplier: 60},
                                      {shortLabel: "hr", label: "Hours", multiplier: 3600}]
    readonly property var slowPresets: [{label: "Off", value: 0}, {label: "30 sec", value: 30}, {label: "5 min", value: 300},
                                        {label: "1 hr", value: 3600}]

    component Section: Text {
        textFormat: Text.PlainText
        font.family: Theme.font.family
        font.pixelSize: 13
        font.weight: 600
        color: Theme.colors.textSecondary
    }

    // A caller that keeps the value the field reports.
    component Limit: AppNumericLimitField {
        onChanged: v => value = v
    }

    Column {
        id: content
        x: 24
        y: 24
        width: page.width - 48
        spacing: 20

        Section { text: "NUMERIC LIMIT FIELD" }
        Flow {
            width: parent.width
            spacing: 24

            Limit {
                width: page.fieldWidth
                label: "Slow mode"
                value: 300
                min: 1; max: 86400; allowZero: true; zeroLabel: "Off"
                units: page.timeUnits
                presets: page.slowPresets
                prefixIcon: AppIcons.fromCodePoint(0xE1DE)
            }
            Limit {
                width: page.fieldWidth
                label: "Slow mode (no limit)"
                value: 0
                min: 1; max: 86400; allowZero: true; zeroLabel: "Off"
                units: page.timeUnits
                presets: page.slowPresets
            }
            Limit {
                id: tooLarge
                width: page.fieldWidth
                label: "Slow mode, above the maximum"
                value: 3600
                min: 1; max: 86400; allowZero: true
                units: page.timeUnits
                Component.onCompleted: model.textEdited("25")
            }
            Limit {
                id: tooSmall
                width: page.fieldWidth
                label: "Member limit"
                value: 50
                min: 5; max: 1440
                Component.onCompleted: model.textEdited("3")
            }
            Limit {
                width: page.fieldWidth
                label: "Shop commission"
                value: 15
                min: 0; max: 50; allowZero: true; showZeroAsText: true
                unitSuffix: "%"
            }
            Limit {
                width: page.fieldWidth
                label: "Participants (at the maximum)"
                value: 100
                min: 2; max: 100
                presets: [{label: "10", value: 10}, {label: "25", value: 25}, {label: "100", value: 100}]
            }
            Limit {
                width: 190
                label: "Narrow"
                value: 30
                min: 1; max: 365; allowZero: true
                unitSuffix: "min"
            }
            Limit {
                width: page.fieldWidth
                label: "Disabled"
                enabled: false
                value: 7200
                min: 1; max: 86400; allowZero: true
                units: page.timeUnits
                presets: page.slowPresets
            }
        }
    }
}
