import QtQuick
import Korvel

// Empty states, the floating action button, the resize handle and a scoped scroll host.
Item {
    id: page

    property bool compact: false

    implicitHeight: content.implicitHeight + 48

    readonly property var inbox: AppIcons.fromCodePoints(0xE0CE, 0xE0CE, 0xE0CF, 0xE0CE)
    readonly property var star: AppIcons.fromCodePoints(0xE46A, 0xE46A, 0xE46B, 0xE46A)
    readonly property real cellWidth: compact ? content.width : (content.width - 20) / 2

    component Caption: Text {
        textFormat: Text.PlainText
        font: KitFont.of(11, 600)
        color: Theme.colors.textMuted
    }

    component Labelled: Column {
        property alias caption: captionText.text
        default property alias body: holder.data
        spacing: 6
        Item {
            id: holder
            width: childrenRect.width
            height: childrenRect.height
        }
        Caption { id: captionText }
    }

    component Framed: Rectangle {
        width: page.cellWidth
        height: 300
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: Theme.colors.border
        clip: true
    }

    Column {
        id: content
        x: page.compact ? 16 : 24
        y: 24
        width: page.width - 2 * x
        spacing: 20

        Caption { text: "EMPTY STATE"; font: KitFont.of(13, 600); color: Theme.colors.textSecondary }

        Flow {
            width: parent.width
            spacing: 20

            Labelled {
                caption: "title only"
                Framed { EmptyStatePlaceholder { anchors.fill: parent; icon: page.inbox; title: "No invites yet" } }
            }
            Labelled {
                caption: "subtitle and action"
                Framed {
                    EmptyStatePlaceholder {
                        anchors.fill: parent
                        icon: page.inbox
                        title: "No invites yet"
                        subtitle: "Invite links you create show here, with their uses and expiry."
                        actionLabel: "Create invite"
                        actionCallback: function() {}
                    }
                }
            }
            Labelled {
                caption: "accent and own background"
                Framed {
                    EmptyStatePlaceholder {
                        anchors.fill: parent
                        icon: page.star
                        title: "The audit log is empty"
                        subtitle: "Changes to the academy will be listed here."
                        accentColor: Theme.colors.warm
                        backgroundColor: Theme.colors.backgroundSecondary
                    }
                }
            }
            Labelled {
                caption: "given action view, markup shown as text"
                Framed {
                    EmptyStatePlaceholder {
                        anchors.fill: parent
                        icon: page.star
                        title: "<b>bold</b> <img src=x>"
                        subtitle: "An icon background overrides the tint."
                        accentColor: Theme.colors.primary
                        iconBackground: Theme.colors.primary
                        action: AppInfoChip { label: "Browse academies"; icon: page.star; hasTap: true }
                    }
                }
            }
        }

        Caption { text: "FLOATING ACTION BUTTON"; font: KitFont.of(13, 600); color: Theme.colors.textSecondary }

        Flow {
            width: parent.width
            spacing: 32

            Labelled { caption: "shown"; AppFloatingActionButton { label: "Create group" } }
            Labelled {
                caption: "keyboard up: gone"
                Rectangle {
                    width: 56
                    height: 56
                    radius: 16
                    color: "transparent"
                    border.width: 1
                    border.color: Theme.colors.border
                    AppFloatingActionButton { label: "Schedule event"; keyboardHeight: 300 }
                }
            }
        }

        Caption { text: "RESIZE HANDLE"; font: KitFont.of(13, 600); color: Theme.colors.textSecondary }

        Row {
            width: parent.width
            height: 160
            Rectangle {
                width: Math.round(parent.width * 0.35)
                height: parent.height
                color: Theme.colors.sidebarBg
                Caption { anchors.centerIn: parent; text: "sidebar" }
            }
            ResizeHandle { height: parent.height; tooltip: "Drag to resize" }
            Rectangle {
                width: parent.width - Math.round(parent.width * 0.35) - 8
                height: parent.height
                color: Theme.colors.background
                Caption { anchors.centerIn: parent; text: "content" }
            }
        }

        Caption { text: "SCOPED SCROLL HOST"; font: KitFont.of(13, 600); color: Theme.colors.textSecondary }

        Rectangle {
            width: page.cellWidth
            height: 180
            radius: 12
            color: Theme.colors.backgroundSecondary
            clip: true

            AppScopedScrollHost {
                id: scoped
                anchors.fill: parent
                key: "channel_1"
                builder: Component {
                    ListView {
                        id: area
                        required property AppScrollController controller
                        model: 30
                        Component.onCompleted: {
                            controller.flickable = area
                            Qt.callLater(function() { area.controller.jumpTo(88) })
                        }
                        delegate: Item {
                            width: ListView.view.width
                            height: 44
                            Text {
                                x: 16
                                anchors.verticalCenter: parent.verticalCenter
                                text: "Message " + (index + 1)
                                textFormat: Text.PlainText
                                font: KitFont.of(14)
                                color: Theme.colors.textPrimary
                            }
                        }
                    }
                }
            }
        }
        Caption { text: "controller of the area shown: offset " + Math.round(scoped.controller ? scoped.controller.offset : 0) }
    }
}
