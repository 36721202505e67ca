#include "views/common/toast_layout.h"

#include "config/screen_size.h"

#include <algorithm>

ToastLayout toastLayout(const QSizeF &window, double systemSidePadding, double keyboardHeight,
                        bool shellLiftsAboveKeyboard)
{
    ToastLayout l;
    l.mobile = ScreenSize::isMobile(window.width(), window.height());
    l.bottomMargin = 12 + (shellLiftsAboveKeyboard ? 0 : std::max(0.0, keyboardHeight));
    l.sideMargin = l.mobile ? std::max(16.0, systemSidePadding + 8) : 0;
    const double room = std::max(0.0, window.width() - 2 * l.sideMargin);
    l.fillsWidth = l.mobile;
    l.maxCardWidth = l.mobile ? room : std::min(440.0, room);
    return l;
}
