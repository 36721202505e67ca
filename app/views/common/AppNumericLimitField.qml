import QtQuick
import Korvel

// The editor of a whole-number limit or duration held in base units (seconds, uses, percent):
// typed in the caller's units, stepped with the buttons, the arrow keys or by holding a button,
// picked from presets or cleared to zero (no limit) where allowed. Every value the field
// accepts arrives as `changed(value)`; the caller passes it back as `value`. The logic is
// AppNumericLimitFieldModel; this view lays it out and forwards keys and pointer.
//
// `valid` is false while an error shows; forms call `commit()` before they save, since a Save
// button does not always take the focus.
Item {
    id: root

    property real value: 0
    property real min: 1
    property real max: 1
    property bool allowZero: false
    property string label: ""
    property Component labelTrailing: null
    property bool showZeroAsText: false
    property string zeroLabel: ""
    // {shortLabel, label, multiplier} maps, small to large.
    property var units: []
    property int defaultUnitIndex: 0
    // {label, value} maps.
    property var presets: []
    property string unitSuffix: ""
    property var prefixIcon: undefined
    property var fillColor: undefined
    property bool mobile: ScreenSize.isMobile(Window.width, Window.height)
    property bool useBottomSheet: ScreenSize.shouldUseBottomSheet(Window.width, Window.height)

    signal changed(real value)
    signal submitted(string text)

    readonly property AppNumericLimitFieldModel model: fieldModel
    readonly property bool valid: fieldModel.valid
    readonly property bool focused: input.activeFocus
    readonly property bool hovered: enabled && !mobile && hover.hovered
    readonly property color fill: AppInputStyle.fill(Theme.colors, fillColor, enabled, fieldModel.active, hovered,
                                                     fieldModel.hasError)
    readonly property real controlHeight: mobile ? 32 : 28

    // Turns the text into a valid value now (reporting it when it differs); returns the value.
    function commit() { return fieldModel.commit() }

    function openUnitPicker() {
        if (!enabled || !fieldModel.hasUnitChip)
            return
        input.focus = false
        if (!root.useBottomSheet && !(chip.width > 0 && chip.Window.window))
            return
        if (!fieldModel.openUnitPicker())
            return
        const done = function (index) {
            if (fieldModel)
                fieldModel.closeUnitPicker(index === undefined || index === null ? -1 : index)
        }
        if (root.useBottomSheet) {
            AppBottomSheet.show(root, unitSheet, {maxHeightFraction: 0.45}, (result, dismissed) => done(dismissed ? -1 : result))
            return
        }
        const entries = []
        for (let i = 0; i < fieldModel.units.length; ++i)
            entries.push({value: i, label: String(fieldModel.units[i].label), selected: i === fieldModel.unitIndex,
                          trailing: unitShortLabel})
        AppContextMenu.show(chip, entries, {position: d.bandBelow(chip), minWidth: 148, maxWidth: 196}, done)
    }

    function openPresets() {
        if (!enabled || !fieldModel.hasPresets)
            return
        input.focus = false
        if (!root.useBottomSheet && !(box.width > 0 && box.Window.window))
            return
        if (!fieldModel.openPresets())
            return
        const done = function (value) {
            if (fieldModel)
                fieldModel.closePresets(value)
        }
        if (root.useBottomSheet) {
            AppBottomSheet.show(root, presetSheet, {maxHeightFraction: 0.65}, (result, dismissed) => done(dismissed ? undefined : result))
            return
        }
        const entries = [{kind: "header", label: L10n.t.quickPresets.toUpperCase()}]
        for (let i = 0; i < fieldModel.presets.length; ++i) {
            const p = fieldModel.presets[i]
            entries.push({value: p.value, label: String(p.label), selected: p.value === fieldModel.value})
        }
        const minWidth = Math.max(184, Math.min(320, box.width))
        AppContextMenu.show(box, entries, {position: d.bandBelow(box), minWidth: minWidth,
                                          maxWidth: Math.max(minWidth, 232)}, done)
    }

    implicitWidth: 320
    implicitHeight: column.implicitHeight

    AppNumericLimitFieldModel {
        id: fieldModel
        value: root.value
        min: root.min
        max: root.max
        allowZero: root.allowZero
        enabled: root.enabled
        showZeroAsText: root.showZeroAsText
        zeroLabel: root.zeroLabel
        label: root.label
        units: root.units
        defaultUnitIndex: root.defaultUnitIndex
        presets: root.presets
        unitSuffix: root.unitSuffix
        onChanged: value => root.changed(value)
        onSubmitted: text => root.submitted(text)
        onTextReplaced: d.showModelText()
        onStateChanged: d.refreshParts()
    }
    onWidthChanged: d.refreshParts()
    Component.onCompleted: d.refreshParts()

    QtObject {
        id: d
        // The width rules live in the model; they are asked again on every change of its state
        // or of the width.
        property bool clearShown: false
        property bool stepperShown: false
        function refreshParts() {
            clearShown = fieldModel.showsClearButton(root.width)
            stepperShown = fieldModel.showsStepper(root.width)
        }
        function showModelText() {
            if (input.text === fieldModel.text)
                return
            input.text = fieldModel.text
            input.cursorPosition = input.length
        }
        // A band 1 high under the item, 4 below it, as distances from the window's edges.
        function bandBelow(item) {
            const p = item.mapToItem(null, 0, item.height + 4)
            const band = AppContextMenu.positionFromOffset(item, Qt.point(p.x, p.y))
            band.right = band.right - item.width + 1
            return band
        }
    }

    Column {
        id: column
        width: root.width

        AppInputLabel {
            objectName: "numericLabel"
            visible: root.label !== "" || root.labelTrailing !== null
            width: parent.width
            text: root.label
            trailing: root.labelTrailing
            isFocused: root.enabled && fieldModel.active
            hasError: fieldModel.hasError
        }

        Rectangle {
            id: box
            objectName: "numericBox"
            width: parent.width
            height: root.mobile ? 44 : 42
            radius: 12
            antialiasing: true
            color: root.fill
            Behavior on color {
                enabled: !Theme.motion.reduced
                ColorAnimation { duration: Theme.motion.duration(150); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.enterCurve }
            }

            HoverHandler {
                id: hover
                enabled: root.enabled && !root.mobile
            }

            Row {
                id: leadingRow
                x: 12
                height: parent.height
                spacing: 8

                AppIcon {
                    objectName: "numericPrefixIcon"
                    visible: root.prefixIcon !== undefined && root.prefixIcon !== null
                    anchors.verticalCenter: parent.verticalCenter
                    icon: root.prefixIcon
                    size: 16
                    color: root.enabled ? Theme.colors.textSecondary : Theme.colors.surfaceDisabledFg
                }
            }

            Item {
                id: inputArea
                x: leadingRow.x + leadingRow.childrenRect.width + (leadingRow.childrenRect.width > 0 ? 8 : 0)
                width: trailing.x - x - 6
                height: parent.height
                clip: true

                Text {
                    objectName: "numericHint"
                    anchors.fill: parent
                    visible: input.text === "" && fieldModel.hintText !== ""
                    text: fieldModel.hintText
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    verticalAlignment: Text.AlignVCenter
                    font: KitFonts.interface(13, Font.Medium)
                    color: Theme.colors.textMuted
                }

                Row {
                    height: parent.height
                    spacing: 4

                    TextInput {
                        id: input
                        objectName: "numericInput"
                        width: Math.max(8, Math.min(contentWidth + 2, inputArea.width - (suffix.visible ? suffix.width + 4 : 0)))
                        height: parent.height
                        verticalAlignment: TextInput.AlignVCenter
                        font: KitFonts.interface(13.5, Font.DemiBold)
                        color: root.enabled ? Theme.colors.textPrimary : Theme.colors.surfaceDisabledFg
                        selectionColor: Theme.colors.withAlpha(Theme.colors.primary, 0.35)
                        selectedTextColor: Theme.colors.textPrimary
                        selectByMouse: true
                        activeFocusOnTab: true
                        readOnly: !root.enabled
                        maximumLength: fieldModel.maxDigits
                        inputMethodHints: Qt.ImhDigitsOnly
                        EnterKey.type: Qt.EnterKeyDone
                        text: fieldModel.text
                        onTextEdited: {
                            const kept = fieldModel.textEdited(text)
                            if (kept !== text) {
                                text = kept
                                cursorPosition = length
                            }
                        }
                        onActiveFocusChanged: fieldModel.focused = activeFocus
                        onAccepted: fieldModel.submit()
                        Keys.onPressed: event => {
                            if (event.key !== Qt.Key_Up && event.key !== Qt.Key_Down)
                                return
                            if (fieldModel.arrowKey(event.key === Qt.Key_Up, (event.modifiers & Qt.ShiftModifier) !== 0))
                                event.accepted = true
                        }
                    }
                    Text {
                        id: suffix
                        objectName: "numericSuffix"
                        visible: fieldModel.showsSuffix
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.unitSuffix
                        textFormat: Text.PlainText
                        font: KitFonts.interface(12, Font.DemiBold)
                        color: Theme.colors.textMuted
                    }
                }

                TapHandler {
                    onTapped: input.forceActiveFocus()
                }
            }

            Row {
                id: trailing
                objectName: "numericTrailing"
                x: parent.width - 6 - width
                height: parent.height
                spacing: 6

                Item {
                    id: clearSlot
                    objectName: "numericClearSlot"
                    readonly property bool shown: d.clearShown
                    width: shown || clearScale.opacity > 0 ? 24 : 0
                    height: parent.height
                    visible: width > 0

                    AppInteractiveScale {
                        id: clearScale
                        objectName: "numericClearButton"
                        width: 24
                        height: 24
                        anchors.centerIn: parent
                        scaleDown: 0.88
                        hasTap: true
                        hoverTracking: true
                        interactive: clearSlot.shown
                        opacity: clearSlot.shown ? 1 : 0
                        Behavior on opacity {
                            enabled: !Theme.motion.reduced
                            NumberAnimation { duration: Theme.motion.duration(150); easing.type: Easing.BezierSpline
                                              easing.bezierCurve: clearSlot.shown ? Theme.motion.standardCurve : Theme.motion.exitCurve }
                        }
                        transform: Scale {
                            origin.x: 12
                            origin.y: 12
                            xScale: 0.78 + 0.22 * clearScale.opacity
                            yScale: 0.78 + 0.22 * clearScale.opacity
                        }
                        Accessible.role: Accessible.Button
                        Accessible.name: clearTip.text
                        onTapped: fieldModel.resetToZero()

                        Rectangle {
                            anchors.fill: parent
                            radius: 12
                            color: Theme.colors.contextualNeutralBg(root.fill)
                        }
                        AppIcon {
                            anchors.centerIn: parent
                            icon: AppIcons.fromCodePoint(0xE4F6)
                            size: 13
                            color: Theme.colors.textMuted
                        }
                        PlainTextToolTip {
                            id: clearTip
                            text: root.zeroLabel !== "" ? root.zeroLabel : L10n.t.clear
                            announced: false
                            visible: clearScale.hovered && clearSlot.shown
                        }
                    }
                }

                AppInteractiveScale {
                    id: chip
                    objectName: "numericUnitChip"
                    visible: fieldModel.hasUnitChip
                    anchors.verticalCenter: parent.verticalCenter
                    width: chipText.implicitWidth + 20
                    height: root.controlHeight
                    scaleDown: 0.94
                    hasTap: true
                    hoverTracking: true
                    interactive: root.enabled
                    Accessible.role: Accessible.ButtonMenu
                    Accessible.name: L10n.t.changeUnit
                    onTapped: root.openUnitPicker()

                    readonly property bool open: fieldModel.unitPickerOpen
                    readonly property bool lit: hovered && root.enabled && !root.mobile

                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: chip.open ? (chip.lit ? Theme.colors.tintedHoverSurface(Theme.colors.primary, root.fill)
                                                     : Theme.colors.tintedSurface(Theme.colors.primary, root.fill))
                                         : (chip.lit ? Theme.colors.contextualNeutralHoverBg(root.fill)
                                                     : Theme.colors.contextualNeutralBg(root.fill))
                    }
                    Text {
                        id: chipText
                        objectName: "numericUnitChipText"
                        anchors.centerIn: parent
                        text: fieldModel.unitShortLabel
                        textFormat: Text.PlainText
                        font: KitFonts.interface(11.5, Font.Bold)
                        color: !root.enabled ? Theme.colors.surfaceDisabledFg
                             : chip.open ? Theme.colors.onTintedSurface(Theme.colors.primary, root.fill)
                             : Theme.colors.textSecondary
                    }
                    PlainTextToolTip {
                        text: L10n.t.changeUnit
                        announced: false
                        visible: chip.hovered && !root.mobile
                    }
                }

                Rectangle {
                    id: stepper
                    objectName: "numericStepper"
                    visible: d.stepperShown
                    anchors.verticalCenter: parent.verticalCenter
                    width: decrease.width + 1 + increase.width
                    height: root.controlHeight
                    radius: 8
                    color: Theme.colors.contextualNeutralBg(root.fill)

                    AppHoldStepperButton {
                        id: decrease
                        objectName: "numericDecrease"
                        height: parent.height
                        mobile: root.mobile
                        hoverFill: Theme.colors.contextualNeutralHoverBg(root.fill)
                        stepper: fieldModel.decreaseStepper
                        icon: AppIcons.fromCodePoint(0xE32A)
                        tooltip: L10n.t.decreaseValue
                    }
                    Rectangle {
                        x: decrease.width
                        anchors.verticalCenter: parent.verticalCenter
                        width: 1
                        height: parent.height * 0.48
                        color: Theme.colors.withAlpha(Theme.colors.dividerColor, 0.6)
                    }
                    AppHoldStepperButton {
                        id: increase
                        objectName: "numericIncrease"
                        x: decrease.width + 1
                        height: parent.height
                        mobile: root.mobile
                        hoverFill: Theme.colors.contextualNeutralHoverBg(root.fill)
                        stepper: fieldModel.increaseStepper
                        icon: AppIcons.fromCodePoint(0xE3D4)
                        tooltip: L10n.t.increaseValue
                    }
                }

                AppInteractiveScale {
                    id: presetsButton
                    objectName: "numericPresetsButton"
                    visible: fieldModel.hasPresets
                    anchors.verticalCenter: parent.verticalCenter
                    width: root.controlHeight
                    height: root.controlHeight
                    scaleDown: 0.92
                    hasTap: true
                    hoverTracking: true
                    interactive: root.enabled
                    Accessible.role: Accessible.ButtonMenu
                    Accessible.name: L10n.t.quickPresets
                    onTapped: root.openPresets()

                    readonly property bool open: fieldModel.presetsOpen
                    readonly property bool lit: hovered && root.enabled && !root.mobile

                    Rectangle {
                        anchors.fill: parent
                        radius: 8
                        color: presetsButton.open ? (presetsButton.lit ? Theme.colors.tintedHoverSurface(Theme.colors.primary, root.fill)
                                                                       : Theme.colors.tintedSurface(Theme.colors.primary, root.fill))
                                                  : (presetsButton.lit ? Theme.colors.contextualNeutralBg(root.fill) : "transparent")
                    }
                    AppIcon {
                        objectName: "numericPresetsCaret"
                        anchors.centerIn: parent
                        icon: AppIcons.fromCodePoint(0xE136)
                        size: 16
                        rotation: presetsButton.open ? 180 : 0
                        Behavior on rotation {
                            enabled: !Theme.motion.reduced
                            NumberAnimation { duration: Theme.motion.duration(150); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.standardCurve }
                        }
                        color: !root.enabled ? Theme.colors.surfaceDisabledFg
                             : presetsButton.open ? Theme.colors.onTintedSurface(Theme.colors.primary, root.fill)
                             : root.hovered || root.focused ? Theme.colors.textPrimary : Theme.colors.textSecondary
                    }
                    PlainTextToolTip {
                        text: L10n.t.quickPresets
                        announced: false
                        visible: presetsButton.hovered && !root.mobile
                    }
                }
            }
        }

        AppAnimatedSize {
            objectName: "numericErrorArea"
            width: parent.width
            alignment: Qt.AlignTop | Qt.AlignLeft
            duration: 150

            Item {
                width: column.width
                height: fieldModel.hasError ? errorText.implicitHeight + 6 : 0
                Text {
                    id: errorText
                    objectName: "numericErrorText"
                    y: 6
                    width: parent.width
                    visible: fieldModel.hasError
                    text: fieldModel.errorText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: KitFonts.interface(11.5, Font.Medium)
                    color: Theme.colors.errorText
                }
            }
        }
    }

    Component {
        id: unitShortLabel
        Text {
            // The row's value is the unit's index.
            readonly property var row: {
                let p = parent
                while (p && p.value === undefined)
                    p = p.parent
                return p
            }
            text: row && fieldModel.units[row.value] ? String(fieldModel.units[row.value].shortLabel) : ""
            textFormat: Text.PlainText
            font: KitFonts.interface(11.5, Font.Medium)
            color: Theme.colors.textMuted
        }
    }

    Component {
        id: unitSheet
        Column {
            id: sheet
            objectName: "numericUnitSheet"
            spacing: 6
            padding: 16
            width: parent ? parent.width : 360

            Text {
                text: L10n.t.changeUnit
                textFormat: Text.PlainText
                font: KitFonts.interface(15, Font.Bold)
                color: Theme.colors.textPrimary
                bottomPadding: 6
            }
            Repeater {
                model: fieldModel.units
                delegate: AppInteractiveScale {
                    id: row
                    required property var modelData
                    required property int index
                    readonly property bool active: index === fieldModel.unitIndex
                    readonly property color rowFill: active ? Theme.colors.tintedSurface(Theme.colors.tonalPrimarySeed, Theme.colors.surface, -1, 0.14, 0.20)
                                                            : Theme.colors.cardNested
                    readonly property color ink: active ? Theme.colors.readableOn(Theme.colors.harmonizeColor(Theme.colors.tonalPrimarySeed), rowFill)
                                                        : Theme.colors.textPrimary
                    objectName: "numericUnitRow_" + index
                    width: sheet.width - 32
                    height: 44
                    scaleDown: 0.97
                    hasTap: true
                    onTapped: {
                        AppHaptics.selection()
                        ModalRoute.close(row, index)
                    }
                    Rectangle { anchors.fill: parent; radius: 12; color: row.rowFill }
                    Row {
                        x: 14
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: 8
                        Text {
                            text: String(row.modelData.label)
                            textFormat: Text.PlainText
                            font: KitFonts.interface(14, row.active ? Font.Bold : Font.Medium)
                            color: row.ink
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: String(row.modelData.shortLabel)
                            textFormat: Text.PlainText
                            font: KitFonts.interface(12, Font.DemiBold)
                            color: Theme.colors.textMuted
                        }
                    }
                    AppIcon {
                        visible: row.active
                        x: parent.width - 14 - width
                        anchors.verticalCenter: parent.verticalCenter
                        icon: AppIcons.fromCodePoint(0xE182)
                        size: 16
                        color: row.ink
                    }
                }
            }
        }
    }

    Component {
        id: presetSheet
        Column {
            id: sheet
            objectName: "numericPresetSheet"
            readonly property real inner: width - 32
            readonly property int columns: inner >= 340 ? 3 : 2
            readonly property real tileWidth: (inner - (columns - 1) * 8) / columns
            readonly property real tint: Theme.isLight ? 0.14 : 0.20
            spacing: 12
            padding: 16
            width: parent ? parent.width : 360

            Item {
                width: sheet.inner
                height: Math.max(title.implicitHeight, badge.height)
                Text {
                    id: title
                    width: parent.width - badge.width - 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: fieldModel.presetsTitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: KitFonts.interface(15, Font.Bold)
                    color: Theme.colors.textPrimary
                }
                Rectangle {
                    id: badge
                    objectName: "numericPresetSummary"
                    x: parent.width - width
                    anchors.verticalCenter: parent.verticalCenter
                    width: summary.implicitWidth + 20
                    height: 24
                    radius: 12
                    color: Theme.colors.tintedSurface(Theme.colors.primary, Theme.colors.surface)
                    Text {
                        id: summary
                        anchors.centerIn: parent
                        text: fieldModel.summary
                        textFormat: Text.PlainText
                        font: KitFonts.interface(11.5, Font.Bold)
                        color: Theme.colors.onTintedSurface(Theme.colors.primary, Theme.colors.surface)
                    }
                }
            }
            Flow {
                width: sheet.inner
                spacing: 8
                Repeater {
                    model: fieldModel.presets
                    delegate: AppInteractiveScale {
                        id: tile
                        required property var modelData
                        required property int index
                        readonly property bool current: modelData.value === fieldModel.value
                        readonly property color tileFill: current ? Theme.colors.tintedSurface(Theme.colors.primary, Theme.colors.surface, sheet.tint)
                                                                  : Theme.colors.cardNested
                        readonly property color ink: current ? Theme.colors.onTintedSurface(Theme.colors.primary, Theme.colors.surface, sheet.tint)
                                                             : Theme.colors.textPrimary
                        objectName: "numericPresetTile_" + index
                        width: sheet.tileWidth
                        height: 44
                        scaleDown: 0.95
                        hasTap: true
                        onTapped: {
                            AppHaptics.selection()
                            ModalRoute.close(tile, modelData.value)
                        }
                        Rectangle { anchors.fill: parent; radius: 12; color: tile.tileFill }
                        Row {
                            anchors.centerIn: parent
                            spacing: 6
                            AppIcon {
                                visible: tile.current
                                anchors.verticalCenter: parent.verticalCenter
                                icon: AppIcons.fromCodePoint(0xE182)
                                size: 14
                                color: tile.ink
                            }
                            Text {
                                width: Math.min(implicitWidth, tile.width - 16 - (tile.current ? 20 : 0))
                                text: String(tile.modelData.label)
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: KitFonts.interface(13, tile.current ? Font.Bold : Font.DemiBold)
                                color: tile.ink
                            }
                        }
                    }
                }
            }
        }
    }
}
