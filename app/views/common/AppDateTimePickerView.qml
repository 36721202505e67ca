import QtQuick
import Korvel

// The date-time picker's content, in a dialog frame or a bottom sheet: the header, a body that
// scrolls when the frame is short (segment tabs, calendar or clock, relative card, live
// preview) and the Cancel and Select buttons. AppDateTimePickerModel holds the state and every
// rule; this view lays it out and forwards taps and keys. Select closes the modal with the
// result; Cancel, the close button, Escape and the barrier close it with nothing.
FocusScope {
    id: view
    objectName: "dateTimePickerView"

    // AppDateTimePickerMode: Time, Date or DateTime.
    property int mode: AppDateTimePickerMode.DateTime
    property bool showRelativeToggle: false
    property date initialDateTime
    property int initialHour: -1
    property int initialMinute: -1
    property date firstDate
    property date lastDate
    property string title
    // Square corners and no shadow of its own in a sheet (the sheet draws the surface).
    property bool isSheet: false

    readonly property AppDateTimePickerModel model: picker
    readonly property var colors: Theme.colors
    readonly property bool mobileWindow: Window.window ? ScreenSize.isMobile(Window.width, Window.height) : false
    readonly property real padding: isSheet ? 16 : 20
    readonly property real gap: 12
    readonly property var icons: ({
        date: AppIcons.fromCodePoint(0xE7B4),
        time: AppIcons.fromCodePoint(0xE19A),
        dateTime: AppIcons.fromCodePoint(0xE712),
        close: AppIcons.fromCodePoint(0xE4F6),
        previous: AppIcons.fromCodePoint(0xE138),
        next: AppIcons.fromCodePoint(0xE13A),
        up: AppIcons.fromCodePoint(0xE13C),
        down: AppIcons.fromCodePoint(0xE136),
        preview: AppIcons.fromCodePoint(0xE6A2),
        notice: AppIcons.fromCodePoint(0xE288)
    })

    function select() {
        const result = picker.selectResult()
        if (result !== undefined && result !== null)
            ModalRoute.close(view, result)
    }
    function cancel() { ModalRoute.maybeDismiss(view) }

    focus: true
    implicitWidth: 440
    implicitHeight: padding + header.height + gap + body.contentHeight + gap + actions.height + padding

    AppDateTimePickerModel {
        id: picker
        mode: view.mode
        showRelativeToggle: view.showRelativeToggle
        initialDateTime: view.initialDateTime
        initialHour: view.initialHour
        initialMinute: view.initialMinute
        firstDate: view.firstDate
        lastDate: view.lastDate
        title: view.title
    }

    // A pressable surface: press scale, light cue, focus ring on windows with a keyboard.
    component Tap: AppInteractiveScale {
        id: tap
        property color fill: "transparent"
        property real radius: 10
        property bool focusable: !view.mobileWindow
        hasTap: true
        sizedByContent: false
        activeFocusOnTab: focusable && interactive
        Rectangle {
            anchors.fill: parent
            radius: tap.radius
            color: tap.fill
            antialiasing: true
            border.width: tap.activeFocus ? 2 : 0
            border.color: view.colors.primary
        }
    }

    component Label: Text {
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        verticalAlignment: Text.AlignVCenter
    }

    // A square button with one icon (month and year navigation, steppers' arrows, close).
    component IconTap: Tap {
        id: iconTap
        property var icon
        property color iconColor: view.colors.textPrimary
        property real iconSize: 16
        width: 32
        height: 32
        fill: view.colors.inputBg
        AppIcon {
            anchors.centerIn: parent
            icon: iconTap.icon
            size: iconTap.iconSize
            color: iconTap.iconColor
        }
    }

    // A shortcut pill (dates, hours).
    component Pill: Tap {
        id: pill
        property string text
        property bool selected: false
        width: pillLabel.implicitWidth + 28
        height: 32
        radius: 16
        fill: selected ? view.colors.primary : view.colors.inputBg
        opacity: interactive ? 1 : 0.45
        Label {
            id: pillLabel
            anchors.centerIn: parent
            text: pill.text
            color: pill.selected ? view.colors.onPrimary : view.colors.textSecondary
            font: KitFont.of(12.5, 600)
        }
    }

    // A cell of the month, hour or minute grids.
    component GridCell: Tap {
        id: cell
        property string text
        property bool selected: false
        property bool mono: false
        fill: selected ? view.colors.primary : view.colors.inputBg
        Label {
            anchors.centerIn: parent
            text: cell.text
            color: cell.selected ? view.colors.onPrimary : view.colors.textPrimary
            font.family: cell.mono ? "monospace" : KitFont.of(13, 600).family
            font.pixelSize: 14
            font.weight: cell.selected ? (cell.mono ? Font.ExtraBold : Font.Bold) : Font.DemiBold
        }
    }

    // A card of the body.
    component Card: Rectangle {
        default property alias cardContent: cardColumn.data
        property alias spacing: cardColumn.spacing
        width: parent ? parent.width : 0
        height: cardColumn.implicitHeight + 24
        radius: 14
        color: view.colors.cardNested
        Column {
            id: cardColumn
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 12
        }
    }

    // ---- Header.
    Item {
        id: header
        objectName: "pickerHeader"
        x: view.padding
        y: view.padding
        width: view.width - 2 * view.padding
        height: 44

        Rectangle {
            id: headerTile
            width: 40
            height: 40
            anchors.verticalCenter: parent.verticalCenter
            radius: 12
            color: view.colors.tintedSurface(view.colors.primary, view.colors.surface)
            AppIcon {
                anchors.centerIn: parent
                size: 20
                color: view.colors.onTintedSurface(view.colors.primary, view.colors.surface)
                icon: view.title !== "" || picker.mode === AppDateTimePickerMode.Time ? view.icons.time
                      : picker.mode === AppDateTimePickerMode.Date ? view.icons.date : view.icons.dateTime
            }
        }
        Column {
            anchors.left: headerTile.right
            anchors.leftMargin: 12
            anchors.right: closeButton.left
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            Label {
                objectName: "pickerTitle"
                width: parent.width
                text: picker.titleText
                color: view.colors.textPrimary
                font: KitFont.of(16, 700)
            }
            Label {
                width: parent.width
                text: picker.timeZoneBadge
                color: view.colors.textMuted
                font: KitFont.of(12, 400)
            }
        }
        IconTap {
            id: closeButton
            objectName: "closeButton"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            icon: view.icons.close
            iconColor: view.colors.textMuted
            onTapped: view.cancel()
        }
    }

    // ---- Body.
    Flickable {
        id: body
        objectName: "pickerBody"
        x: view.padding
        y: header.y + header.height + view.gap
        width: view.width - 2 * view.padding
        height: Math.max(0, view.height - y - view.gap - actions.height - view.padding)
        contentWidth: width
        contentHeight: bodyColumn.implicitHeight
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: bodyColumn
            width: body.width
            spacing: view.gap

            // Segment tabs (date-time mode).
            Rectangle {
                objectName: "segmentTabs"
                visible: picker.showsTabs
                width: parent.width
                height: 44
                radius: 12
                color: view.colors.inputBg
                Row {
                    x: 4
                    y: 4
                    spacing: 4
                    Repeater {
                        model: 2
                        Tap {
                            id: tab
                            required property int index
                            readonly property bool active: picker.activeTab === index
                            objectName: index === 0 ? "dateTab" : "timeTab"
                            width: (bodyColumn.width - 12) / 2
                            height: 36
                            radius: 9
                            fill: active ? view.colors.primary : "transparent"
                            Behavior on fill { ColorAnimation { duration: Theme.motion.duration(150); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.enterCurve } }
                            onTapped: picker.selectTab(index)
                            Row {
                                anchors.centerIn: parent
                                width: Math.min(implicitWidth, tab.width - 16)
                                spacing: 6
                                AppIcon {
                                    id: tabIcon
                                    anchors.verticalCenter: parent.verticalCenter
                                    size: 15
                                    icon: tab.index === 0 ? view.icons.date : view.icons.time
                                    color: tab.active ? view.colors.onPrimary : view.colors.textSecondary
                                }
                                Label {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: Math.min(implicitWidth, tab.width - 16 - tabIcon.width - 6)
                                    text: tab.index === 0 ? picker.dateTabText : picker.timeTabText
                                    color: tab.active ? view.colors.onPrimary : view.colors.textSecondary
                                    font: KitFont.of(13, tab.active ? 700 : 600)
                                }
                            }
                        }
                    }
                }
            }

            // Calendar.
            Card {
                objectName: "calendarCard"
                visible: picker.showsCalendar

                Flickable {
                    width: parent.width
                    height: 32
                    contentWidth: datePillRow.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Row {
                        id: datePillRow
                        spacing: 8
                        Repeater {
                            model: picker.datePills.length
                            Pill {
                                required property int index
                                readonly property var entry: picker.datePills[index]
                                objectName: "datePill" + index
                                text: entry.label
                                selected: entry.selected
                                interactive: entry.enabled
                                onTapped: picker.chooseDatePill(index)
                            }
                        }
                    }
                }

                Item {
                    width: parent.width
                    height: 32
                    IconTap {
                        objectName: "previousMonth"
                        icon: view.icons.previous
                        onTapped: picker.previousMonth()
                    }
                    Tap {
                        id: monthTitle
                        objectName: "monthTitle"
                        anchors.centerIn: parent
                        width: monthTitleRow.implicitWidth + 20
                        height: 32
                        fill: picker.yearMonthPickerOpen ? view.colors.tintedSurface(view.colors.primary, view.colors.surface) : "transparent"
                        onTapped: picker.toggleYearMonthPicker()
                        Row {
                            id: monthTitleRow
                            anchors.centerIn: parent
                            spacing: 6
                            Label {
                                anchors.verticalCenter: parent.verticalCenter
                                text: picker.monthTitle
                                color: picker.yearMonthPickerOpen ? view.colors.onTintedSurface(view.colors.primary, view.colors.surface) : view.colors.textPrimary
                                font: KitFont.of(14.5, 700)
                            }
                            AppIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                size: 14
                                icon: picker.yearMonthPickerOpen ? view.icons.up : view.icons.down
                                color: picker.yearMonthPickerOpen ? view.colors.primaryText : view.colors.textMuted
                            }
                        }
                    }
                    IconTap {
                        objectName: "nextMonth"
                        anchors.right: parent.right
                        icon: view.icons.next
                        onTapped: picker.nextMonth()
                    }
                }

                // Year-month picker.
                Column {
                    objectName: "yearMonthPicker"
                    visible: picker.yearMonthPickerOpen
                    width: parent.width
                    spacing: 10
                    Item {
                        width: parent.width
                        height: 32
                        IconTap {
                            objectName: "previousYear"
                            icon: view.icons.previous
                            onTapped: picker.previousYear()
                        }
                        Label {
                            anchors.centerIn: parent
                            text: String(picker.calendarYear)
                            color: view.colors.textPrimary
                            font: KitFont.of(17, 800)
                        }
                        IconTap {
                            objectName: "nextYear"
                            anchors.right: parent.right
                            icon: view.icons.next
                            onTapped: picker.nextYear()
                        }
                    }
                    Grid {
                        id: monthGrid
                        columns: 3
                        spacing: 8
                        readonly property real cellWidth: (parent.width - 2 * spacing) / 3
                        Repeater {
                            model: 12
                            GridCell {
                                required property int index
                                objectName: "month" + (index + 1)
                                width: monthGrid.cellWidth
                                height: monthGrid.cellWidth / 2.2
                                text: picker.monthLabels[index] || ""
                                selected: picker.calendarMonth === index + 1
                                onTapped: picker.chooseMonth(index + 1)
                            }
                        }
                    }
                }

                // Weekdays and days.
                Column {
                    visible: !picker.yearMonthPickerOpen
                    width: parent.width
                    spacing: 4
                    readonly property real cell: Math.floor(width / 7)
                    Row {
                        Repeater {
                            model: 7
                            Label {
                                required property int index
                                width: dayGrid.cell
                                height: 24
                                horizontalAlignment: Text.AlignHCenter
                                text: picker.weekdayLabels[index] || ""
                                color: view.colors.textMuted
                                font: KitFont.of(11.5, 700)
                            }
                        }
                    }
                    Grid {
                        id: dayGrid
                        objectName: "dayGrid"
                        columns: 7
                        readonly property real cell: Math.floor(parent.width / 7)
                        Repeater {
                            model: picker.leadingBlankDays
                            Item { width: dayGrid.cell; height: dayGrid.cell }
                        }
                        Repeater {
                            model: picker.dayCells.length
                            Item {
                                id: dayBox
                                required property int index
                                readonly property var entry: picker.dayCells[index]
                                width: dayGrid.cell
                                height: dayGrid.cell
                                Tap {
                                    id: day
                                    objectName: "day" + dayBox.entry.day
                                    anchors.fill: parent
                                    anchors.margins: 2
                                    interactive: !dayBox.entry.outOfRange
                                    focusable: !view.mobileWindow
                                    fill: dayBox.entry.selected ? view.colors.primary
                                          : dayBox.entry.today ? view.colors.tintedSurface(view.colors.primary, view.colors.surface)
                                          : "transparent"
                                    onTapped: picker.chooseDay(dayBox.entry.day)
                                    Label {
                                        anchors.centerIn: parent
                                        text: String(dayBox.entry.day)
                                        color: dayBox.entry.selected ? view.colors.onPrimary
                                               : dayBox.entry.outOfRange ? view.colors.surfaceDisabledFg
                                               : dayBox.entry.today ? view.colors.onTintedSurface(view.colors.primary, view.colors.surface)
                                               : view.colors.textPrimary
                                        font: KitFont.of(13.5, dayBox.entry.selected || dayBox.entry.today ? 700 : 500)
                                    }
                                }
                            }
                        }
                    }
                }
            }

            // Clock.
            Card {
                id: clockCard
                objectName: "clockCard"
                visible: picker.showsClock
                readonly property bool gridOpen: picker.hourGridOpen || picker.minuteGridOpen

                Flickable {
                    visible: !clockCard.gridOpen
                    width: parent.width
                    height: 32
                    contentWidth: hourPillRow.implicitWidth
                    flickableDirection: Flickable.HorizontalFlick
                    boundsBehavior: Flickable.StopAtBounds
                    clip: true
                    Row {
                        id: hourPillRow
                        spacing: 8
                        Repeater {
                            model: picker.hourPills.length
                            Pill {
                                required property int index
                                readonly property var entry: picker.hourPills[index]
                                objectName: "hourPill" + entry.hour
                                text: entry.label
                                selected: entry.selected
                                onTapped: picker.chooseHour(entry.hour)
                            }
                        }
                    }
                }

                Row {
                    visible: !clockCard.gridOpen
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 12
                    Repeater {
                        model: 2
                        Row {
                            required property int index
                            spacing: 12
                            Label {
                                visible: index === 1
                                anchors.verticalCenter: parent.verticalCenter
                                text: ":"
                                color: view.colors.primaryText
                                font: KitFont.of(30, 800)
                            }
                            Column {
                                id: stepper
                                readonly property bool isHour: index === 0
                                spacing: 6
                                Label {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: stepper.isHour ? L10n.t.hourLabel : L10n.t.minuteLabel
                                    color: view.colors.textMuted
                                    font: KitFont.of(11, 700)
                                }
                                IconTap {
                                    objectName: stepper.isHour ? "hourUp" : "minuteUp"
                                    width: 72
                                    height: 28
                                    icon: view.icons.up
                                    iconColor: view.colors.textMuted
                                    onTapped: stepper.isHour ? picker.stepHour(1) : picker.stepMinute(1)
                                }
                                Tap {
                                    objectName: stepper.isHour ? "hourValue" : "minuteValue"
                                    width: 72
                                    height: 56
                                    radius: 12
                                    fill: view.colors.inputBg
                                    onTapped: stepper.isHour ? picker.openHourGrid() : picker.openMinuteGrid()
                                    Label {
                                        anchors.centerIn: parent
                                        text: stepper.isHour ? picker.hourText : picker.minuteText
                                        color: view.colors.textPrimary
                                        font.family: "monospace"
                                        font.pixelSize: 30
                                        font.weight: Font.Black
                                    }
                                }
                                IconTap {
                                    objectName: stepper.isHour ? "hourDown" : "minuteDown"
                                    width: 72
                                    height: 28
                                    icon: view.icons.down
                                    iconColor: view.colors.textMuted
                                    onTapped: stepper.isHour ? picker.stepHour(-1) : picker.stepMinute(-1)
                                }
                            }
                        }
                    }
                }

                Row {
                    visible: !clockCard.gridOpen
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    Repeater {
                        model: picker.minutePills.length
                        Tap {
                            id: minutePill
                            required property int index
                            readonly property var entry: picker.minutePills[index]
                            objectName: "minutePill" + entry.minute
                            width: 56
                            height: 30
                            radius: 8
                            fill: entry.selected ? view.colors.primary : view.colors.inputBg
                            onTapped: picker.chooseMinute(entry.minute)
                            Label {
                                anchors.centerIn: parent
                                text: minutePill.entry.label
                                color: minutePill.entry.selected ? view.colors.onPrimary : view.colors.textSecondary
                                font: KitFont.of(12.5, 600)
                            }
                        }
                    }
                }

                // Hour or minute grid.
                Column {
                    id: clockGrid
                    objectName: picker.hourGridOpen ? "hourGrid" : "minuteGrid"
                    visible: clockCard.gridOpen
                    width: parent.width
                    spacing: 10
                    readonly property bool hours: picker.hourGridOpen
                    readonly property int columns: hours ? 6 : 4
                    readonly property var cells: hours ? picker.hourCells : picker.minuteCells
                    Item {
                        width: parent.width
                        height: 30
                        Label {
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - gridClose.width - 8
                            text: clockGrid.hours ? L10n.t.selectHour : L10n.t.selectMinute
                            color: view.colors.textPrimary
                            font: KitFont.of(14, 700)
                        }
                        Tap {
                            id: gridClose
                            objectName: "gridClose"
                            anchors.right: parent.right
                            width: gridCloseLabel.implicitWidth + 20
                            height: 28
                            radius: 8
                            fill: view.colors.inputBg
                            onTapped: picker.closeGrid()
                            Label {
                                id: gridCloseLabel
                                anchors.centerIn: parent
                                text: L10n.t.close
                                color: view.colors.textSecondary
                                font: KitFont.of(12, 600)
                            }
                        }
                    }
                    Grid {
                        id: clockCells
                        columns: clockGrid.columns
                        spacing: 6
                        readonly property real cellWidth: (parent.width - (columns - 1) * spacing) / columns
                        Repeater {
                            model: clockGrid.visible ? clockGrid.cells.length : 0
                            GridCell {
                                required property int index
                                readonly property var entry: clockGrid.cells[index]
                                objectName: clockGrid.hours ? "hourCell" + entry.hour : "minuteCell" + entry.minute
                                width: clockCells.cellWidth
                                height: clockCells.cellWidth / (clockGrid.hours ? 1.4 : 1.6)
                                mono: true
                                text: entry.label
                                selected: entry.selected
                                onTapped: clockGrid.hours ? picker.chooseHour(entry.hour) : picker.chooseMinute(entry.minute)
                            }
                        }
                    }
                }
            }

            // Relative toggle.
            AppInteractiveScale {
                id: relativeCard
                objectName: "relativeCard"
                visible: picker.showRelativeToggle
                width: parent.width
                height: relativeRow.implicitHeight + 24
                sizedByContent: false
                hasTap: true
                scaleDown: 0.985
                hoverTracking: !view.mobileWindow
                activeFocusOnTab: !view.mobileWindow
                onTapped: picker.toggleRelative()
                Rectangle {
                    anchors.fill: parent
                    radius: 14
                    color: relativeCard.hovered || relativeCard.activeFocus ? view.colors.cardNestedHover : view.colors.cardNested
                    border.width: relativeCard.activeFocus ? 2 : 0
                    border.color: view.colors.primary
                }
                Row {
                    id: relativeRow
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 12
                    Rectangle {
                        width: 36
                        height: 36
                        anchors.verticalCenter: parent.verticalCenter
                        radius: 10
                        color: picker.relative ? view.colors.tintedSurface(view.colors.accent, view.colors.cardNested) : view.colors.neutralFill
                        AppIcon {
                            anchors.centerIn: parent
                            size: 18
                            icon: view.icons.time
                            color: picker.relative ? view.colors.onTintedSurface(view.colors.accent, view.colors.cardNested) : view.colors.textMuted
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 36 - 44 - 24
                        spacing: 2
                        Label {
                            width: parent.width
                            text: L10n.t.showRemainingTime
                            color: view.colors.textPrimary
                            font: KitFont.of(14, 700)
                        }
                        Label {
                            objectName: "relativeSubtitle"
                            width: parent.width
                            text: picker.relativeSubtitle
                            color: picker.relative ? view.colors.accentText : view.colors.textMuted
                            font: KitFont.of(12.5, 500)
                        }
                    }
                    AppSwitch {
                        objectName: "relativeSwitch"
                        anchors.verticalCenter: parent.verticalCenter
                        value: picker.relative
                        activeColor: view.colors.accent
                        takesInput: false
                    }
                }
            }

            // Live preview.
            Card {
                objectName: "previewCard"
                spacing: 8
                Item {
                    width: parent.width
                    height: 24
                    AppIcon {
                        id: previewIcon
                        anchors.verticalCenter: parent.verticalCenter
                        size: 16
                        icon: view.icons.preview
                        color: view.colors.primaryText
                    }
                    Label {
                        id: previewLabel
                        anchors.left: previewIcon.right
                        anchors.leftMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, parent.width - 24 - 80)
                        text: L10n.t.preview + ":"
                        color: view.colors.textMuted
                        font: KitFont.of(11.5, 700)
                    }
                    Rectangle {
                        anchors.left: previewLabel.right
                        anchors.leftMargin: 8
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(tagText.implicitWidth + 16, parent.width - x)
                        height: 22
                        radius: 11
                        color: view.colors.neutralFill
                        Label {
                            id: tagText
                            objectName: "previewTag"
                            x: 8
                            anchors.verticalCenter: parent.verticalCenter
                            width: parent.width - 16
                            text: picker.previewTag
                            color: view.colors.textMuted
                            font.family: "monospace"
                            font.pixelSize: 12
                        }
                    }
                }
                Text {
                    objectName: "previewText"
                    width: parent.width
                    text: picker.previewText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: picker.relative ? view.colors.accentText : view.colors.primaryText
                    font: KitFont.of(17, 800)
                }
                Row {
                    width: parent.width
                    spacing: 6
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 13
                        icon: view.icons.notice
                        color: view.colors.textMuted
                    }
                    Text {
                        width: parent.width - 19
                        text: L10n.t.timezoneNotice
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: view.colors.textMuted
                        font: KitFont.of(11.5, 400)
                    }
                }
            }
        }
    }

    // ---- Actions.
    Row {
        id: actions
        x: view.padding
        y: view.height - view.padding - height
        width: view.width - 2 * view.padding
        height: 42
        spacing: 10
        Tap {
            objectName: "cancelButton"
            width: (actions.width - actions.spacing) * 2 / 5
            height: 42
            radius: 12
            fill: view.colors.neutralFill
            onTapped: view.cancel()
            Label {
                anchors.centerIn: parent
                text: L10n.t.cancel
                color: view.colors.textSecondary
                font: KitFont.of(14, 600)
            }
        }
        Tap {
            objectName: "selectButton"
            width: (actions.width - actions.spacing) * 3 / 5
            height: 42
            radius: 12
            interactive: picker.selectEnabled
            opacity: interactive ? 1 : 0.45
            fill: view.colors.primary
            onTapped: view.select()
            Label {
                anchors.centerIn: parent
                text: L10n.t.selectAction
                color: view.colors.onPrimary
                font: KitFont.of(14, 700)
            }
        }
    }
}
