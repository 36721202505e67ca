import QtQuick
import QtQuick.Controls
import Korvel

// Stands in for AppIconCard (the kit's icon card, built beside this) as the modal header
// uses it: a square tile with one icon, the hover and keyboard-focus highlight of a tappable
// tile, a tooltip and press feedback. Replace it with AppIconCard when that lands.
FocusScope {
    id: card

    property real iconSize: 20
    property real size: 40
    property var icon: undefined
    property int iconStyle: -1
    property real duotoneSecondaryOpacity: 0.25
    property var backgroundColor: undefined
    property var iconColor: undefined
    property real borderRadius: 8
    property bool showLightShadow: false
    property string tooltip: ""
    property bool tappable: false
    property real scaleDown: 0.9
    property bool hoverable: true
    property bool mobile: ScreenSize.isMobile(Window.width, Window.height)
    signal tapped()

    readonly property var colors: Theme.colors
    readonly property bool tracksHover: !mobile && hoverable && (tappable || tooltip !== "")
    readonly property bool highlighted: (tracksHover && hover.hovered) || (!mobile && tappable && activeFocus)
    readonly property color restingColor: backgroundColor !== undefined ? backgroundColor : colors.iconButtonBg
    readonly property color shownColor: !highlighted ? restingColor
                                      : backgroundColor !== undefined ? colors.hoverOn(backgroundColor) : colors.iconButtonHoverBg

    width: size
    height: size
    activeFocusOnTab: tappable
    Accessible.role: tappable ? Accessible.Button : Accessible.Graphic
    Accessible.name: tooltip

    function activate() {
        AppHaptics.lightImpact()
        card.tapped()
    }

    Keys.onSpacePressed: function(event) { if (tappable) { event.accepted = true; activate() } }
    Keys.onReturnPressed: function(event) { if (tappable) { event.accepted = true; activate() } }
    Keys.onEnterPressed: function(event) { if (tappable) { event.accepted = true; activate() } }

    AppElevationShadow {
        anchors.fill: parent
        anchors.margins: -margin
        visible: card.showLightShadow && Theme.isLight && card.shownColor.a > 0
        shadows: Theme.colors.shadowLevel(1)
        radius: card.borderRadius
    }

    AppInteractiveScale {
        anchors.fill: parent
        scaleDown: card.scaleDown
        hasTap: card.tappable
        interactive: card.tappable
        onTapped: card.tapped()

        Rectangle {
            width: card.width
            height: card.height
            radius: card.borderRadius
            antialiasing: true
            color: card.shownColor
            Behavior on color {
                enabled: !card.mobile && card.tracksHover
                ColorAnimation { duration: Theme.motion.hover; easing.type: Easing.BezierSpline; easing.bezierCurve: Theme.motion.standardCurve }
            }

            AppIcon {
                anchors.centerIn: parent
                icon: card.icon
                size: card.iconSize
                iconStyle: card.iconStyle
                duotoneSecondaryOpacity: card.duotoneSecondaryOpacity
                color: card.iconColor !== undefined ? card.iconColor
                     : card.highlighted ? card.colors.icon : card.colors.iconMuted
            }
        }
    }

    HoverHandler {
        id: hover
        enabled: card.tracksHover
    }

    ToolTip.visible: tooltip !== "" && hover.hovered && !mobile
    ToolTip.text: tooltip
    ToolTip.delay: 420
}
