#pragma once

#include "korvel_app_export.h"

#include <QObject>
#include <QPointF>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The numbers of the image and video lightboxes: how a vertical drag fades and shrinks the
// content and when its release closes the view, the zoomed drag, the double-tap zoom and the
// release of a pinch.
class KORVEL_APP_EXPORT LightboxGestureRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static constexpr double dismissDistance = 75;
    static constexpr double flingVelocity = 280;
    static constexpr double minScale = 0.8;
    static constexpr double maxScale = 5;
    static constexpr double doubleTapScale = 2.5;
    static constexpr double closePinchScale = 0.88;
    static constexpr double hideChromeScale = 1.25;
    static constexpr double zoomedOutScale = 1.15;
    static constexpr double maxDecodeEdge = 8192;

    Q_INVOKABLE static double backdropOpacity(double dragOffset);
    Q_INVOKABLE static double contentScale(double dragOffset);
    // The top bar: fades out over the first 60 pixels of a drag; 0 while hidden.
    Q_INVOKABLE static double chromeOpacity(double dragOffset, bool chromeVisible);
    Q_INVOKABLE static bool chromeTakesPointer(double opacity) { return opacity >= 0.05; }
    // A release far enough, or a fling in the direction of the offset, closes the view.
    Q_INVOKABLE static bool releaseDismisses(double dragOffset, double velocity);
    Q_INVOKABLE static bool tapTogglesChrome(double dragOffset) { return std::abs(dragOffset) < 5; }

    // The image lightbox's drag offset after one update of a pan (dy the focal point's move).
    Q_INVOKABLE static double zoomDragOffset(double dragOffset, double dy, double scale, double translateY, int pointerCount);
    // The double tap's target: identity when zoomed in above 1.15, else 2.5 about `point`
    // {scale, x, y}.
    Q_INVOKABLE static QVariantMap doubleTapTarget(double scale, QPointF point);
    // A gesture's release: {close, resetZoom, springBack}.
    Q_INVOKABLE static QVariantMap imageRelease(double scale, double dragOffset, double velocity);
    // Ctrl+C without Alt on a key press: by the key, or on other layouts by the physical key
    // where C sits (its native scan code on X11 and Windows, Cyrillic "С" as a last resort).
    Q_INVOKABLE static bool isCopyShortcut(int key, int modifiers, quint32 nativeScanCode, bool autoRepeat);
    // The longest edge a lightbox decodes: the picture's own size, at most 8,192 pixels.
    Q_INVOKABLE static QSizeF boundedDecodeSize(double width, double height);
};
