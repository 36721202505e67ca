import QtQuick
import Korvel

// The date-time picker shown open, inline, in each mode and view: as the dialog card on wide
// windows and as the sheet's content on phones.
Item {
    id: page

    property bool compact: false

    readonly property real margin: compact ? 16 : 24
    readonly property real frameWidth: compact ? width - 2 * margin : 440
    // A fixed day, so the calendar pictures stay the same from day to day.
    readonly property date chosen: new Date(2024, 4, 14, 18, 30)
    readonly property date rangeStart: new Date(2024, 0, 1, 12, 0)
    readonly property date rangeEnd: new Date(2030, 11, 31, 12, 0)

    implicitHeight: content.implicitHeight + 2 * margin

    // Its own backdrop, so that the whole page shows however tall the host's picture is.
    Rectangle {
        anchors.fill: parent
        color: Theme.colors.background
    }

    component Caption: Text {
        textFormat: Text.PlainText
        font: KitFont.of(12, 600)
        color: Theme.colors.textMuted
    }

    // The picker open in its frame: a card with the dialog's shadow, or the sheet's surface.
    component Open: Column {
        id: example
        property string caption
        property alias picker: view
        property alias mode: view.mode
        property alias showRelativeToggle: view.showRelativeToggle
        property alias initialDateTime: view.initialDateTime
        property alias firstDate: view.firstDate
        property alias lastDate: view.lastDate
        property alias title: view.title
        // Runs on the picker's model once it is built (a tab, an open grid).
        property var prepare: null
        spacing: 8
        Caption { text: example.caption }
        Item {
            width: page.frameWidth
            height: view.implicitHeight
            AppElevationShadow {
                visible: !page.compact
                anchors.fill: parent
                anchors.margins: -margin
                shadows: Theme.colors.shadowLevel(3)
                radius: 16
            }
            Rectangle {
                anchors.fill: parent
                radius: page.compact ? 0 : 16
                color: Theme.colors.surface
                border.width: page.compact ? 1 : 0
                border.color: Theme.colors.border
            }
            AppDateTimePickerView {
                id: view
                anchors.fill: parent
                isSheet: page.compact
                Component.onCompleted: if (example.prepare) example.prepare(view.model)
            }
        }
    }

    Flow {
        id: content
        x: page.margin
        y: page.margin
        width: page.width - 2 * page.margin
        spacing: page.compact ? 24 : 32

        Open {
            caption: "date & time: calendar, with the relative card"
            mode: AppDateTimePickerMode.DateTime
            showRelativeToggle: true
            initialDateTime: page.chosen
            firstDate: page.rangeStart
            lastDate: page.rangeEnd
        }
        Open {
            caption: "date & time: clock tab, relative on"
            mode: AppDateTimePickerMode.DateTime
            showRelativeToggle: true
            initialDateTime: page.chosen
            firstDate: page.rangeStart
            lastDate: page.rangeEnd
            prepare: function(model) { model.selectTab(1); model.toggleRelative() }
        }
        Open {
            caption: "date: days before the first date disabled"
            mode: AppDateTimePickerMode.Date
            initialDateTime: page.chosen
            firstDate: new Date(2024, 4, 10, 12, 0)
            lastDate: page.rangeEnd
        }
        Open {
            caption: "date: year and month picker open"
            mode: AppDateTimePickerMode.Date
            initialDateTime: page.chosen
            firstDate: page.rangeStart
            lastDate: page.rangeEnd
            prepare: function(model) { model.toggleYearMonthPicker() }
        }
        Open {
            caption: "time"
            mode: AppDateTimePickerMode.Time
            initialDateTime: page.chosen
            firstDate: page.rangeStart
            lastDate: page.rangeEnd
        }
        Open {
            caption: "time: hour grid open, caller's <b>title</b> as text"
            mode: AppDateTimePickerMode.Time
            initialDateTime: page.chosen
            firstDate: page.rangeStart
            lastDate: page.rangeEnd
            title: "Reminder <b>at</b>"
            prepare: function(model) { model.openHourGrid() }
        }
        Open {
            caption: "time: minute grid open"
            mode: AppDateTimePickerMode.Time
            initialDateTime: page.chosen
            firstDate: page.rangeStart
            lastDate: page.rangeEnd
            prepare: function(model) { model.openMinuteGrid() }
        }
    }
}
