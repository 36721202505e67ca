import QtQuick
import Korvel

// One in-app notification card: slides down, grows and fades in; pauses its countdown while
// pointed at or focused; closes by click (which also runs its action), by its close button or
// by a horizontal swipe. Every path closes it once.
FocusScope {
    id: root

    property InAppNotificationModel notifications: null
    property bool compact: false
    property string cardId: ""
    property string serial: ""
    property string title: ""
    property string message: ""
    property string avatarUrl: ""
    property string fallbackLetter: ""
    property bool hasAvatar: false
    property int icon: 0
    property color accentColor: "transparent"
    property bool hasAccent: false

    property bool dismissing: false
    property bool hovered: false
    readonly property bool focused: activeFocus
    // 0: hidden above its place, 1: shown.
    property real progress: 0
    // The swipe's horizontal offset, and the share of the slot still open after a swipe.
    property real swipeX: 0
    property real slotShare: 1
    readonly property real slotHeight: surface.height * slotShare
    readonly property color baseColor: Theme.isLight ? Theme.colors.backgroundFloating : Theme.colors.backgroundRaised
    readonly property color tintAccent: hasAccent ? accentColor : Theme.colors.primary

    objectName: "inAppNotificationCard"
    height: surface.height
    activeFocusOnTab: true
    Accessible.role: Accessible.AlertMessage
    Accessible.name: title
    Accessible.description: message

    function dismiss() {
        if (root.dismissing)
            return
        root.dismissing = true
        if (Theme.motion.reduced) {
            root.remove()
            return
        }
        entrance.stop()
        exit.from = root.progress
        exit.restart()
    }

    function pauseCountdown() {
        if (root.notifications)
            root.notifications.pause(root.cardId)
    }
    function resumeCountdown() {
        if (root.notifications)
            root.notifications.resume(root.cardId)
    }
    function remove() {
        if (root.notifications)
            root.notifications.dismiss(root.cardId)
    }

    // The action runs at once and the card leaves; the tap is taken first, while the card is
    // still in the list (without motion it leaves the list at once).
    function activate() {
        if (root.dismissing)
            return
        if (root.notifications)
            root.notifications.activate(root.serial)
        root.dismiss()
    }

    onActiveFocusChanged: {
        if (activeFocus)
            pauseCountdown()
        else if (!dismissing && !hovered)
            resumeCountdown()
    }

    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()
    Keys.onSpacePressed: activate()

    Component.onCompleted: {
        if (Theme.motion.reduced)
            progress = 1
        else
            entrance.start()
    }
    Component.onDestruction: {
        if (hovered && !dismissing)
            resumeCountdown()
    }

    NumberAnimation {
        id: entrance
        target: root
        property: "progress"
        from: 0
        to: 1
        duration: Theme.motion.duration(250)
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1]
    }
    NumberAnimation {
        id: exit
        target: root
        property: "progress"
        to: 0
        duration: Theme.motion.duration(250)
        easing.type: Easing.OutCubic
        onFinished: root.remove()
    }
    SequentialAnimation {
        id: swipeOut
        property real target: 0
        NumberAnimation { target: root; property: "swipeX"; to: swipeOut.target; duration: Theme.motion.duration(200); easing.type: Easing.OutCubic }
        NumberAnimation { target: root; property: "slotShare"; to: 0; duration: Theme.motion.duration(300); easing.type: Easing.OutCubic }
        ScriptAction {
            script: {
                if (!root.dismissing) {
                    root.dismissing = true
                    root.remove()
                }
            }
        }
    }
    NumberAnimation { id: swipeBack; target: root; property: "swipeX"; to: 0; duration: Theme.motion.duration(200); easing.type: Easing.OutCubic }

    Item {
        id: surface
        objectName: "inAppNotificationSurface"
        width: parent.width
        height: content.implicitHeight + 24
        x: root.swipeX
        // Slides from 35 % of its height above, grows from 94 % and fades in.
        transform: Translate { y: -0.35 * surface.height * (1 - root.progress) }
        scale: 0.94 + 0.06 * root.progress
        opacity: Math.min(1, root.progress / 0.75) * (1 - Math.min(1, Math.abs(root.swipeX) / Math.max(1, root.width)))

        AppMenuShadow {
            anchors.fill: parent
            radius: 12
            shadows: Theme.colors.shadowLevel(2)
        }

        AppInteractiveScale {
            id: press
            objectName: "inAppNotificationPress"
            anchors.fill: parent
            scaleDown: 0.98
            hasTap: true
            hoverTracking: true
            onTapped: root.activate()
            onHoveredChanged: {
                if (hovered === root.hovered)
                    return
                root.hovered = hovered
                if (hovered)
                    root.pauseCountdown()
                else if (!root.dismissing && !root.focused)
                    root.resumeCountdown()
            }

            Rectangle {
                id: background
                anchors.fill: parent
                radius: 12
                antialiasing: true
                clip: true
                color: root.hovered || root.focused ? Theme.colors.hoverOn(root.baseColor) : root.baseColor
                Behavior on color {
                    ColorAnimation {
                        duration: Theme.motion.duration(150)
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: [0.22, 1.0, 0.36, 1.0, 1, 1]
                    }
                }

                Row {
                    id: content
                    x: 12
                    y: 12
                    width: parent.width - 24
                    spacing: 0

                    Item {
                        id: mark
                        objectName: "inAppNotificationMark"
                        width: root.hasAvatar || root.icon > 0 ? 38 : 0
                        height: 38
                        visible: width > 0

                        UserAvatar {
                            anchors.fill: parent
                            visible: root.hasAvatar
                            size: 38
                            avatarUrl: root.avatarUrl
                            name: root.fallbackLetter !== "" ? root.fallbackLetter : "?"
                        }
                        Rectangle {
                            anchors.fill: parent
                            visible: !root.hasAvatar && root.icon > 0
                            radius: 12
                            color: Theme.colors.tintedSurface(root.tintAccent, root.baseColor, -1, 0.14, 0.18)
                            AppIcon {
                                anchors.centerIn: parent
                                icon: root.icon > 0 ? AppIcons.fromCodePoint(root.icon) : undefined
                                size: 20
                                color: Theme.colors.onTintedSurface(root.tintAccent, root.baseColor, -1, 0.14, 0.18)
                            }
                        }
                    }
                    Item { width: 12; height: 1 }
                    Column {
                        width: content.width - mark.width - 12 - closeButton.width
                        spacing: 4
                        Text {
                            objectName: "inAppNotificationTitle"
                            width: parent.width
                            text: root.title
                            textFormat: Text.PlainText
                            maximumLineCount: 1
                            elide: Text.ElideRight
                            color: Theme.colors.textPrimary
                            font.family: Theme.font.family
                            font.pixelSize: 13
                            font.weight: Font.Bold
                        }
                        Text {
                            objectName: "inAppNotificationMessage"
                            width: parent.width
                            text: root.message
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            lineHeight: 1.3
                            color: Theme.colors.textSecondary
                            font.family: Theme.font.family
                            font.pixelSize: 12
                        }
                    }
                    AppInteractiveScale {
                        id: closeButton
                        objectName: "inAppNotificationClose"
                        width: root.compact ? 44 : 28
                        height: root.compact ? 44 : 28
                        scaleDown: 0.88
                        hasTap: true
                        onTapped: root.dismiss()
                        Accessible.role: Accessible.Button
                        Accessible.name: L10n.t.close

                        AppIcon {
                            anchors.centerIn: parent
                            icon: AppIcons.fromCodePoint(0xE4F6)
                            size: 16
                            color: Theme.colors.textMuted
                        }
                        PlainTextToolTip {
                            visible: closeButton.hovered
                            text: L10n.t.close
                        }
                    }
                }
            }
        }

        DragHandler {
            id: swipe
            target: null
            xAxis.enabled: true
            yAxis.enabled: false
            enabled: !root.dismissing
            onTranslationChanged: root.swipeX = translation.x
            onActiveChanged: {
                if (active)
                    return
                if (Math.abs(root.swipeX) > root.width * 0.4) {
                    swipeOut.target = root.swipeX > 0 ? root.width : -root.width
                    swipeOut.start()
                } else {
                    swipeBack.start()
                }
            }
        }
    }
}
