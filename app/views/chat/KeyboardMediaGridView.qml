import QtQuick
import Korvel

// A picker grid driven by the keyboard: the selection lives in KeyboardMediaGrid, the cells
// bind to it (so a move changes two cells), the view feeds it keys, focus and width.
FocusScope {
    id: root

    property alias model: grid.model
    property alias delegate: grid.delegate
    property alias signature: selection.signature
    property alias selection: selection
    property alias view: grid
    property real padding: 8
    property real topPadding: padding
    property real minCellWidth: 44
    property real spacing: 4
    property real ratio: 1
    property Item footer: null

    signal activated(int index)
    signal highlighted(int index)
    signal exitTop()

    function focusFirst() {
        if (!selection.focusFirst())
            return
        grid.forceActiveFocus()
        grid.contentY = grid.originY
    }
    function jumpToTop() { grid.contentY = grid.originY }

    KeyboardMediaGrid {
        id: selection
        width: root.width
        horizontalPadding: root.padding * 2
        topPadding: root.topPadding
        minCellWidth: root.minCellWidth
        spacing: root.spacing
        ratio: root.ratio
        itemCount: grid.count
        active: grid.activeFocus
        onActivated: index => root.activated(index)
        onHighlighted: index => root.highlighted(index)
        onExitTop: root.exitTop()
        onRevealRequested: index => {
            const target = selection.revealOffsetFor(index, grid.contentY - grid.originY, grid.height,
                                                     Math.max(0, grid.contentHeight - grid.height))
            scroll.to = target + grid.originY
            if (Theme.motion.reduced) {
                grid.contentY = scroll.to
            } else {
                scroll.restart()
            }
        }
    }

    GridView {
        id: grid
        objectName: "pickerGrid"
        anchors.fill: parent
        leftMargin: root.padding
        rightMargin: root.padding
        topMargin: root.topPadding
        bottomMargin: root.padding
        cellWidth: selection.cellWidth + selection.spacing
        cellHeight: selection.rowStride
        cacheBuffer: 480
        clip: true
        focus: true
        activeFocusOnTab: true
        boundsBehavior: Flickable.StopAtBounds
        keyNavigationEnabled: false
        highlightFollowsCurrentItem: false

        Keys.onPressed: event => {
            if (selection.handleKey(event.key, event.modifiers, event.isAutoRepeat))
                event.accepted = true
        }

        NumberAnimation {
            id: scroll
            target: grid
            property: "contentY"
            duration: 150
            easing.type: Easing.OutCubic
        }
    }
}
