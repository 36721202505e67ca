import QtQuick
import Korvel

// The hero hub in flight, drawn at fixed points of its opening: the card form over a wide
// window and the full-screen form over a phone, each with its launcher, barrier and flight
// element; the flight element alone along its way; the landed card; and the general flight
// element's cross-fade.
Item {
    id: page

    property bool compact: false

    implicitHeight: content.implicitHeight + 48

    readonly property var group: AppIcons.fromCodePoint(0xE4D6)

    component Caption: Text {
        textFormat: Text.PlainText
        font.family: Theme.font.family
        font.pixelSize: 11
        font.weight: 600
        color: Theme.colors.textMuted
    }

    // A window of `size` with an academy title bar whose launcher sits at its right, and the
    // hub's route drawn at route value `t` of its opening.
    component Scene: Rectangle {
        id: scene
        property bool sheet: false
        property real t: 0.5
        property bool landed: false
        readonly property rect launcherRect: Qt.rect(width - 56, 10, 40, 40)
        readonly property rect hubRect: sheet ? Qt.rect(0, 0, width, height)
                                              : HeroHubGeometry.cardRect(Qt.size(width, height), 0)
        readonly property rect box: HeroHubGeometry.arcRect(launcherRect, hubRect, HeroHubGeometry.flightProgress(t))
        color: Theme.colors.background
        border.width: 1
        border.color: Theme.colors.border
        clip: true

        Rectangle {
            width: parent.width
            height: 60
            color: Theme.colors.headerBg
            Text {
                x: 16
                height: 60
                verticalAlignment: Text.AlignVCenter
                text: "Tashkent Coding Academy"
                textFormat: Text.PlainText
                font.family: Theme.font.family
                font.pixelSize: 15
                font.weight: 600
                color: Theme.colors.textPrimary
            }
            Rectangle {
                x: scene.launcherRect.x
                y: scene.launcherRect.y
                width: 40
                height: 40
                radius: 12
                color: Theme.colors.dockSlotBg
                AppIcon {
                    anchors.centerIn: parent
                    size: 18
                    icon: page.group
                    filled: true
                    color: Theme.colors.iconMuted
                }
            }
        }

        Rectangle {
            anchors.fill: parent
            color: scene.sheet ? Qt.rgba(0, 0, 0, Theme.isLight ? 0.12 : 0.28) : Theme.colors.modalBarrierColor
            opacity: HeroHubGeometry.barrierAmount(scene.t, true)
        }

        AppHeroHubShuttle {
            visible: !scene.landed
            x: scene.box.x
            y: scene.box.y
            width: scene.box.width
            height: scene.box.height
            progress: HeroHubGeometry.flightProgress(scene.t)
            sheet: scene.sheet
            icon: page.group
        }

        // The landed card with its content.
        Item {
            visible: scene.landed
            x: scene.hubRect.x
            y: scene.hubRect.y
            width: scene.hubRect.width
            height: scene.hubRect.height
            AppMenuShadow {
                anchors.fill: parent
                radius: 16
                shadows: [{ color: Theme.colors.withAlpha(Theme.colors.shadowTint, Theme.isLight ? 0.16 : 0.46),
                            offset: Qt.point(0, 10), blur: 28, spread: 0 }]
            }
            Rectangle {
                anchors.fill: parent
                radius: 16
                color: Theme.colors.surface
            }
            Column {
                x: 20
                y: 20
                spacing: 12
                Text {
                    text: "Events"
                    textFormat: Text.PlainText
                    font.family: Theme.font.family
                    font.pixelSize: 18
                    font.weight: 700
                    color: Theme.colors.textPrimary
                }
                Repeater {
                    model: 3
                    Rectangle {
                        width: scene.hubRect.width - 40
                        height: 44
                        radius: 10
                        color: Theme.colors.backgroundSecondary
                    }
                }
            }
        }
    }

    Column {
        id: content
        x: 24
        y: 24
        width: page.width - 48
        spacing: 16

        Caption { text: "HERO HUB"; font.pixelSize: 13; color: Theme.colors.textSecondary }

        Flow {
            width: parent.width
            spacing: 24

            Column {
                spacing: 6
                Scene { width: page.compact ? Math.min(340, content.width) : 520; height: 340; t: 0.35 }
                Caption { text: "card form, 35 % of the opening" }
            }
            Column {
                spacing: 6
                Scene { width: page.compact ? Math.min(340, content.width) : 520; height: 340; t: 0.6 }
                Caption { text: "card form, mid-flight" }
            }
            Column {
                spacing: 6
                Scene { width: 220; height: 400; sheet: true; t: 0.5 }
                Caption { text: "full-screen form, mid-flight" }
            }
            Column {
                spacing: 6
                Scene { width: 220; height: 400; sheet: true; t: 0.8 }
                Caption { text: "full-screen form, header showing" }
            }
            Column {
                spacing: 6
                Scene { width: page.compact ? Math.min(340, content.width) : 520; height: 340; landed: true; t: 1 }
                Caption { text: "card form, landed" }
            }
        }

        Caption { text: "FLIGHT ELEMENT ALONG ITS WAY (card form)" }
        Flow {
            width: parent.width
            spacing: 16
            Repeater {
                model: [0, 0.15, 0.3, 0.5, 0.75, 1]
                Column {
                    required property real modelData
                    spacing: 6
                    Item {
                        width: 96
                        height: 72
                        AppHeroHubShuttle {
                            anchors.centerIn: parent
                            width: 40 + 56 * modelData
                            height: 40 + 32 * modelData
                            progress: modelData
                            icon: page.group
                        }
                    }
                    Caption { text: "progress " + modelData }
                }
            }
        }

        Caption { text: "GENERAL FLIGHT ELEMENT" }
        Flow {
            width: parent.width
            spacing: 16
            Rectangle { id: fromEnd; width: 80; height: 80; radius: 40; color: Theme.colors.primary }
            Rectangle {
                id: toEnd
                width: 80
                height: 80
                color: Theme.colors.surface
                Text {
                    anchors.centerIn: parent
                    text: "<b>img</b>"
                    textFormat: Text.PlainText
                    font.family: Theme.font.family
                    color: Theme.colors.textPrimary
                }
            }
            Repeater {
                model: [0.25, 0.5, 0.75]
                Column {
                    required property real modelData
                    spacing: 6
                    AppHeroFlightShuttle {
                        width: 80
                        height: 80
                        progress: modelData
                        source: fromEnd
                        target: toEnd
                    }
                    Caption { text: "progress " + modelData }
                }
            }
        }
    }
}
