import QtQuick
import Korvel

// Places a card dialog in the window by the size rules: inset 12 (mobile) or 24 from every
// edge, a fixed width (maxWidth, or what fits) or, for a confirmation, as wide as its content
// between 280 and a readable width; centred above the on-screen keyboard. When the room
// changes the card glides to its new place in 100 ms.
FocusScope {
    id: layoutRoot

    property Component contentComponent: null
    property url contentUrl
    property var contentProperties: ({})
    property var backgroundColor: undefined
    property real maxWidth: 480
    property var maxHeight: undefined
    // As wide as the content needs (the confirmation) rather than maxWidth.
    property bool fitContent: false
    // Item.TransformOrigin: the point of the card it grows out of.
    property int cardOrigin: Item.Center

    readonly property Item transitionTarget: card
    readonly property Item cardItem: card
    readonly property Item content: loader.item
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0
    readonly property var rules: ModalSizeRules.compute(width, height, keyboardHeight, false,
                                                        { maxWidth: maxWidth, maxHeight: maxHeight })

    // The room the card is centred in; when the window or the keyboard changes it, the card
    // moves to its new place in 100 ms (also under reduced motion). Its first place is not animated.
    property real centerX: width / 2
    property real roomHeight: rules.availableHeight
    Behavior on centerX { enabled: layoutRoot.visible; NumberAnimation { duration: 100; easing.type: Easing.OutQuad } }
    Behavior on roomHeight { enabled: layoutRoot.visible; NumberAnimation { duration: 100; easing.type: Easing.OutQuad } }

    focus: true

    AppDialogCard {
        id: card
        objectName: "dialogCard"
        transformOrigin: layoutRoot.cardOrigin
        color: layoutRoot.backgroundColor !== undefined && layoutRoot.backgroundColor !== null
               ? layoutRoot.backgroundColor : Theme.colors.surface
        width: layoutRoot.fitContent
               ? Math.min(layoutRoot.rules.confirmMaxWidth, Math.max(layoutRoot.rules.cardMinWidth, implicitWidth))
               : layoutRoot.rules.cardWidth
        maxHeight: layoutRoot.rules.cardMaxHeight
        x: Math.round(layoutRoot.centerX - width / 2)
        y: Math.round(layoutRoot.rules.inset + Math.max(0, layoutRoot.roomHeight - height) / 2)

        ModalContentLoader {
            id: loader
            component: layoutRoot.contentComponent
            url: layoutRoot.contentUrl
            properties: layoutRoot.contentProperties
            onFailed: ModalRoute.maybeDismiss(layoutRoot)
        }
    }
}
