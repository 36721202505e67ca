import QtQuick
import QtQuick.Layouts
import Korvel

// Text-like bars, 6 apart: every line spans the full width but the last, which spans the given
// fraction of it from the start. One line or fewer is one bar.
Item {
    id: root

    property int lines: 1
    property real lineHeight: 12
    property real lastLineWidthFraction: 0.6
    property var color: undefined

    readonly property int barCount: ShimmerMath.textBarCount(lines)

    implicitWidth: parent ? parent.width : 0
    implicitHeight: ShimmerMath.textHeight(lines, lineHeight)
    Layout.fillWidth: true

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        spacing: ShimmerMath.textBarGap

        Repeater {
            model: root.barCount
            AppShimmerBox {
                required property int index
                boxWidth: ShimmerMath.textBarWidth(index, root.barCount, root.width, root.lastLineWidthFraction)
                boxHeight: root.lineHeight
                radius: 4
                color: root.color
            }
        }
    }
}
