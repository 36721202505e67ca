import QtQuick
import Korvel

// Shimmer placeholders, the friends list skeleton, a staggered list and an animated size.
Item {
    id: page

    property bool compact: false

    implicitHeight: content.implicitHeight + 48

    component Caption: Text {
        textFormat: Text.PlainText
        font.family: Theme.font.family
        font.pixelSize: 11
        font.weight: 600
        color: Theme.colors.textMuted
    }

    Column {
        id: content
        x: 24
        y: 24
        width: page.width - 48
        spacing: 16

        Caption { text: "SHIMMER PLACEHOLDERS"; font.pixelSize: 13; color: Theme.colors.textSecondary }

        Flow {
            width: parent.width
            spacing: 24

            Column {
                spacing: 6
                AppShimmer {
                    appearanceDelay: 0
                    width: 220
                    height: 120
                    Rectangle {
                        width: 220
                        height: 120
                        radius: 12
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.colors.dividerColor
                        AppShimmerCircle { x: 16; y: 16; diameter: 40 }
                        AppShimmerBox { x: 68; y: 20; boxWidth: 120; boxHeight: 14; radius: 4 }
                        AppShimmerBox { x: 68; y: 40; boxWidth: 70; boxHeight: 11; radius: 4 }
                        AppShimmerText { x: 16; y: 72; width: 188; lines: 2; lineHeight: 10; lastLineWidthFraction: 0.72 }
                    }
                }
                Caption { text: "box, circle, text" }
            }

            Column {
                spacing: 6
                Rectangle {
                    width: 160
                    height: 120
                    radius: 12
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.colors.dividerColor
                    AppShimmerBox { x: 16; y: 16; boxWidth: 128; boxHeight: 56 }
                    AppShimmerText { x: 16; y: 84; width: 128; lines: 1; lineHeight: 12; lastLineWidthFraction: 0.45 }
                }
                Caption { text: "outside a shimmer (still)" }
            }

            Column {
                spacing: 6
                AppShimmer {
                    appearanceDelay: 0
                    width: 160
                    height: 120
                    Rectangle {
                        width: 160
                        height: 120
                        radius: 12
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.colors.dividerColor
                        AppShimmerBox { x: 16; y: 16; boxWidth: 128; boxHeight: 40; color: Theme.colors.primarySurface }
                        AppShimmerBox { x: 16; y: 64; boxWidth: 128; boxHeight: 40; color: Theme.colors.warmSurface }
                    }
                }
                Caption { text: "own colours" }
            }
        }

        Caption { text: "FRIENDS LIST SKELETON"; font.pixelSize: 13; color: Theme.colors.textSecondary }

        Flow {
            width: parent.width
            spacing: 24
            Repeater {
                model: [false, true]
                Column {
                    required property bool modelData
                    spacing: 6
                    Rectangle {
                        width: page.compact ? content.width : Math.min(420, (content.width - 24) / 2)
                        height: 300
                        radius: 12
                        color: "transparent"
                        border.width: 1
                        border.color: Theme.colors.dividerColor
                        FriendsListSkeleton {
                            anchors.fill: parent
                            appearanceDelay: 0
                            showActions: modelData
                        }
                    }
                    Caption { text: modelData ? "pending requests (with actions)" : "friends" }
                }
            }
        }

        Caption { text: "STAGGERED ENTRANCE AND ANIMATED SIZE"; font.pixelSize: 13; color: Theme.colors.textSecondary }

        Flow {
            width: parent.width
            spacing: 24

            ListView {
                width: 240
                height: 5 * 44
                interactive: false
                spacing: 4
                model: 5
                delegate: StaggeredItemEntrance {
                    required property int index
                    staggerIndex: index
                    width: 240
                    height: 40
                    Rectangle {
                        anchors.fill: parent
                        radius: 10
                        color: Theme.colors.cardNested
                        Text {
                            x: 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: "Item " + (index + 1)
                            textFormat: Text.PlainText
                            font.family: Theme.font.family
                            font.pixelSize: 13
                            color: Theme.colors.textPrimary
                        }
                    }
                }
            }

            Column {
                spacing: 6
                AppAnimatedSize {
                    alignment: Qt.AlignTop | Qt.AlignLeft
                    Rectangle {
                        width: 200
                        height: 96
                        radius: 12
                        color: Theme.colors.cardNested
                        Text {
                            anchors.fill: parent
                            anchors.margins: 12
                            wrapMode: Text.Wrap
                            textFormat: Text.PlainText
                            text: "An animated size follows its content as it grows or shrinks."
                            font.family: Theme.font.family
                            font.pixelSize: 13
                            color: Theme.colors.textSecondary
                        }
                    }
                }
                Caption { text: "animated size" }
            }
        }
    }
}
