import QtQuick
import Korvel

// Builds its child for the class of the space it is given: a pane narrower than the window
// can be mobile inside a desktop window. `builder` is a function(screenSize) returning a
// Component; the child fills the builder. A dimension left open (no size given, or an
// available size of Infinity in an unbounded row or list) takes the window's.
Item {
    id: builderRoot

    property var builder: null
    property real availableWidth: width
    property real availableHeight: height
    readonly property int screenSize: ResponsiveContext.boxClass(availableWidth, availableHeight,
                                                                 ResponsiveContext.windowWidth,
                                                                 ResponsiveContext.windowHeight)
    readonly property alias item: builderLoader.item

    implicitWidth: builderLoader.item ? builderLoader.item.implicitWidth : 0
    implicitHeight: builderLoader.item ? builderLoader.item.implicitHeight : 0

    Loader {
        id: builderLoader
        anchors.fill: parent
        sourceComponent: builderRoot.builder ? builderRoot.builder(builderRoot.screenSize) : null
    }
}
