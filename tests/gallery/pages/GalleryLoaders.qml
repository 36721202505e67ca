import QtQuick
import Korvel

// Every loader kind and the typing dots: animation frames at fixed phases (so pictures are
// repeatable), live ones, progress values, the button form and the reduced-motion still frames.
Item {
    id: page

    property bool compact: false
    readonly property var c: Theme.colors

    implicitHeight: column.implicitHeight + 48

    component Caption: Text {
        color: page.c.textMuted
        font: Theme.text.labelSmall.font
        textFormat: Text.PlainText
        horizontalAlignment: Text.AlignHCenter
    }
    component Title: Text {
        width: column.width
        wrapMode: Text.Wrap
        color: page.c.textPrimary
        font: Theme.text.titleSmall.font
        textFormat: Text.PlainText
    }
    // A labelled cell: the shown control above its caption.
    component Cell: Column {
        property string label
        property real contentWidth: 64
        default property alias content: holder.data
        spacing: 6
        Item {
            id: holder
            width: parent.contentWidth
            height: 48
            anchors.horizontalCenter: parent.horizontalCenter
        }
        Caption { text: parent.label; anchors.horizontalCenter: parent.horizontalCenter }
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
        spacing: 20

        Title { text: "Orbital loader, one period (phases 0, 0.25, 0.5, 0.75)" }
        Flow {
            width: parent.width
            spacing: 20
            Repeater {
                model: [0, 0.25, 0.5, 0.75]
                Cell {
                    label: "t = " + modelData
                    LoaderPainter {
                        anchors.centerIn: parent
                        width: 44
                        height: 44
                        phase: modelData
                        color: page.c.primaryText
                        trackColor: page.c.withAlpha(page.c.primaryText, 0.14)
                    }
                }
            }
        }

        Title { text: "Orbital loader, live, by size (spark from 22)" }
        Flow {
            width: parent.width
            spacing: 20
            Repeater {
                model: [10, 14, 18, 24, 34, 44]
                Cell {
                    label: modelData + " px"
                    AppLoader { anchors.centerIn: parent; size: modelData }
                }
            }
        }

        Title { text: "Orbital loader with progress" }
        Flow {
            width: parent.width
            spacing: 20
            Repeater {
                model: [0, 0.25, 0.42, 0.8, 1]
                Cell {
                    label: Math.round(modelData * 100) + " %"
                    AppLoader { anchors.centerIn: parent; size: 34; value: modelData }
                }
            }
            Cell {
                label: "with a centre"
                AppLoader {
                    anchors.centerIn: parent
                    size: 44
                    center: Rectangle {
                        width: 28
                        height: 28
                        radius: 14
                        color: page.c.primary
                        Text {
                            anchors.centerIn: parent
                            text: "AL"
                            color: page.c.onPrimary
                            font: Theme.text.labelSmall.font
                            textFormat: Text.PlainText
                        }
                    }
                }
            }
        }

        Title { text: "Button loader" }
        Flow {
            width: parent.width
            spacing: 20
            Repeater {
                model: [undefined, 0.6]
                Cell {
                    contentWidth: 130
                    label: modelData === undefined ? "running" : "60 %"
                    Rectangle {
                        anchors.centerIn: parent
                        width: 120
                        height: 36
                        radius: 12
                        color: page.c.primary
                        AppLoader { anchors.centerIn: parent; mode: AppLoader.Button; size: 18; value: modelData }
                    }
                }
            }
        }

        Title { text: "Bar loader" }
        Column {
            width: Math.min(parent.width, 420)
            spacing: 10
            Repeater {
                model: [[0.12, "ribbons, t = 0.12"], [0.55, "ribbons, t = 0.55"], [0.85, "ribbons, t = 0.85"]]
                Column {
                    width: parent.width
                    spacing: 4
                    LoaderPainter {
                        width: parent.width
                        height: 4
                        mode: LoaderPainter.Bar
                        phase: modelData[0]
                        color: page.c.primaryText
                        trackColor: page.c.withAlpha(page.c.primaryText, 0.14)
                    }
                    Caption { text: modelData[1] }
                }
            }
            AppLoader { mode: AppLoader.Bar; height: 4 }
            Caption { text: "live" }
            AppLoader { mode: AppLoader.Bar; height: 6; value: 0.35 }
            Caption { text: "35 %, 6 px" }
            AppLoader { mode: AppLoader.Bar; height: 8; value: 0.75; borderRadius: 0 }
            Caption { text: "75 %, square corners, 8 px" }
        }

        Title { text: "Typing dots (frames at 0.1, 0.25, 0.4; live; beside a text)" }
        Flow {
            width: parent.width
            spacing: 24
            Repeater {
                model: [0.1, 0.25, 0.4]
                Cell {
                    label: "t = " + modelData
                    TypingDotsPainter {
                        anchors.centerIn: parent
                        width: 18
                        height: 10
                        phase: modelData
                        color: page.c.textMuted
                    }
                }
            }
            Cell {
                label: "live"
                TypingDots { anchors.centerIn: parent }
            }
            Cell {
                contentWidth: 130
                label: "beside a text"
                Row {
                    anchors.centerIn: parent
                    spacing: 6
                    TypingDots { anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: "Ada is typing…"
                        color: page.c.textMuted
                        font: Theme.text.bodySmall.font
                        textFormat: Text.PlainText
                    }
                }
            }
        }

        Title { text: "Reduced motion: still frames" }
        Flow {
            width: parent.width
            spacing: 20
            Cell {
                label: "orbital 24"
                AppLoader { anchors.centerIn: parent; size: 24; reduceMotion: true }
            }
            Cell {
                label: "orbital 44"
                AppLoader { anchors.centerIn: parent; size: 44; reduceMotion: true }
            }
            Cell {
                contentWidth: 130
                label: "button"
                Rectangle {
                    anchors.centerIn: parent
                    width: 120
                    height: 36
                    radius: 12
                    color: page.c.primary
                    AppLoader { anchors.centerIn: parent; mode: AppLoader.Button; size: 18; reduceMotion: true }
                }
            }
            Cell {
                contentWidth: 170
                label: "bar"
                AppLoader { anchors.centerIn: parent; mode: AppLoader.Bar; width: 160; height: 4; reduceMotion: true }
            }
            Cell {
                label: "typing dots"
                TypingDots { anchors.centerIn: parent; reduceMotion: true }
            }
        }
    }
}
