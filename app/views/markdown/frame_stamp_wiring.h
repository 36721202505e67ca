#pragma once

#include "korvel_app_export.h"

class QQuickWindow;

// Gives the formatting pre-pass its frame stamp from the window's frames: a count that moves on
// once per frame (before the frame's animations), so what the pre-pass memoizes lasts one frame.
class KORVEL_APP_EXPORT FrameStampWiring {
public:
    static void install(QQuickWindow *window);
};
