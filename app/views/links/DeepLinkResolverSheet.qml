import QtQuick
import Korvel

// The waiting sheet of a link whose target is being fetched: loading, waiting for the
// connection, or not found. Its state lives in `controller` (DeepLinkResolverController); this
// view binds to it and closes its modal when the controller finishes. Going away any other way
// (Escape, a tap outside) finishes the controller with nothing.
FocusScope {
    id: root

    // A DeepLinkResolverController, or an object with the same properties (gallery pages).
    property var controller: null
    property bool isSheet: false

    readonly property var colors: Theme.colors
    readonly property int phase: controller ? controller.phase : DeepLinkResolverController.Loading
    readonly property bool compact: isSheet || ScreenSize.isMobile(Window.width, Window.height)
    readonly property real buttonHeight: compact ? 44 : 42
    readonly property color modalSurface: colors.surface
    readonly property color subtleButton: colors.neutralFill
    readonly property color waitingAccent: controller && controller.serverUnavailable ? colors.warning : colors.info
    readonly property int fadeDuration: Theme.motion.reduced ? 0 : 250

    implicitWidth: 380
    implicitHeight: column.implicitHeight
    focus: true

    function close() {
        if (controller)
            controller.dismiss()
    }

    Keys.onEscapePressed: function(event) { event.accepted = true; root.close() }

    Connections {
        target: root.controller
        function onFinished() { ModalRoute.close(root, true) }
    }
    Component.onDestruction: if (controller) controller.dismiss()

    // The phase's content fades through when the phase changes.
    onPhaseChanged: {
        fade.stop()
        if (fadeDuration > 0)
            fade.start()
        focusTimer.restart()
    }
    NumberAnimation {
        id: fade
        target: column
        property: "opacity"
        from: 0
        to: 1
        duration: root.fadeDuration
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.22, 1.0, 0.36, 1.0, 1, 1]
    }
    // The phase's main button takes the keyboard focus, except in a sheet or on small windows.
    Timer {
        id: focusTimer
        interval: 0
        onTriggered: {
            if (root.compact)
                return
            if (root.phase === DeepLinkResolverController.WaitingForConnection)
                retryButton.forceActiveFocus()
            else if (root.phase === DeepLinkResolverController.NotFound)
                notFoundClose.forceActiveFocus()
        }
    }

    Flickable {
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        clip: contentHeight > height

        Column {
            id: column
            readonly property real innerWidth: width - 40
            width: root.width
            topPadding: root.isSheet ? 8 : 20
            bottomPadding: 20
            leftPadding: 20
            rightPadding: 20

            // ---- Loading ----
            Column {
                objectName: "loadingPhase"
                visible: root.phase === DeepLinkResolverController.Loading
                width: column.innerWidth

                Item { width: 1; height: 8 }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 56; height: 56; radius: 28
                    color: root.colors.tintedSurface(root.colors.primary, root.modalSurface, -1, 0.12, 0.18)
                    AppLoader {
                        anchors.centerIn: parent
                        size: 26
                        color: root.colors.onTintedSurface(root.colors.primary, root.modalSurface, -1, 0.12, 0.18)
                    }
                }
                Item { width: 1; height: 16 }
                Text {
                    objectName: "loadingTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.controller ? root.controller.loadingTitle : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: root.colors.textPrimary
                    font: KitFont.of(16, 700)
                }
                Item { width: 1; height: 12 }
                AppShimmer {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 200
                    height: 30
                    appearanceDelay: 140
                    Column {
                        spacing: 8
                        AppShimmerBox { anchors.horizontalCenter: parent.horizontalCenter; boxWidth: 200; boxHeight: 12; radius: 6 }
                        AppShimmerBox { anchors.horizontalCenter: parent.horizontalCenter; boxWidth: 140; boxHeight: 10; radius: 5 }
                    }
                }
                Item { width: 1; height: 20 }
                AppModalButton {
                    objectName: "cancelButton"
                    width: parent.width
                    minHeight: root.buttonHeight
                    text: L10n.t.cancel
                    labelSize: 13.5
                    filled: true
                    fillColor: root.subtleButton
                    labelColor: root.colors.textSecondary
                    onClicked: root.close()
                }
            }

            // ---- Waiting for the connection ----
            Column {
                objectName: "waitingPhase"
                visible: root.phase === DeepLinkResolverController.WaitingForConnection
                width: column.innerWidth

                Item { width: 1; height: 4 }
                Rectangle {
                    objectName: "waitingBadge"
                    readonly property color tint: root.waitingAccent
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 56; height: 56; radius: 28
                    color: root.colors.tintedSurface(tint, root.modalSurface, -1, 0.13, 0.18)
                    AppLoader {
                        anchors.centerIn: parent
                        visible: root.controller !== null && root.controller.inFlight
                        size: 24
                        color: root.colors.onTintedSurface(parent.tint, root.modalSurface, -1, 0.13, 0.18)
                    }
                    AppIcon {
                        anchors.centerIn: parent
                        visible: !(root.controller !== null && root.controller.inFlight)
                        icon: AppIcons.fromCodePoint(root.controller && root.controller.serverUnavailable ? 0xE2A0 : 0xE4F2)
                        iconStyle: AppIcons.Duotone
                        size: 26
                        color: root.colors.onTintedSurface(parent.tint, root.modalSurface, -1, 0.13, 0.18)
                    }
                }
                Item { width: 1; height: 16 }
                Text {
                    objectName: "waitingTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.controller && root.controller.serverUnavailable ? L10n.t.deepLinkServerUnavailableTitle
                                                                              : L10n.t.deepLinkWaitingForConnectionTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: root.colors.textPrimary
                    font: KitFont.of(16.5, 700)
                }
                Item { width: 1; height: 8 }
                Text {
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.controller && root.controller.serverUnavailable ? L10n.t.deepLinkServerUnavailableDesc
                                                                              : L10n.t.deepLinkWaitingForConnectionDesc
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: root.colors.textSecondary
                    font: KitFont.of(13, 400)
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Math.round(13 * 1.45)
                }
                Item { width: 1; height: 20 }
                AppModalButton {
                    id: retryButton
                    objectName: "retryButton"
                    readonly property bool busy: root.controller !== null && root.controller.inFlight
                    width: parent.width
                    minHeight: root.buttonHeight
                    enabled: !busy
                    filled: true
                    fillColor: enabled ? root.colors.primary : root.colors.tintedSurface(root.colors.primary, root.modalSurface)
                    labelColor: enabled ? root.colors.foregroundOn(root.colors.primary)
                                        : root.colors.onTintedSurface(root.colors.primary, root.modalSurface)
                    labelSize: 13.5
                    labelWeight: 700
                    leadingIcon: busy ? undefined : AppIcons.fromCodePoint(0xE094)
                    text: busy ? L10n.t.deepLinkConnecting : L10n.t.tryAgain
                    onClicked: if (root.controller) root.controller.tryAgain()
                }
                Item { width: 1; height: 8 }
                AppModalButton {
                    objectName: "closeButton"
                    width: parent.width
                    minHeight: root.buttonHeight
                    text: L10n.t.close
                    labelSize: 13.5
                    filled: true
                    fillColor: root.subtleButton
                    labelColor: root.colors.textSecondary
                    onClicked: root.close()
                }
            }

            // ---- Not found ----
            Column {
                objectName: "notFoundPhase"
                visible: root.phase === DeepLinkResolverController.NotFound
                width: column.innerWidth

                Item { width: 1; height: 4 }
                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 56; height: 56; radius: 28
                    color: root.colors.tintedSurface(root.colors.error, root.modalSurface)
                    AppIcon {
                        anchors.centerIn: parent
                        icon: AppIcons.fromCodePoint(0xE4E2)
                        iconStyle: AppIcons.Duotone
                        size: 26
                        color: root.colors.onTintedSurface(root.colors.error, root.modalSurface)
                    }
                }
                Item { width: 1; height: 16 }
                Text {
                    objectName: "notFoundTitle"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: L10n.t.deepLinkLinkNotFoundTitle
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: root.colors.textPrimary
                    font: KitFont.of(16.5, 700)
                }
                Item { width: 1; height: 8 }
                Text {
                    objectName: "notFoundMessage"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.controller ? root.controller.notFoundText : ""
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: root.colors.textSecondary
                    font: KitFont.of(13.5, 400)
                    lineHeightMode: Text.FixedHeight
                    lineHeight: Math.round(13.5 * 1.45)
                }
                Item { width: 1; height: 20 }
                AppModalButton {
                    id: notFoundClose
                    objectName: "notFoundCloseButton"
                    width: parent.width
                    minHeight: root.buttonHeight
                    text: L10n.t.close
                    labelSize: 13.5
                    labelWeight: 700
                    filled: true
                    fillColor: root.subtleButton
                    labelColor: root.colors.textPrimary
                    onClicked: root.close()
                }
            }
        }
    }
}
