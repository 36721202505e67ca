#include "views/chat/media_picker_overlay_stand_in.h"

#include <QJSEngine>

MediaPickerOverlayStandIn *MediaPickerOverlayStandIn::instance()
{
    static MediaPickerOverlayStandIn *object = new MediaPickerOverlayStandIn();
    return object;
}

MediaPickerOverlayStandIn *MediaPickerOverlayStandIn::create(QQmlEngine *, QJSEngine *)
{
    MediaPickerOverlayStandIn *object = instance();
    // Shared by every engine; no engine may delete it.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

bool MediaPickerOverlayStandIn::show(QQuickItem *anchor, bool showGifs, bool showStickers, int height, int width)
{
    if (!anchor || !anchor->window() || anchor->width() <= 0 || anchor->height() <= 0)
        return false;
    ++m_showCount;
    m_last = {{QStringLiteral("anchor"), anchor->objectName()},
              {QStringLiteral("showGifs"), showGifs},
              {QStringLiteral("showStickers"), showStickers},
              {QStringLiteral("height"), height},
              {QStringLiteral("width"), width}};
    emit shown();
    return true;
}
