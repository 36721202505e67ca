import QtQuick

// The scroll controller of a scoped content area (AppScopedScrollHost): the content hands it
// its scrollable, and the owner reads or moves the position of the area on screen through it.
QtObject {
    id: controller

    // The content's scrollable; set by the content, cleared when the area goes.
    property Flickable flickable: null
    readonly property bool hasClients: flickable !== null
    readonly property bool vertical: flickable === null || flickable.flickableDirection !== Flickable.HorizontalFlick
    readonly property real offset: flickable === null ? 0 : (vertical ? flickable.contentY : flickable.contentX)

    // Moves to `position` along the scroll axis, held within the content.
    function jumpTo(position) {
        if (flickable === null)
            return
        if (vertical) {
            const top = flickable.originY - flickable.topMargin
            const bottom = Math.max(top, flickable.originY + flickable.contentHeight + flickable.bottomMargin - flickable.height)
            flickable.contentY = Math.min(Math.max(position, top), bottom)
        } else {
            const left = flickable.originX - flickable.leftMargin
            const right = Math.max(left, flickable.originX + flickable.contentWidth + flickable.rightMargin - flickable.width)
            flickable.contentX = Math.min(Math.max(position, left), right)
        }
    }

    function scrollToStart() {
        if (flickable !== null)
            jumpTo(vertical ? flickable.originY - flickable.topMargin : flickable.originX - flickable.leftMargin)
    }
}
