import QtQuick
import Korvel

// The in-app notification cards: with an icon tile, with an avatar's fallback mark, without a
// mark, hovered, and a long text that is cut; laid out as the host's column for the window class.
Item {
    id: page

    property bool compact: false

    implicitHeight: content.implicitHeight + 48

    readonly property real columnWidth: compact ? width - 24 : 380

    Column {
        id: content
        x: page.compact ? 12 : page.width - 24 - page.columnWidth
        y: 24
        width: page.columnWidth
        spacing: 8

        InAppNotificationCard {
            width: parent.width
            compact: page.compact
            cardId: "system"
            title: "Scheduled maintenance"
            message: "Korvel will be unavailable on Sunday from 02:00 to 03:00."
            icon: 58148
        }
        InAppNotificationCard {
            width: parent.width
            compact: page.compact
            cardId: "message"
            title: "Aziza Karimova"
            message: "Did you see the homework for tomorrow's lesson?"
            hasAvatar: true
            fallbackLetter: "A"
        }
        InAppNotificationCard {
            width: parent.width
            compact: page.compact
            cardId: "billing"
            title: "Payment failed"
            message: "Your card was declined."
            icon: 58594
            hasAccent: true
            accentColor: Theme.colors.error
            hovered: true
        }
        InAppNotificationCard {
            width: parent.width
            compact: page.compact
            cardId: "plain"
            title: "A notice without a mark and with a title long enough to be cut at the end of its line"
            message: "A body that runs over two lines is cut with an ellipsis, so a card never grows taller than two lines of text however long the notice is."
        }
    }
}
