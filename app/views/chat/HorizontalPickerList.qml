import QtQuick
import Korvel

// One scrolling row of picker chips; on pointer layouts arrows at both ends while it overflows,
// each enabled while the row can move that way.
Item {
    id: root

    property alias model: list.model
    property alias delegate: list.delegate
    property real sidePadding: 0
    readonly property bool canScrollBack: list.contentX - list.originX + list.leftMargin > 2
    readonly property bool canScrollForward: list.contentWidth + list.leftMargin + list.rightMargin
                                             - (list.contentX - list.originX + list.leftMargin) - list.width > 2
    // Decided against the whole row, so the strip narrowing for the arrows cannot undo them.
    readonly property bool overflows: list.contentWidth + list.leftMargin + list.rightMargin - root.width > 2
    readonly property bool showArrows: !ResponsiveContext.isMobile && overflows

    function scroll(direction) {
        const max = Math.max(0, list.contentWidth + list.leftMargin + list.rightMargin - list.width)
        const offset = list.contentX - list.originX + list.leftMargin
        const target = Math.max(0, Math.min(max, offset + direction * 0.8 * list.width))
        slide.to = target + list.originX - list.leftMargin
        if (Theme.motion.reduced)
            list.contentX = slide.to
        else
            slide.restart()
    }

    Row {
        anchors.fill: parent
        PickerScrollArrow {
            objectName: "scrollBack"
            forward: false
            shown: root.showArrows
            enabled: root.canScrollBack
            height: parent.height
            onPressed: root.scroll(-1)
        }
        ListView {
            id: list
            objectName: "pickerStrip"
            width: parent.width - (root.showArrows ? 56 : 0)
            height: parent.height
            orientation: ListView.Horizontal
            spacing: 2
            leftMargin: root.sidePadding
            rightMargin: root.sidePadding
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            NumberAnimation { id: slide; target: list; property: "contentX"; duration: 250; easing.type: Easing.OutCubic }
        }
        PickerScrollArrow {
            objectName: "scrollForward"
            forward: true
            shown: root.showArrows
            enabled: root.canScrollForward
            height: parent.height
            onPressed: root.scroll(1)
        }
    }
}
