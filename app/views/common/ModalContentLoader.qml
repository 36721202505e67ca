import QtQuick
import Korvel

// Creates a modal's content from a Component or a component URL with its initial properties,
// and sizes it to itself. A content that cannot be created reports `failed` (the route then
// closes as dismissed rather than showing an empty frame).
FocusScope {
    id: loader

    property Component component: null
    property url url
    property var properties: ({})
    property Item item: null
    signal failed()

    focus: true
    implicitWidth: item ? item.implicitWidth : 0
    implicitHeight: item ? item.implicitHeight : 0

    Component.onCompleted: {
        let made = component
        if (!made && url.toString() !== "")
            made = Qt.createComponent(url, Component.PreferSynchronous)
        if (!made) {
            failed()
            return
        }
        const object = made.status === Component.Ready ? made.createObject(loader, properties || {}) : null
        if (!object) {
            console.log("[ModalContentLoader] Cannot create the content: " + made.errorString())
            failed()
            return
        }
        object.width = Qt.binding(function() { return loader.width })
        object.height = Qt.binding(function() { return loader.height })
        item = object
    }
}
