import QtQuick
import Korvel

// The head row of a modal: an icon card (or a leading view), the title with an optional
// subtitle, an optional trailing view and, in a dialog, the close button. A sheet has no
// close button; it is closed by a drag or the barrier.
Item {
    id: header

    property bool isSheet: false
    property string title: ""
    property string subtitle: ""
    property var icon: undefined
    // Tints the icon card.
    property var iconColor: undefined
    // Replace the icon card / go after the title block.
    property Component leading: null
    property Component trailing: null
    // Runs on the close button; none closes the modal if it allows it.
    property var closeAction: null
    // The close button is shown but does nothing.
    property bool closeDisabled: false
    // Around the whole row: a number, or {left, top, right, bottom}.
    property var padding: undefined
    property bool mobile: ScreenSize.isMobile(Window.width, Window.height)

    readonly property var colors: Theme.colors
    readonly property var frame: ModalSizeRules.frame(mobile, isSheet)
    readonly property Item closeButton: closeCard
    readonly property bool hasIcon: icon !== undefined && icon !== null
    readonly property bool hasLeading: leading !== null || hasIcon
    // No caller colour: the plain icon tile with the light shadow.
    readonly property bool plainIcon: iconColor === undefined || iconColor === null
    readonly property real padLeft: inset("left")
    readonly property real padTop: inset("top")
    readonly property real padRight: inset("right")
    readonly property real padBottom: inset("bottom")
    readonly property real trailingSpace: trailingLoader.item ? 8 + trailingLoader.item.width : 0
    readonly property real closeSpace: isSheet ? 0 : 8 + closeCard.width

    function inset(side) {
        if (typeof padding === "number")
            return padding
        return padding && typeof padding[side] === "number" ? padding[side] : 0
    }

    function close() {
        if (closeDisabled)
            return
        if (typeof closeAction === "function")
            closeAction()
        else
            ModalRoute.maybeDismiss(header)
    }

    implicitWidth: padLeft + padRight + leadingBox.width + (hasLeading ? 12 : 0)
                   + Math.max(titleText.implicitWidth, subtitleText.implicitWidth) + trailingSpace + closeSpace
    implicitHeight: padTop + row.height + padBottom

    Item {
        id: row
        x: header.padLeft
        y: header.padTop
        width: Math.max(0, header.width - header.padLeft - header.padRight)
        height: Math.max(leadingBox.height, titleBlock.height, trailingLoader.height, header.isSheet ? 0 : closeCard.height)

        Item {
            id: leadingBox
            anchors.verticalCenter: parent.verticalCenter
            width: leadingLoader.item ? leadingLoader.item.width : (header.hasIcon ? iconCard.width : 0)
            height: leadingLoader.item ? leadingLoader.item.height : (header.hasIcon ? iconCard.height : 0)

            Loader {
                id: leadingLoader
                sourceComponent: header.leading
            }
            AppIconCard {
                id: iconCard
                objectName: "headerIconCard"
                visible: header.leading === null && header.hasIcon
                size: 40
                iconSize: 20
                borderRadius: 12
                icon: header.icon
                iconStyle: AppIcons.Duotone
                duotoneSecondaryOpacity: 0.25
                scaleDown: 0.9
                hoverable: false
                // Read from the header, not the card: the card's inputs share one change signal.
                showLightShadow: header.plainIcon
                backgroundColor: header.plainIcon ? header.colors.iconButtonBg
                                                  : header.colors.tintedSurface(header.iconColor, header.colors.surface)
                iconColor: header.plainIcon ? header.colors.icon
                                            : header.colors.onTintedSurface(header.iconColor, header.colors.surface)
            }
        }

        Column {
            id: titleBlock
            x: leadingBox.width + (header.hasLeading ? 12 : 0)
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, row.width - x - header.trailingSpace - header.closeSpace)
            spacing: 2

            Text {
                id: titleText
                objectName: "headerTitle"
                width: parent.width
                text: header.title
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                color: header.colors.textPrimary
                font: KitFont.of(17, 700)
            }
            Text {
                id: subtitleText
                objectName: "headerSubtitle"
                visible: header.subtitle !== ""
                width: parent.width
                text: header.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
                color: header.colors.textMuted
                font: KitFont.of(12.5, 400)
            }
        }

        Loader {
            id: trailingLoader
            anchors.verticalCenter: parent.verticalCenter
            x: row.width - header.closeSpace - width
            sourceComponent: header.trailing
        }

        AppIconCard {
            id: closeCard
            objectName: "headerCloseButton"
            visible: !header.isSheet
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            size: header.frame.closeButtonSize
            iconSize: 16
            borderRadius: 12
            icon: AppIcons.close
            scaleDown: 0.88
            hoverable: true
            tooltip: L10n.t.close
            hasTap: !header.isSheet && !header.closeDisabled
            onTapped: header.close()
        }
    }
}
