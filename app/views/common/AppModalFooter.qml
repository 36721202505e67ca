import QtQuick
import Korvel

// The button row of a modal: a primary button (the accent, or the error colour for a
// destructive action) and a secondary text button. Compact (a sheet or a mobile window) it
// fills the width, 2 : 3, or stacks primary above secondary; wide it sits at the end edge.
// While loading the primary shows a loader in its own colours and both are inert.
Item {
    id: footer

    property bool isSheet: false
    property string primaryLabel: ""
    // The primary button's action; none disables it.
    property var primaryAction: null
    property var primaryIcon: undefined
    property var primaryColor: undefined
    property bool isDestructive: false
    property bool isLoading: false
    // The primary takes the focus when first shown (wide layout, harmless and enabled only).
    property bool autofocusPrimary: false
    property bool showSecondary: true
    // None: "Cancel".
    property var secondaryLabel: undefined
    // None: close the modal if it allows it.
    property var secondaryAction: null
    property bool secondaryDisabled: false
    property bool stackOnMobile: false
    // Around the footer: a number, or {left, top, right, bottom}.
    property var padding: undefined
    property bool mobile: ScreenSize.isMobile(Window.width, Window.height)

    readonly property var colors: Theme.colors
    readonly property var frame: ModalSizeRules.frame(mobile, isSheet)
    readonly property bool compact: frame.compact
    readonly property bool stacked: compact && stackOnMobile
    readonly property bool primaryEnabled: typeof primaryAction === "function" && !isLoading
    readonly property bool secondaryEnabled: !isLoading && !secondaryDisabled
    readonly property color primaryFill: primaryColor !== undefined && primaryColor !== null ? colors.solidAccentFill(primaryColor)
                                        : isDestructive ? colors.error : colors.primary
    readonly property color primaryLabelColor: colors.foregroundOn(primaryFill)
    readonly property Item primaryButton: primary
    readonly property Item secondaryButton: secondary
    readonly property real padLeft: inset("left")
    readonly property real padTop: inset("top")
    readonly property real padRight: inset("right")
    readonly property real padBottom: inset("bottom")

    function inset(side) {
        if (typeof padding === "number")
            return padding
        return padding && typeof padding[side] === "number" ? padding[side] : 0
    }

    function runSecondary() {
        if (typeof secondaryAction === "function")
            secondaryAction()
        else
            ModalRoute.maybeDismiss(footer)
    }

    readonly property real innerWidth: Math.max(0, width - padLeft - padRight)
    readonly property real gap: 8

    implicitWidth: padLeft + padRight + primary.implicitWidth + (showSecondary ? gap + secondary.implicitWidth : 0)
    implicitHeight: padTop + padBottom + (stacked && showSecondary ? primary.height + gap + secondary.height
                                                                 : Math.max(primary.height, showSecondary ? secondary.height : 0))

    Component.onCompleted: {
        order()
        if (autofocusPrimary && !compact && !isDestructive && primaryEnabled)
            primary.focus = true
    }

    // Keyboard order follows the reading order of each arrangement.
    onStackedChanged: order()
    function order() {
        if (stacked)
            ModalRoute.orderFocus(primary, secondary)
        else
            ModalRoute.orderFocus(secondary, primary)
    }

    AppModalButton {
        id: secondary
        objectName: "footerSecondary"
        visible: footer.showSecondary
        enabled: footer.secondaryEnabled
        text: footer.secondaryLabel !== undefined && footer.secondaryLabel !== null ? String(footer.secondaryLabel) : L10n.t.cancel
        labelColor: enabled ? footer.colors.textSecondary : footer.colors.surfaceDisabledFg
        labelWeight: 500
        mobile: footer.mobile
        minHeight: footer.frame.buttonHeight
        minWidth: footer.frame.secondaryMinWidth
        height: implicitHeight
        width: footer.stacked ? footer.innerWidth
             : footer.compact ? (footer.innerWidth - footer.gap) * 2 / 5
             : Math.min(implicitWidth, (footer.innerWidth - footer.gap) * implicitWidth / Math.max(1, implicitWidth + primary.implicitWidth))
        x: footer.padLeft + (footer.stacked || footer.compact ? 0 : footer.innerWidth - primary.width - footer.gap - width)
        y: footer.padTop + (footer.stacked ? primary.height + footer.gap : 0)
        onClicked: footer.runSecondary()
    }

    AppModalButton {
        id: primary
        objectName: "footerPrimary"
        enabled: footer.primaryEnabled
        text: footer.primaryLabel
        leadingIcon: footer.primaryIcon
        filled: true
        // Loading keeps the button's colours; a disabled one takes the disabled colours.
        fillColor: footer.primaryEnabled || footer.isLoading ? footer.primaryFill : footer.colors.surfaceDisabledBg
        labelColor: footer.primaryEnabled || footer.isLoading ? footer.primaryLabelColor : footer.colors.surfaceDisabledFg
        mobile: footer.mobile
        minHeight: footer.frame.buttonHeight
        minWidth: footer.frame.primaryMinWidth
        height: implicitHeight
        width: footer.stacked || !footer.showSecondary && footer.compact ? footer.innerWidth
             : footer.compact ? (footer.innerWidth - footer.gap) * 3 / 5
             : Math.min(implicitWidth, footer.showSecondary
                        ? (footer.innerWidth - footer.gap) * implicitWidth / Math.max(1, implicitWidth + secondary.implicitWidth)
                        : footer.innerWidth)
        x: footer.padLeft + (footer.stacked || !footer.showSecondary && footer.compact ? 0
                             : footer.compact ? secondary.width + footer.gap
                             : footer.innerWidth - width)
        y: footer.padTop
        busyContent: footer.isLoading ? busy : null
        onClicked: {
            if (typeof footer.primaryAction === "function")
                footer.primaryAction()
        }
    }

    Component {
        id: busy
        AppLoader {
            objectName: "footerLoader"
            mode: AppLoader.Button
            size: 18
            color: footer.primaryLabelColor
        }
    }
}
