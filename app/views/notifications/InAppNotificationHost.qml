import QtQuick
import Korvel

// The in-app notification cards over every page: a column along the top of the window (380 px
// at the top right from 650 px on, else the full width less 12 px a side), newest first. It owns
// no data: the cards, their order, their limit and their countdowns are the notification
// service's. Lay it over the page with the window's size; it takes no pointer outside its cards.
Item {
    id: host

    // nullptr model: the process's notification service.
    property InAppNotificationModel notifications: InAppNotificationModel {}
    // Mobile-class window: larger close targets.
    property bool compact: width < 650
    readonly property rect column: notifications.columnGeometry(width)
    // The card views, for tests: cardAt(i) is the i-th card from the top.
    readonly property alias cardCount: repeater.count
    function cardAt(index) {
        const slot = repeater.itemAt(index)
        return slot ? slot.card : null
    }

    objectName: "inAppNotificationHost"

    Item {
        id: columnArea
        objectName: "inAppNotificationColumn"
        x: host.column.x
        y: host.column.y
        width: host.column.width
        height: cards.height
        visible: host.notifications.count > 0
        clip: false

        Behavior on height {
            NumberAnimation {
                duration: Theme.motion.duration(250)
                easing.type: Easing.BezierSpline
                easing.bezierCurve: [0.2, 0.8, 0.2, 1.0, 1, 1]
            }
        }

        Column {
            id: cards
            width: parent.width
            spacing: 0

            Repeater {
                id: repeater
                model: host.notifications
                delegate: Item {
                    required property string cardId
                    required property string serial
                    required property string title
                    required property string message
                    required property string avatarUrl
                    required property string fallbackLetter
                    required property bool hasAvatar
                    required property int icon
                    required property color accentColor
                    required property bool hasAccent

                    readonly property alias card: card
                    width: cards.width
                    height: card.slotHeight + 8

                    InAppNotificationCard {
                        id: card
                        width: parent.width
                        notifications: host.notifications
                        compact: host.compact
                        cardId: parent.cardId
                        serial: parent.serial
                        title: parent.title
                        message: parent.message
                        avatarUrl: parent.avatarUrl
                        fallbackLetter: parent.fallbackLetter
                        hasAvatar: parent.hasAvatar
                        icon: parent.icon
                        accentColor: parent.accentColor
                        hasAccent: parent.hasAccent
                    }
                }
            }
        }
    }
}
