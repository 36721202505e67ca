import QtQuick
import Korvel

// Floats over the list's bottom right corner while the list is away from its newest message or
// new messages wait below: "Jump to present", or how many arrived. It rises, fades and grows in
// (250 ms) and leaves faster (150 ms) with its last text unchanged, ignoring the pointer while
// it leaves; with reduced motion it shows and hides at once. A tap runs `tapAction`.
Rectangle {
    id: root

    property bool awayFlag: false
    property int newCount: 0
    property var tapAction: null

    // Whether the pill is meant to show at present.
    readonly property bool shown: awayFlag || newCount > 0
    // The count the pill displays: it follows only while shown, so the text stays while leaving.
    property int shownCount: 0
    property real progress: 0
    readonly property bool hasCount: shownCount > 0
    readonly property bool highlighted: hover.hovered || activeFocus
    readonly property bool mobile: ScreenSize.isMobile(Window.width, Window.height)
    readonly property color baseColor: hasCount ? Theme.colors.primary : Theme.colors.floatingPillBg
    readonly property color foreground: hasCount ? Theme.colors.foregroundOn(Theme.colors.primary) : Theme.colors.textPrimary

    function activate() {
        if (!root.shown)
            return
        AppHaptics.selection()
        if (typeof root.tapAction === "function")
            root.tapAction()
    }

    onNewCountChanged: if (shown) shownCount = newCount
    onShownChanged: {
        if (shown)
            shownCount = newCount
        enter.stop()
        leave.stop()
        if (Theme.motion.reduced) {
            progress = shown ? 1 : 0
            if (!shown)
                shownCount = 0
        } else if (shown) {
            enter.from = progress
            enter.start()
        } else {
            leave.from = progress
            leave.start()
        }
    }
    // A pill that starts shown appears without an entry.
    Component.onCompleted: {
        progress = shown ? 1 : 0
        shownCount = shown ? newCount : 0
    }

    NumberAnimation {
        id: enter
        target: root
        property: "progress"
        to: 1
        duration: 250
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1]
    }
    NumberAnimation {
        id: leave
        target: root
        property: "progress"
        to: 0
        duration: 150
        easing.type: Easing.OutCubic
        onFinished: if (!root.shown) root.shownCount = 0
    }

    objectName: "jumpToPresentPill"
    visible: shown || progress > 0
    enabled: shown
    activeFocusOnTab: shown
    implicitWidth: row.implicitWidth + (hasCount ? 28 : 24)
    implicitHeight: Math.max(mobile ? 44 : 0, row.implicitHeight + 16)
    radius: height / 2
    color: highlighted ? Theme.colors.hoverOn(baseColor) : baseColor
    Behavior on color { enabled: !Theme.motion.reduced; ColorAnimation { duration: 150 } }
    Behavior on implicitWidth { enabled: !Theme.motion.reduced; NumberAnimation { duration: 150; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1] } }
    opacity: progress
    scale: 0.85 + 0.15 * progress
    transform: Translate { y: (1 - root.progress) * 0.45 * root.height }
    Accessible.role: Accessible.Button
    Accessible.name: label.text
    Accessible.ignored: !shown
    Keys.onReturnPressed: activate()
    Keys.onSpacePressed: activate()

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            icon: AppIcons.fromCodePoint(0xE136)
            size: 15
            color: root.foreground
        }
        Text {
            id: label
            objectName: "jumpToPresentText"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            elide: Text.ElideRight
            text: root.hasCount ? L10n.t.newMessagesCount(root.shownCount) : L10n.t.jumpToPresent
            color: root.foreground
            font: KitFont.of(12, 600)
        }
    }
    HoverHandler { id: hover; cursorShape: Qt.PointingHandCursor }
    TapHandler { onTapped: root.activate() }
}
