import QtQuick
import Korvel

// The in-place swaps frozen along their way (the old card leaving, the new one arriving, at
// fixed moments of a 220 ms swap whose leaving part takes 187 ms), the two routes opening, and a
// shared-axis switcher at rest.
Item {
    id: page

    property bool compact: false
    readonly property var c: Theme.colors
    // Moments of the swap, as shares of the arriving duration.
    readonly property var moments: [0, 0.1, 0.2, 0.35, 0.5, 1]
    readonly property real frameWidth: compact ? 96 : 150
    readonly property real frameHeight: compact ? 64 : 96

    implicitHeight: column.implicitHeight + 48

    component Caption: Text {
        color: page.c.textMuted
        font: Theme.text.labelSmall.font
        textFormat: Text.PlainText
    }
    component Title: Text {
        width: column.width
        wrapMode: Text.Wrap
        color: page.c.textPrimary
        font: Theme.text.titleSmall.font
        textFormat: Text.PlainText
    }
    component Card: Rectangle {
        property string label
        property bool fresh: false
        radius: 10
        color: fresh ? page.c.primary : page.c.surface
        border.color: page.c.border
        Text {
            anchors.centerIn: parent
            text: parent.label
            color: parent.fresh ? page.c.onPrimary : page.c.textPrimary
            font: Theme.text.labelLarge.font
            textFormat: Text.PlainText
        }
    }
    Component { id: beforeCard; Card { label: "Before" } }
    Component { id: afterCard; Card { label: "After"; fresh: true } }

    // One moment of a swap: both children as their transition stages them.
    component SwapMoment: Column {
        id: moment
        property var transition
        property bool moveForward: true
        property real at: 0
        spacing: 4
        Rectangle {
            width: page.frameWidth
            height: page.frameHeight
            color: page.c.backgroundSecondary
            radius: 12
            clip: true
            AppSwapChild {
                x: 8; y: 8
                width: parent.width - 16
                height: parent.height - 16
                sourceComponent: beforeCard
                transition: moment.transition
                moveForward: moment.moveForward
                reversing: true
                progress: Math.max(0, 1 - moment.at * 220 / 187)
            }
            AppSwapChild {
                x: 8; y: 8
                width: parent.width - 16
                height: parent.height - 16
                sourceComponent: afterCard
                transition: moment.transition
                moveForward: moment.moveForward
                progress: moment.at
            }
        }
        Caption { text: Math.round(moment.at * 220) + " ms" }
    }
    component SwapRow: Column {
        id: row
        property string title
        property var transition
        property bool moveForward: true
        spacing: 8
        Title { text: row.title }
        Flow {
            width: column.width
            spacing: 12
            Repeater {
                model: page.moments
                SwapMoment {
                    transition: row.transition
                    moveForward: row.moveForward
                    at: modelData
                }
            }
        }
    }

    // One moment of a route opening over a screen.
    component RouteMoment: Column {
        id: routeMoment
        property int kind: AppSpatialTransition.PageRoute
        property real t: 0
        spacing: 4
        Rectangle {
            id: screen
            width: page.frameWidth
            height: page.frameHeight
            radius: 12
            clip: true
            color: page.c.backgroundSecondary
            Column {
                x: 10; y: 10; spacing: 6
                Repeater {
                    model: 4
                    Rectangle { width: screen.width * 0.6; height: 8; radius: 4; color: page.c.border }
                }
            }
            Rectangle {
                anchors.fill: parent
                readonly property bool lightbox: routeMoment.kind === AppSpatialTransition.LightboxRoute
                color: lightbox ? "transparent" : page.c.background
                opacity: AppSpatialTransition.routeOpacity(routeMoment.kind, routeMoment.t, true)
                transform: Translate { y: AppSpatialTransition.routeRise(routeMoment.kind, routeMoment.t, true) * screen.height }
                Rectangle {
                    anchors.centerIn: parent
                    width: parent.lightbox ? parent.width * 0.5 : parent.width - 20
                    height: parent.lightbox ? parent.height * 0.6 : parent.height - 20
                    radius: 8
                    color: parent.lightbox ? "black" : page.c.surface
                    border.color: page.c.border
                }
            }
        }
        Caption { text: "t = " + routeMoment.t }
    }

    Rectangle {
        anchors.fill: parent
        color: page.c.background
    }

    Column {
        id: column
        x: 24
        y: 24
        width: page.width - 48
        spacing: 22

        SwapRow { title: "Fade-through"; transition: AppSpatialTransition.fadeThrough }
        SwapRow { title: "Slide and fade, toward the left, 16 %"; transition: AppSpatialTransition.slideFade(AppSpatialTransition.Left, 0.16) }
        SwapRow { title: "Scale and fade from 86 %"; transition: AppSpatialTransition.scaleFade(0.86, Qt.AlignCenter) }
        SwapRow { title: "Shared axis, forward (10 %)"; transition: AppSpatialTransition.sharedAxis(Qt.Horizontal, 0.1) }
        SwapRow { title: "Shared axis, back (10 %)"; transition: AppSpatialTransition.sharedAxis(Qt.Horizontal, 0.1); moveForward: false }

        Title { text: "Page route opening (250 ms): fades in while it rises 2 %" }
        Flow {
            width: parent.width
            spacing: 12
            Repeater {
                model: [0.1, 0.3, 0.6, 1]
                RouteMoment { t: modelData }
            }
        }
        Title { text: "Lightbox route opening (400 ms): the screen below stays" }
        Flow {
            width: parent.width
            spacing: 12
            Repeater {
                model: [0.1, 0.3, 0.6, 1]
                RouteMoment { t: modelData; kind: AppSpatialTransition.LightboxRoute }
            }
        }

        Title { text: "Shared-axis switcher at rest, second step" }
        AppSharedAxisSwitcher {
            width: Math.min(parent.width, 420)
            index: 1
            fit: AppSpatialTransition.Expand
            height: 80
            sourceComponent: Component {
                Card { label: "Step 2 of 3" }
            }
        }
    }
}
