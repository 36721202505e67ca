import QtQuick
import Korvel

// The picker in a bottom sheet: as high as the sheet rule gives for the requested card height.
Item {
    id: body

    property Component contentComponent: null
    property url contentUrl
    property var contentProperties: ({})
    property real requestedHeight: 520
    readonly property real keyboardHeight: Qt.inputMethod.visible ? Qt.inputMethod.keyboardRectangle.height : 0

    implicitWidth: 440
    implicitHeight: MediaPickerOverlay.sheetHeight(Window.height, keyboardHeight, requestedHeight)

    ModalContentLoader {
        anchors.fill: parent
        component: body.contentComponent
        url: body.contentUrl
        properties: body.contentProperties
        onFailed: ModalRoute.maybeDismiss(body)
    }
}
