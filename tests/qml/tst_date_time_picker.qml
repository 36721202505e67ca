import QtQuick
import QtTest
import Korvel

// The date-time picker opened from QML with a callback, driven with real pointer and key
// events. "Now" is Wednesday 3 January 2024, 14:20 in Tashkent (UTC+5).
Item {
    id: top
    width: 1280
    height: 800

    readonly property string markup: "<b>bold</b><img src=\"http://127.0.0.1:9/x.png\">"
    // 2024-01-03T00:00:00Z
    readonly property int jan3: 1704240000

    property var results: []
    function remember(result, dismissed) {
        results.push({ result: result, dismissed: dismissed, tag: result ? result.tag : "" })
    }

    Item { id: focusStart; activeFocusOnTab: true; width: 1; height: 1 }

    TestCase {
        id: test
        name: "DateTimePicker"
        when: windowShown

        function init() {
            TestHooks.setReduceMotion(true)
            TestHooks.setTimeZone("Asia/Tashkent")
            TestHooks.setNow("2024-01-03T09:20:00Z")
            L10n.language = "en"
            top.results = []
            setWindow(1280, 800)
        }

        function cleanup() {
            AppOverlays.dismissAll(top)
            tryVerify(function() { return AppOverlays.openCount(top) === 0 }, 2000, "overlays left open")
            TestHooks.setNow("")
            TestHooks.setTimeZone("")
            TestHooks.setReduceMotion(false)
            L10n.language = "uz"
            setWindow(1280, 800)
        }

        function setWindow(w, h) {
            top.width = w
            top.height = h
            top.Window.window.width = w
            top.Window.window.height = h
            tryCompare(top.Window, "width", w)
            tryCompare(top.Window, "height", h)
            // The test window keeps its content item at the first size: the overlays follow it.
            top.Window.window.contentItem.width = w
            top.Window.window.contentItem.height = h
        }

        // Clicks a part once the positioners around it have placed it.
        function tap(route, name) {
            const item = child(route, name)
            for (let p = item.parent, i = 0; p && i < 6; p = p.parent, ++i)
                waitForItemPolished(p)
            mouseClick(item)
        }

        function open(mode, relative, options) {
            const id = AppDateTimePicker.show(top, mode, relative, options || {}, top.remember)
            verify(id > 0, "nothing opened")
            const route = AppOverlays.overlay(top, id)
            tryCompare(route, "opened", true)
            return route
        }

        function child(route, name) {
            const found = findChild(route.contentItem, name)
            verify(found !== null, "no " + name)
            return found
        }

        function pickerOf(route) { return child(route, "dateTimePickerView").model }

        function test_dialog_on_a_wide_window_picks_a_date_and_time() {
            const route = open(AppDateTimePickerMode.DateTime, false)
            const card = child(route, "pickerCard")
            compare(card.width, 440)
            compare(Math.round(card.x + card.width / 2), 640)
            compare(child(route, "pickerTitle").text, "Pick date & time")
            const picker = pickerOf(route)
            // Today at the next whole hour.
            compare(picker.previewTag, "<t:" + (top.jan3 + 10 * 3600) + ":f>")

            tap(route, "datePill1")
            tap(route, "timeTab")
            verify(child(route, "clockCard").visible)
            verify(!child(route, "calendarCard").visible)
            tap(route, "hourPill18")
            tap(route, "minutePill30")
            // Tomorrow 18:30 in Tashkent is 13:30 UTC.
            const expected = "<t:" + (top.jan3 + 86400 + 13 * 3600 + 1800) + ":f>"
            compare(child(route, "previewTag").text, expected)
            tap(route, "selectButton")
            tryCompare(top.results, "length", 1)
            compare(top.results[0].dismissed, false)
            compare(top.results[0].tag, expected)
            compare(top.results[0].result.hour, 18)
            compare(top.results[0].result.minute, 30)
            verify(!top.results[0].result.isRelative)
        }

        function test_cancel_close_and_escape_give_nothing_data() {
            return [{ tag: "cancel", how: "cancelButton" }, { tag: "close", how: "closeButton" }, { tag: "escape", how: "" }]
        }
        function test_cancel_close_and_escape_give_nothing(data) {
            const route = open(AppDateTimePickerMode.Date, false)
            if (data.how === "")
                keyClick(Qt.Key_Escape)
            else
                tap(route, data.how)
            tryCompare(top.results, "length", 1)
            compare(top.results[0].dismissed, true)
            compare(top.results[0].result, undefined)
        }

        function test_days_outside_the_range_and_select_while_outside() {
            const tomorrow = new Date(Date.UTC(2024, 0, 3, 20, 0)) // 4 January 01:00 in Tashkent
            const route = open(AppDateTimePickerMode.Date, false, { firstDate: tomorrow })
            const picker = pickerOf(route)
            verify(picker.dayCells[2].selected)
            const select = child(route, "selectButton")
            verify(!select.interactive, "today lies before the first date")
            const todayPill = child(route, "datePill0")
            verify(!todayPill.interactive)
            const today = child(route, "day3")
            verify(!today.interactive)
            mouseClick(today)
            mouseClick(select)
            compare(top.results.length, 0)
            tap(route, "day5")
            verify(picker.dayCells[4].selected)
            verify(select.interactive)
            mouseClick(select)
            tryCompare(top.results, "length", 1)
            // Date mode keeps the default hour: 5 January 15:00 in Tashkent.
            compare(top.results[0].tag, "<t:" + (top.jan3 + 2 * 86400 + 10 * 3600) + ":d>")
        }

        function test_month_and_year_navigation() {
            const route = open(AppDateTimePickerMode.Date, false, { lastDate: new Date(Date.UTC(2024, 0, 31, 12)) })
            const picker = pickerOf(route)
            tap(route, "nextMonth")
            compare(picker.monthTitle, "February 2024")
            verify(!child(route, "day1").interactive, "a month past the last date is wholly disabled")
            tap(route, "monthTitle")
            verify(child(route, "yearMonthPicker").visible)
            verify(!child(route, "dayGrid").visible)
            tap(route, "nextYear")
            compare(picker.calendarYear, 2025)
            tap(route, "month3")
            compare(picker.monthTitle, "March 2025")
            verify(!child(route, "yearMonthPicker").visible)
            tap(route, "previousMonth")
            compare(picker.monthTitle, "February 2025")
        }

        function test_clock_steppers_wrap_and_grids_choose() {
            const route = open(AppDateTimePickerMode.Time, false, { initialHour: 23, initialMinute: 59 })
            const picker = pickerOf(route)
            compare(child(route, "pickerTitle").text, "Select time")
            tap(route, "hourUp")
            tap(route, "minuteUp")
            compare(picker.hourText, "00")
            compare(picker.minuteText, "00")
            tap(route, "hourDown")
            tap(route, "minuteDown")
            compare(picker.hourText, "23")
            compare(picker.minuteText, "59")

            tap(route, "hourValue")
            verify(picker.hourGridOpen)
            tap(route, "hourCell7")
            verify(!picker.hourGridOpen)
            tap(route, "minuteValue")
            tap(route, "minuteCell35")
            compare(picker.previewTag, "<t:07:35>")
            tap(route, "minuteValue")
            tap(route, "gridClose")
            verify(!picker.minuteGridOpen)
            compare(picker.previewTag, "<t:07:35>")
        }

        function test_relative_card_toggles_and_the_preview_follows() {
            const route = open(AppDateTimePickerMode.Time, true, { initialHour: 9, initialMinute: 0 })
            const picker = pickerOf(route)
            const card = child(route, "relativeCard")
            const sw = child(route, "relativeSwitch")
            mouseClick(sw) // the switch takes no input of its own: the card toggles
            verify(picker.relative)
            verify(sw.value)
            compare(child(route, "previewTag").text, "<t:09:00:R>")
            mouseClick(card, 20, 20)
            verify(!picker.relative)
            compare(child(route, "previewText").text, picker.previewText)
        }

        function test_keyboard_reaches_the_controls() {
            const route = open(AppDateTimePickerMode.DateTime, false)
            const picker = pickerOf(route)
            const timeTab = child(route, "timeTab")
            for (let i = 0; i < 6 && !timeTab.activeFocus; ++i)
                keyClick(Qt.Key_Tab)
            verify(timeTab.activeFocus, "Tab reaches the time tab")
            keyClick(Qt.Key_Space)
            compare(picker.activeTab, 1)
            const select = child(route, "selectButton")
            for (let j = 0; j < 40 && !select.activeFocus; ++j)
                keyClick(Qt.Key_Tab)
            verify(select.activeFocus, "Tab reaches Select")
            keyClick(Qt.Key_Return)
            tryCompare(top.results, "length", 1)
            compare(top.results[0].dismissed, false)
        }

        function test_caller_title_is_plain_text() {
            const route = open(AppDateTimePickerMode.Date, false, { title: top.markup })
            const title = child(route, "pickerTitle")
            compare(title.text, top.markup)
            compare(title.textFormat, Text.PlainText)
        }

        function test_phone_windows_data() {
            return [
                { tag: "phone: sheet", w: 390, h: 844, sheet: true },
                { tag: "short phone: dialog 376 wide", w: 400, h: 480, sheet: false, width: 376, maxHeight: 0.92 * 456 },
            ]
        }
        function test_phone_windows(data) {
            setWindow(data.w, data.h)
            const route = open(AppDateTimePickerMode.DateTime, true)
            const view = child(route, "dateTimePickerView")
            compare(view.isSheet, data.sheet)
            if (data.sheet) {
                const panel = child(route, "sheetPanel")
                compare(panel.width, data.w)
            } else {
                const card = child(route, "pickerCard")
                compare(card.width, data.width)
                verify(card.height <= data.maxHeight + 0.01, "card height " + card.height)
                verify(child(route, "pickerBody").interactive, "the body scrolls in a short frame")
            }
            tap(route, "selectButton")
            tryCompare(top.results, "length", 1)
            compare(top.results[0].tag, "<t:" + (top.jan3 + 10 * 3600) + ":f>")
        }
    }
}
