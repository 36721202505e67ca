import QtQuick
import QtTest
import Korvel

// The distance from the newest message, read off a real bottom-to-top ListView.
Item {
    id: top
    width: 300
    height: 400

    ListView {
        id: longList
        width: 300
        height: 400
        verticalLayoutDirection: ListView.BottomToTop
        bottomMargin: 8
        model: 100
        delegate: Rectangle { width: 300; height: 50; objectName: "row" + index }
    }
    ListView {
        id: shortList
        width: 300
        height: 400
        verticalLayoutDirection: ListView.BottomToTop
        bottomMargin: 8
        model: 3
        delegate: Rectangle { width: 300; height: 50 }
    }

    TestCase {
        name: "MessageListGeometry"
        when: windowShown

        function distance(list) {
            return ReversedListGeometry.distanceFromNewest(list.contentY, list.originY, list.contentHeight, list.height,
                                                           list.topMargin, list.bottomMargin)
        }
        function extent(list) {
            return ReversedListGeometry.maxScrollExtent(list.contentHeight, list.height, list.topMargin, list.bottomMargin)
        }
        function scrollTo(list, pixels) {
            list.contentY = ReversedListGeometry.contentYForDistance(pixels, list.originY, list.contentHeight, list.height,
                                                                     list.topMargin, list.bottomMargin)
        }

        function test_distance_runs_from_the_newest_to_the_oldest() {
            compare(distance(longList), 0)
            compare(extent(longList), 100 * 50 + 8 - 400)
            scrollTo(longList, 500)
            compare(distance(longList), 500)
            // Row 10 now rests 500 px above the bottom edge: its bottom is 500 - 8 below the newest's.
            var row = longList.itemAtIndex(10)
            verify(row !== null)
            var y = row.mapToItem(longList, 0, 0).y
            compare(y + row.height, 400 - 8 + 500 - 10 * 50)
            longList.positionViewAtEnd()
            compare(distance(longList), extent(longList))
            scrollTo(longList, 0)
            compare(longList.itemAtIndex(0).mapToItem(longList, 0, 50).y, 400 - 8)
        }

        function test_short_content_rests_at_the_bottom() {
            compare(extent(shortList), 0)
            compare(distance(shortList), 0)
            compare(shortList.itemAtIndex(0).mapToItem(shortList, 0, 50).y, 400 - 8)
        }
    }
}
