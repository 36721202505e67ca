import QtQuick
import QtTest
import Korvel

// Size classes of the window and of the space a builder gets.
Item {
    id: top
    width: 1280
    height: 800

    Component { id: phoneLayout; Item { objectName: "phone"; implicitWidth: 120; implicitHeight: 30 } }
    Component { id: tabletLayout; Item { objectName: "tablet"; implicitWidth: 120; implicitHeight: 30 } }
    Component { id: wideLayout; Item { objectName: "wide"; implicitWidth: 120; implicitHeight: 30 } }
    function pick(size) {
        return size === ScreenSize.Mobile ? phoneLayout : size === ScreenSize.Tablet ? tabletLayout : wideLayout
    }

    Item {
        id: probe
        anchors.fill: parent
        readonly property int screenSize: ResponsiveContext.screenSize
        readonly property bool bottomSheets: ResponsiveContext.shouldUseBottomSheet
        readonly property bool shortScreen: ResponsiveContext.isShortScreen
        readonly property bool mobileOrTablet: ResponsiveContext.isMobileOrTablet
    }
    ResponsiveBuilder {
        id: fullBuilder
        anchors.fill: parent
        builder: top.pick
    }
    ResponsiveBuilder {
        id: paneBuilder
        width: 600
        height: 500
        builder: top.pick
    }
    Row {
        ResponsiveBuilder {
            id: unboundedBuilder
            availableWidth: Infinity
            availableHeight: top.height
            builder: top.pick
        }
    }

    TestCase {
        name: "ResponsiveBuilder"
        when: windowShown

        function resize(w, h) {
            top.width = w
            top.height = h
            tryCompare(top.Window.window, "width", w)
            tryCompare(top.Window.window, "height", h)
        }

        function cleanup() { resize(1280, 800) }

        function test_context_follows_the_window() {
            var cases = [
                { w: 649, h: 800, size: ScreenSize.Mobile, sheets: true, short: false },
                { w: 650, h: 800, size: ScreenSize.Tablet, sheets: false, short: false },
                { w: 1099, h: 800, size: ScreenSize.Tablet, sheets: false, short: false },
                { w: 1100, h: 800, size: ScreenSize.Desktop, sheets: false, short: false },
                { w: 900, h: 449, size: ScreenSize.Mobile, sheets: false, short: true },
                { w: 960, h: 449, size: ScreenSize.Tablet, sheets: false, short: true },
                { w: 400, h: 519, size: ScreenSize.Mobile, sheets: false, short: true },
                { w: 400, h: 520, size: ScreenSize.Mobile, sheets: true, short: false },
            ]
            for (var i = 0; i < cases.length; ++i) {
                var c = cases[i]
                resize(c.w, c.h)
                compare(probe.screenSize, c.size, c.w + "x" + c.h)
                compare(probe.bottomSheets, c.sheets, c.w + "x" + c.h)
                compare(probe.shortScreen, c.short, c.w + "x" + c.h)
                compare(probe.mobileOrTablet, c.size !== ScreenSize.Desktop)
            }
        }

        function test_builder_classifies_the_space_it_gets() {
            compare(fullBuilder.screenSize, ScreenSize.Desktop)
            compare(fullBuilder.item.objectName, "wide")
            compare(fullBuilder.item.width, top.width)
            // A 600-wide pane is a phone layout inside a desktop window.
            compare(paneBuilder.screenSize, ScreenSize.Mobile)
            compare(paneBuilder.item.objectName, "phone")
            // An open width takes the window's, whatever the child's own size.
            compare(unboundedBuilder.screenSize, ScreenSize.Desktop)
            compare(unboundedBuilder.width, 120)
            resize(800, 800)
            compare(unboundedBuilder.item.objectName, "tablet")
            compare(fullBuilder.item.objectName, "tablet")
            compare(paneBuilder.item.objectName, "phone")
        }
    }
}
