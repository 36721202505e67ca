import QtQuick
import Korvel

// Opens an attachment lightbox over the window of `context`: hides the window's title bar while
// it is open (also when opening fails), and hands the page its inputs once it is built.
QtObject {
    id: opener

    property Item context: null
    property bool isOpen: false

    property Component imagePage: Component { AttachmentImageLightbox {} }

    signal closed()

    // One picture from anywhere (an event banner, a group icon): no size, no local copy.
    function openImageLightbox(fileName, heroTag, url) {
        return open(imagePage, { url: url, fileName: fileName, fileSize: 0, pictureWidth: 0, pictureHeight: 0,
                                 localPath: "", heroTag: heroTag })
    }

    function open(page, inputs) {
        if (!context || !context.Window.window)
            return false
        DesktopTitleBarNotifier.hideTitleBar = true
        const route = AppSpatialTransition.lightboxRoute(page, context)
        if (!route) {
            DesktopTitleBarNotifier.hideTitleBar = false
            return false
        }
        const apply = function() {
            if (!route.pageItem)
                return
            for (const key in inputs)
                route.pageItem[key] = inputs[key]
        }
        route.pageItemChanged.connect(apply)
        isOpen = true
        route.push(function() {
            DesktopTitleBarNotifier.hideTitleBar = false
            opener.isOpen = false
            opener.closed()
        })
        apply()
        return true
    }
}
