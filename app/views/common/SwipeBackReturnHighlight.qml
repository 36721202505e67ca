import QtQuick
import Korvel

// Wraps a list item that opens a swipe-back pane: while the layout around it has this item's id
// active, a soft rounded glow in the accent colour is painted behind the item (background style,
// list tiles) or over it (front style, settings entries), as strong as the layout says.
Item {
    id: root

    // The item's SwipeBackItemIds id; empty for none.
    property string itemId: ""
    property color color: Theme.colors.primary
    property real radius: 12
    // Painted behind the item on the sidebar colour, else over it on the surface colour.
    property bool background: true

    default property alias content: holder.data

    readonly property SwipeBackReturnController controller: d.controller
    readonly property real strength: d.controller !== null && itemId !== "" && d.controller.activeId === itemId
                                     && d.controller.strength > 0.005 ? d.controller.strength : 0

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    QtObject {
        id: d
        property SwipeBackReturnController controller: null
        function find() { controller = SwipeBackReturnScope.maybeOf(root) }
    }
    Component.onCompleted: d.find()
    onParentChanged: d.find()

    Rectangle {
        objectName: "swipe_back_return_highlight_" + root.itemId
        anchors.fill: parent
        z: root.background ? -1 : 1
        visible: root.strength > 0
        opacity: root.strength
        radius: root.radius
        // In front, the tint alone: the surface tint laid over the item as an opaque colour would
        // hide the item at full strength, while the bare tint gives that colour on a surface.
        color: root.background
               ? Theme.colors.tintedSurface(root.color, Theme.colors.sidebarBg, Theme.isLight ? 0.11 : 0.16)
               : Theme.colors.withAlpha(Theme.colors.harmonizeColor(root.color), Theme.isLight ? 0.08 : 0.12)
    }

    Item {
        id: holder
        anchors.fill: parent
    }
}
