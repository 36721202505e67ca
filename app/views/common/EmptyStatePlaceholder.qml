import QtQuick
import Korvel

// What a list, board or tab shows when it has nothing to show: an icon tile, a title, an
// optional explanation and an optional action, centred, scrolling when it does not fit. The
// action is the caller's view (given the 0.94 press scale unless it has one), or a standard
// button made from `actionLabel` and `actionCallback`. Texts are plain text.
Item {
    id: root

    property var icon
    property string title: ""
    property string subtitle: ""
    // A ready-made action control; reparented into the placeholder.
    property Item action: null
    property string actionLabel: ""
    // Called when the standard action button is pressed.
    property var actionCallback: null
    // Fills the whole area and is the base of the icon's tints; undefined: transparent area
    // over the palette's background.
    property var backgroundColor: undefined
    property var accentColor: undefined
    property var iconBackground: undefined

    readonly property var colors: Theme.colors
    readonly property color base: backgroundColor !== undefined ? backgroundColor : colors.background
    readonly property bool shortScreen: ScreenSize.isShortScreen(Window.height > 0 ? Window.height : 800)
    readonly property real outerMargin: shortScreen ? 12 : 32
    readonly property real titleGap: shortScreen ? 12 : 20
    readonly property real actionGap: shortScreen ? 12 : 24
    readonly property bool showsStandardAction: action === null && actionLabel !== "" && typeof actionCallback === "function"
    readonly property color tileColor: iconBackground !== undefined ? iconBackground
                                     : accentColor !== undefined ? colors.tintedSurface(accentColor, base)
                                     : colors.iconButtonBg
    readonly property color iconColor: accentColor === undefined ? colors.icon
                                     : iconBackground === undefined ? colors.onTintedSurface(accentColor, base)
                                     : colors.readableOn(colors.harmonizeColor(accentColor), iconBackground)

    implicitWidth: 320
    implicitHeight: column.implicitHeight + 2 * outerMargin

    // A given action view carries a press scale already when it, or a part of it, is one.
    function carriesPressScale(item, depth) {
        if (!item)
            return false
        if (item.isInteractiveScale === true)
            return true
        if (depth >= 3)
            return false
        for (let i = 0; i < item.children.length; ++i) {
            if (carriesPressScale(item.children[i], depth + 1))
                return true
        }
        return false
    }

    onActionChanged: {
        if (action)
            action.parent = actionScale
    }
    Component.onCompleted: {
        if (action)
            action.parent = actionScale
    }

    Rectangle {
        anchors.fill: parent
        color: root.backgroundColor !== undefined ? root.backgroundColor : "transparent"
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * root.outerMargin
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height
        clip: interactive

        Column {
            id: column
            width: flick.width - 2 * root.outerMargin
            x: root.outerMargin
            y: Math.max(root.outerMargin, (flick.height - implicitHeight) / 2)

            Item {
                width: parent.width
                height: 68

                Rectangle {
                    id: tile
                    objectName: "emptyStateIconTile"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 68
                    height: 68
                    radius: 20
                    color: root.tileColor

                    // Grows in once when first shown.
                    NumberAnimation on scale {
                        from: 0.94
                        to: 1
                        duration: Theme.motion.duration(250)
                        easing.type: Easing.BezierSpline
                        easing.bezierCurve: Theme.motion.enterCurve
                    }

                    AppElevationShadow {
                        anchors.fill: parent
                        anchors.margins: -margin
                        z: -1
                        visible: Theme.isLight
                        radius: 20
                        shadows: root.colors.shadowLevel(1)
                    }

                    AppIcon {
                        objectName: "emptyStateIcon"
                        anchors.centerIn: parent
                        width: 32
                        height: 32
                        size: 32
                        icon: root.icon
                        iconStyle: AppIcons.Duotone
                        color: root.iconColor
                        duotoneSecondaryColor: root.iconColor
                        duotoneSecondaryOpacity: 0.25
                    }
                }
            }

            Item { width: 1; height: root.titleGap }

            Text {
                objectName: "emptyStateTitle"
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: root.colors.textPrimary
                font: KitFont.of(18, 600)
            }

            Item { width: 1; height: 8; visible: subtitleText.visible }

            Text {
                id: subtitleText
                objectName: "emptyStateSubtitle"
                visible: root.subtitle !== ""
                width: Math.min(parent.width, 420)
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.subtitle
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: root.colors.textSecondary
                font: KitFont.of(14)
            }

            Item { width: 1; height: root.actionGap; visible: actionScale.visible || standardAction.visible }

            // The caller's action view, wrapped in the press scale unless it has its own.
            AppInteractiveScale {
                id: actionScale
                objectName: "emptyStateActionScale"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.action !== null
                interactive: !root.carriesPressScale(root.action, 0)
                scaleDown: 0.94
            }

            AppInteractiveScale {
                id: standardAction
                objectName: "emptyStateAction"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.showsStandardAction
                sizedByContent: false
                implicitWidth: actionLabelText.implicitWidth + 40
                implicitHeight: Math.max(44, actionLabelText.implicitHeight + 20)
                width: Math.min(implicitWidth, column.width)
                height: implicitHeight
                hasTap: true
                scaleDown: 0.94
                activeFocusOnTab: visible
                Accessible.role: Accessible.Button
                Accessible.name: root.actionLabel
                onTapped: {
                    if (typeof root.actionCallback === "function")
                        root.actionCallback()
                }

                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: root.colors.activeBg
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 12
                    color: root.colors.controlHoverBg
                    visible: standardAction.pressed
                }
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: -3
                    radius: 15
                    color: "transparent"
                    border.width: 2
                    border.color: root.colors.primary
                    visible: standardAction.activeFocus
                }
                Text {
                    id: actionLabelText
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, standardAction.width - 40)
                    text: root.actionLabel
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: root.colors.activeText
                    font: KitFont.of(14, 600)
                }
            }
        }
    }
}
