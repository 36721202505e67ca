import QtQuick
import Korvel

// A caller's own view inside a menu, shown unchanged; its controls handle their own input and it
// never closes the menu with a value. Takes a component (for menus built from entry lists) or
// child items.
Item {
    id: root

    property Component component: null
    default property alias content: holder.data

    implicitWidth: loader.item ? loader.item.implicitWidth : holder.childrenRect.width
    implicitHeight: loader.item ? loader.item.implicitHeight : holder.childrenRect.height

    Loader {
        id: loader
        width: parent.width
        sourceComponent: root.component
    }
    Item {
        id: holder
        width: parent.width
        height: parent.height
    }
}
