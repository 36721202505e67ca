import QtQuick
import Korvel

// Animates its size when its one child grows or shrinks, clipping the child to the animated
// size and keeping it at the alignment. Under reduced motion the size follows at once.
Item {
    id: root

    default property alias content: holder.data
    property int duration: 150
    property int alignment: Qt.AlignCenter

    readonly property Item child: holder.children.length > 0 ? holder.children[0] : null
    readonly property real targetWidth: child ? child.width : 0
    readonly property real targetHeight: child ? child.height : 0
    // The animated size; under reduced motion the target is shown instead, even mid-animation.
    property real animatedWidth: targetWidth
    property real animatedHeight: targetHeight
    property bool _ready: false

    implicitWidth: Theme.motion.reduced ? targetWidth : animatedWidth
    implicitHeight: Theme.motion.reduced ? targetHeight : animatedHeight
    clip: !Theme.motion.reduced

    Behavior on animatedWidth {
        enabled: root._ready && !Theme.motion.reduced
        NumberAnimation { duration: Theme.motion.duration(root.duration); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.standardCurve }
    }
    Behavior on animatedHeight {
        enabled: root._ready && !Theme.motion.reduced
        NumberAnimation { duration: Theme.motion.duration(root.duration); easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.standardCurve }
    }

    Item {
        id: holder
        width: root.targetWidth
        height: root.targetHeight
        x: (root.alignment & Qt.AlignLeft) ? 0
         : (root.alignment & Qt.AlignRight) ? root.width - width
         : (root.width - width) / 2
        y: (root.alignment & Qt.AlignTop) ? 0
         : (root.alignment & Qt.AlignBottom) ? root.height - height
         : (root.height - height) / 2
    }

    Component.onCompleted: _ready = true
}
