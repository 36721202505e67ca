import QtQuick
import Korvel

// The one face an embed card shows, cross-faded when its key changes (instant under reduced
// motion). Faces are built by the card; the switcher only swaps them.
AppAnimatedSwitcher {
    id: root

    property string faceKey
    property int faceDuration: 170

    key: faceKey
    transition: AppSpatialTransition.fadeThrough
    duration: Theme.motion.reduced ? 0 : faceDuration
    alignment: Qt.AlignVCenter | Qt.AlignLeft
    implicitWidth: currentItem ? currentItem.implicitWidth : 0
    implicitHeight: currentItem ? currentItem.implicitHeight : 0
}
