import QtQuick
import Korvel

// Tabbed and stepped content that slides along an axis: moving to a greater index the new child
// comes in from the right (or below) while the old one leaves the other way; to a smaller index
// the reverse. An unchanged index keeps the last direction, and the first swap moves forward.
// Leaving takes 0.85 of `duration`; under reduced motion both are zero.
Item {
    id: root

    property int index: 0
    property Component sourceComponent
    // Changes whenever the content changes; the index unless given.
    property var key: index
    property int axis: Qt.Horizontal
    property int duration: 220
    // Fraction of the child's size.
    property real distance: 0.02
    property int alignment: Qt.AlignTop | Qt.AlignHCenter
    property int fit: AppSpatialTransition.Loose

    readonly property bool forward: d.forward
    readonly property Item currentItem: switcher.currentItem
    readonly property alias switcher: switcher

    implicitWidth: switcher.implicitWidth
    implicitHeight: switcher.implicitHeight

    onIndexChanged: {
        if (!d.completed)
            return
        d.forward = AppSpatialTransition.sharedAxisForward(d.lastIndex, index, d.forward)
        d.lastIndex = index
    }
    Component.onCompleted: {
        d.lastIndex = index
        d.completed = true
    }

    QtObject {
        id: d
        property bool completed: false
        property bool forward: true
        property int lastIndex: 0
    }

    AppAnimatedSwitcher {
        id: switcher
        anchors.fill: parent
        sourceComponent: root.sourceComponent
        key: root.key
        transition: AppSpatialTransition.sharedAxis(root.axis, root.distance)
        forward: d.forward
        duration: Theme.motion.reduced ? 0 : root.duration
        reverseDuration: Theme.motion.reduced ? 0 : AppSpatialTransition.leavingDuration(root.duration)
        alignment: root.alignment
        fit: root.fit
    }
}
