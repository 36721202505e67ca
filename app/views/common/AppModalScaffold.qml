import QtQuick
import Korvel

// The three-part frame of a modal: header, a body that scrolls, footer. As short as its
// content and stretched across the modal; given less height (the modal's cap), the body
// takes what the header and footer leave and scrolls. Insets follow the window class and
// whether the modal is a sheet.
Item {
    id: scaffold

    // An AppModalHeader and an AppModalFooter (or any items); the body is the content.
    property Item header: null
    property Item footer: null
    default property alias body: bodyHolder.data
    property bool isSheet: false
    property bool scrollable: true
    // Hairlines under the header and above the footer.
    property bool showDividers: false
    // Replaces the body's insets: a number, or {left, top, right, bottom}.
    property var bodyPadding: undefined
    property bool mobile: ScreenSize.isMobile(Window.width, Window.height)

    readonly property Flickable scrollView: flick
    readonly property var frame: ModalSizeRules.frame(mobile, isSheet)
    readonly property real side: frame.sideInset
    readonly property real headerBlockHeight: header ? frame.topInset + header.implicitHeight + 12 : 0
    readonly property real footerBlockHeight: footer ? 12 + footer.implicitHeight + frame.bottomInset : 0
    readonly property real topDivider: showDividers && header ? 1 : 0
    readonly property real bottomDivider: showDividers && footer ? 1 : 0
    readonly property real bodyLeft: bodyInset("left", side)
    readonly property real bodyRight: bodyInset("right", side)
    readonly property real bodyTop: bodyInset("top", header ? 12 : frame.topInset)
    readonly property real bodyBottom: bodyInset("bottom", footer ? 12 : frame.bottomInset)
    readonly property Item bodyItem: bodyHolder.children.length > 0 ? bodyHolder.children[0] : null
    readonly property real bodyContentHeight: bodyItem ? bodyItem.implicitHeight : 0

    function bodyInset(edge, fallback) {
        if (typeof bodyPadding === "number")
            return bodyPadding
        if (bodyPadding && typeof bodyPadding[edge] === "number")
            return bodyPadding[edge]
        return fallback
    }

    implicitWidth: Math.max(header ? side + frame.headerEndInset + header.implicitWidth : 0,
                            bodyLeft + bodyRight + (bodyItem ? bodyItem.implicitWidth : 0),
                            footer ? 2 * side + footer.implicitWidth : 0)
    implicitHeight: headerBlockHeight + topDivider + bodyTop + bodyContentHeight + bodyBottom + bottomDivider + footerBlockHeight

    onHeaderChanged: place(header, function() { return scaffold.frame.topInset })
    onFooterChanged: place(footer, function() { return scaffold.height - scaffold.frame.bottomInset - scaffold.footer.implicitHeight })
    Component.onCompleted: {
        place(header, function() { return scaffold.frame.topInset })
        place(footer, function() { return scaffold.height - scaffold.frame.bottomInset - scaffold.footer.implicitHeight })
    }

    // Header and footer are the caller's items: shown in their slots, s from the sides (the
    // header's close button 4 nearer the end edge in a dialog).
    function place(item, top) {
        if (!item)
            return
        item.parent = scaffold
        item.x = Qt.binding(function() { return scaffold.side })
        item.y = Qt.binding(top)
        item.width = Qt.binding(function() {
            return Math.max(0, scaffold.width - scaffold.side - (item === scaffold.header ? scaffold.frame.headerEndInset : scaffold.side))
        })
        item.height = Qt.binding(function() { return item.implicitHeight })
    }

    Rectangle {
        objectName: "headerDivider"
        visible: scaffold.topDivider > 0
        y: scaffold.headerBlockHeight
        width: parent.width
        height: 1
        color: Theme.colors.dividerColor
    }

    Flickable {
        id: flick
        y: scaffold.headerBlockHeight + scaffold.topDivider
        width: parent.width
        height: Math.max(0, scaffold.height - y - scaffold.bottomDivider - scaffold.footerBlockHeight)
        contentWidth: width
        contentHeight: scaffold.bodyTop + scaffold.bodyContentHeight + scaffold.bodyBottom
        interactive: scaffold.scrollable
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        // A drag on the body puts the on-screen keyboard away.
        onMovementStarted: Qt.inputMethod.hide()

        Item {
            id: bodyHolder
            x: scaffold.bodyLeft
            y: scaffold.bodyTop
            width: Math.max(0, flick.width - scaffold.bodyLeft - scaffold.bodyRight)
            height: scaffold.bodyContentHeight
            onChildrenChanged: {
                const c = children.length > 0 ? children[0] : null
                if (c)
                    c.width = Qt.binding(function() { return bodyHolder.width })
            }
        }
    }

    Rectangle {
        objectName: "footerDivider"
        visible: scaffold.bottomDivider > 0
        y: flick.y + flick.height
        width: parent.width
        height: 1
        color: Theme.colors.dividerColor
    }
}
