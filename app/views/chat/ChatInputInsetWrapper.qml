import QtQuick

// Stands in for the composer's inset wrapper until the composer's issue lands: desktop windows
// have no on-screen keyboard or media board to lift the composer above, so the child passes
// through at its own height.
Item {
    id: root

    default property alias content: holder.data
    readonly property Item child: holder.children.length > 0 ? holder.children[0] : null

    implicitWidth: child ? child.implicitWidth : 0
    implicitHeight: child ? child.implicitHeight : 0

    Item {
        id: holder
        anchors.fill: parent
    }
    onChildChanged: if (child) child.anchors.fill = holder
}
