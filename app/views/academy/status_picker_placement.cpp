#include "views/academy/status_picker_placement.h"

#include <algorithm>

namespace {
// Clamps to lo..hi, and to lo when the range is empty (the window is smaller than the card).
double pickerClamp(double value, double lo, double hi)
{
    return std::max(lo, std::min(value, hi));
}
} // namespace

StatusPickerPlacement::Result StatusPickerPlacement::place(const Window &window, const std::optional<QRectF> &anchor)
{
    const double W = window.width;
    const double H = window.height;
    const double B = std::max(window.keyboard + kMargin, kMargin);
    const double M = window.safeTop + kMargin;
    const double lowestTop = std::max(H - kCardReach - B, M);
    const double highestBottom = std::max(H - kCardReach - M, B);

    Result r;
    r.width = std::clamp(W - 24, 200.0, 304.0);
    const double rightmost = std::max(W - r.width - 12, 8.0);

    if (!anchor) {
        r.left = std::min(rightmost, 80.0);
        r.opensDown = false;
        r.bottom = B;
    } else if (anchor->right() > 0.42 * W) {
        const QRectF &a = *anchor;
        r.left = pickerClamp(a.left(), 8, rightmost);
        r.opensDown = H - a.bottom() - B >= 280 || a.top() < 0.5 * H;
        if (r.opensDown)
            r.top = pickerClamp(a.bottom() + 8, M, lowestTop);
        else
            r.bottom = pickerClamp(H - a.top() + 8, B, highestBottom);
    } else {
        const QRectF &a = *anchor;
        r.left = pickerClamp(a.right() + 12, 8, rightmost);
        r.opensDown = a.center().y() < 0.5 * H;
        if (r.opensDown)
            r.top = pickerClamp(a.top(), M, lowestTop);
        else
            r.bottom = pickerClamp(H - a.bottom(), B, highestBottom);
    }
    const double room = r.opensDown ? H - r.top - B : H - r.bottom - M;
    r.maxHeight = std::max(0.0, std::min(H - M - B, room));
    return r;
}

QVariantMap StatusPickerPlacement::placement(double width, double height, const QRectF &anchor, double safeTop,
                                             double keyboard) const
{
    std::optional<QRectF> a;
    if (anchor.isValid() && !anchor.isEmpty())
        a = anchor;
    const Result r = place({width, height, safeTop, keyboard}, a);
    return {{QStringLiteral("left"), r.left},           {QStringLiteral("width"), r.width},
            {QStringLiteral("opensDown"), r.opensDown}, {QStringLiteral("top"), r.top},
            {QStringLiteral("bottom"), r.bottom},       {QStringLiteral("maxHeight"), r.maxHeight}};
}
