#pragma once

#include <QSizeF>

// Where the toast card sits in its window: margins from the window's edges and the widest the
// card may be. On mobile-class windows the card spans the width between the side margins; on
// others it is as wide as its content, at most 440, centred.
struct ToastLayout {
    double sideMargin = 0;
    double topMargin = 12;
    double bottomMargin = 12;
    double maxCardWidth = 0;
    bool fillsWidth = false;
    bool mobile = false;

    bool operator==(const ToastLayout &) const = default;
};

// `systemSidePadding` is the system's inset at the window's sides; `keyboardHeight` counts only
// when the screen's shell does not already lift its content above the keyboard.
ToastLayout toastLayout(const QSizeF &window, double systemSidePadding, double keyboardHeight,
                        bool shellLiftsAboveKeyboard);
