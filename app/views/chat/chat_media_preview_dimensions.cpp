#include "views/chat/chat_media_preview_dimensions.h"

#include <algorithm>
#include <cmath>

double ChatMediaPreviewDimensions::calculatePreviewWidth(double availableWidth)
{
    if (!std::isfinite(availableWidth) || availableWidth <= 0)
        return maxWidth;
    return std::min(availableWidth, maxWidth);
}

double ChatMediaPreviewDimensions::calculateImageHeight(double width)
{
    return std::clamp(width * 0.65625, 160.0, 210.0);
}

QSizeF ChatMediaPreviewDimensions::calculateMediaSize(std::optional<qint64> height, std::optional<qint64> width, double availableWidth)
{
    const double maxW = calculatePreviewWidth(availableWidth);
    if (!width || !height || *width <= 0 || *height <= 0)
        return {maxW, calculateImageHeight(maxW)};
    const double aspect = std::clamp(double(*width) / double(*height), 0.45, 2.4);
    double h = maxW / aspect;
    double w = maxW;
    if (h > maxHeight) {
        h = maxHeight;
        w = aspect * maxHeight;
    } else if (h < minHeight) {
        h = minHeight;
        w = aspect * minHeight;
    }
    w = std::clamp(w, std::min(maxW, minHeight), maxW);
    h = std::clamp(h, minHeight, maxHeight);
    return {w, h};
}

QSizeF ChatMediaPreviewDimensions::mediaSize(double height, double width, double availableWidth)
{
    const auto known = [](double v) { return std::isfinite(v) && v > 0 ? std::optional<qint64>(qint64(v)) : std::nullopt; };
    return calculateMediaSize(known(height), known(width), availableWidth);
}
