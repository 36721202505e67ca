import QtQuick
import Korvel

// Gives a keyed content area (a channel's message list, a thread) its own scroll controller
// and tells the owner which controller is current: `controllerAttached` on the first build and
// whenever the content is rebuilt, `controllerDetached` before a controller goes. A new `key`
// is a new area with a new controller. The `builder` component gets the controller as its
// `controller` property (declare `required property AppScrollController controller`).
Item {
    id: host

    property var key
    property Component builder
    readonly property AppScrollController controller: d.controller
    readonly property Item content: d.content

    signal controllerAttached(AppScrollController controller)
    signal controllerDetached(AppScrollController controller)

    QtObject {
        id: d
        property AppScrollController controller: null
        property Item content: null
        property bool complete: false
        property var lastKey

        function build() {
            if (controller === null)
                controller = controllerFactory.createObject(host)
            if (content !== null) {
                content.destroy()
                content = null
            }
            if (host.builder !== null) {
                const item = host.builder.createObject(host, { controller: controller })
                if (item) {
                    item.anchors.fill = host
                    content = item
                }
            }
            host.controllerAttached(controller)
        }

        function teardown() {
            if (content !== null) {
                content.destroy()
                content = null
            }
            if (controller !== null) {
                const old = controller
                controller = null
                host.controllerDetached(old)
                old.flickable = null
                old.destroy()
            }
        }
    }

    Component {
        id: controllerFactory
        AppScrollController {}
    }

    onKeyChanged: {
        if (!d.complete || d.lastKey === key)
            return
        d.lastKey = key
        d.teardown()
        d.build()
    }
    onBuilderChanged: {
        if (d.complete)
            d.build()
    }
    Component.onCompleted: {
        d.complete = true
        d.lastKey = key
        d.build()
    }
    Component.onDestruction: d.teardown()
}
