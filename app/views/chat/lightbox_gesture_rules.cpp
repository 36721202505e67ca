#include "views/chat/lightbox_gesture_rules.h"

#include <QSizeF>
#include <algorithm>
#include <cmath>

double LightboxGestureRules::backdropOpacity(double dragOffset)
{
    return std::clamp(1 - 0.75 * std::clamp(std::abs(dragOffset) / 280, 0.0, 1.0), 0.0, 1.0);
}

double LightboxGestureRules::contentScale(double dragOffset)
{
    return std::clamp(1 - 0.16 * std::clamp(std::abs(dragOffset) / 280, 0.0, 1.0), 0.84, 1.0);
}

double LightboxGestureRules::chromeOpacity(double dragOffset, bool chromeVisible)
{
    return chromeVisible ? std::clamp(1 - std::abs(dragOffset) / 60, 0.0, 1.0) : 0.0;
}

bool LightboxGestureRules::releaseDismisses(double dragOffset, double velocity)
{
    const bool fling = (dragOffset > 0 && velocity > flingVelocity) || (dragOffset < 0 && velocity < -flingVelocity);
    return std::abs(dragOffset) > dismissDistance || fling;
}

double LightboxGestureRules::zoomDragOffset(double dragOffset, double dy, double scale, double translateY, int pointerCount)
{
    if (pointerCount >= 2)
        return 0;
    if (scale > 1.05) {
        if (translateY >= -2 && dy > 0)
            return dragOffset + 0.65 * dy;
        if (dragOffset > 0)
            return std::max(0.0, dragOffset + dy);
        return dragOffset;
    }
    return dragOffset + dy;
}

QVariantMap LightboxGestureRules::doubleTapTarget(double scale, QPointF point)
{
    if (scale > zoomedOutScale)
        return {{QStringLiteral("scale"), 1.0}, {QStringLiteral("x"), 0.0}, {QStringLiteral("y"), 0.0}};
    return {{QStringLiteral("scale"), doubleTapScale},
            {QStringLiteral("x"), -(doubleTapScale - 1) * point.x()},
            {QStringLiteral("y"), -(doubleTapScale - 1) * point.y()}};
}

QVariantMap LightboxGestureRules::imageRelease(double scale, double dragOffset, double velocity)
{
    bool close = false;
    bool reset = false;
    bool spring = false;
    if (scale < closePinchScale) {
        close = true;
    } else {
        reset = scale < 1.0;
        if (dragOffset != 0) {
            close = releaseDismisses(dragOffset, velocity);
            spring = !close;
        }
    }
    return {{QStringLiteral("close"), close}, {QStringLiteral("resetZoom"), reset}, {QStringLiteral("springBack"), spring}};
}

QSizeF LightboxGestureRules::boundedDecodeSize(double width, double height)
{
    if (!(width > 0) || !(height > 0) || !std::isfinite(width) || !std::isfinite(height))
        return {maxDecodeEdge, maxDecodeEdge};
    const double factor = std::min(1.0, maxDecodeEdge / std::max(width, height));
    return {std::floor(width * factor), std::floor(height * factor)};
}

bool LightboxGestureRules::isCopyShortcut(int key, int modifiers, quint32 nativeScanCode, bool autoRepeat)
{
    if (autoRepeat || !(modifiers & Qt::ControlModifier) || (modifiers & Qt::AltModifier))
        return false;
#ifdef Q_OS_WIN
    constexpr quint32 physicalC = 0x2E; // set 1 scan code
#else
    constexpr quint32 physicalC = 54; // X11 keycode: evdev 46 + 8
#endif
    return key == Qt::Key_C || nativeScanCode == physicalC || key == 0x0421; // Cyrillic capital ES, the letter on that key
}
