#include "views/chat/media_picker_placement.h"

#include <algorithm>

namespace MediaPickerPlacement {

MediaPickerCardPlacement anchoredCard(QSizeF screen, double bottomInset, QRectF anchor, QSizeF requested)
{
    const double usableHeight = screen.height() - bottomInset;
    const double width = std::min(requested.width(), std::max(screen.width() - 16, 0.0));
    const double height = std::min(requested.height(), std::max(usableHeight - 16, 0.0));
    const double left = std::clamp(anchor.right() - width, 8.0, std::max(screen.width() - width - 8, 8.0));
    double top = anchor.top() >= height + 8 ? anchor.top() - height - 8 : anchor.bottom() + 8;
    top = std::clamp(top, 8.0, std::max(usableHeight - height - 8, 8.0));

    const double relative = width > 0 ? (anchor.center().x() - left) / width * 2 - 1 : 0;
    const double originX = (std::clamp(relative, -1.0, 1.0) + 1) / 2 * width;
    const double originY = anchor.center().y() >= top + height / 2 ? height : 0;
    return {QRectF(left, top, width, height), QPointF(originX, originY)};
}

double sheetHeight(double screenHeight, double bottomInset, double requestedHeight)
{
    const double available = std::max(0.0, (screenHeight - bottomInset) * 0.78);
    if (requestedHeight > 400)
        return std::min(requestedHeight, available);
    const double low = std::min(320.0, available);
    const double high = std::min(520.0, available);
    return std::clamp(screenHeight * 0.58, low, high);
}

} // namespace MediaPickerPlacement
