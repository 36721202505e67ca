#include "views/common/modal_size_rules.h"

#include "config/screen_size.h"

#include <algorithm>
#include <cmath>

namespace {
// Sizes come from bindings that may still be undefined: anything not finite reads as 0.
double finiteOrZero(double v)
{
    return std::isfinite(v) ? v : 0.0;
}

double nonNegative(double v)
{
    return std::max(0.0, finiteOrZero(v));
}
} // namespace

ModalLayout ModalSizeRules::layout(const ModalSizeInput &input)
{
    const double width = nonNegative(input.windowWidth);
    const double height = nonNegative(input.windowHeight);
    const double keyboard = nonNegative(input.keyboardHeight);

    // The frame's insets and buttons, then the box of the card and the sheet.
    ModalLayout l = frame(ScreenSize::isMobile(width, height), input.isSheet);
    l.isShortScreen = ScreenSize::isShortScreen(height);
    l.useBottomSheet = ScreenSize::shouldUseBottomSheet(width, height);

    l.inset = l.isMobile ? 12 : 24;
    l.availableWidth = std::max(0.0, width - 2 * l.inset);
    l.availableHeight = std::max(0.0, height - keyboard - 2 * l.inset);
    l.cardWidth = std::min(nonNegative(input.maxWidth), l.availableWidth);
    l.cardMinWidth = std::min(280.0, l.availableWidth);
    l.cardMaxHeight = l.availableHeight;
    if (input.maxHeight && std::isfinite(*input.maxHeight))
        l.cardMaxHeight = std::min(l.cardMaxHeight, std::max(0.0, *input.maxHeight));
    l.confirmMaxWidth = std::max(l.cardMinWidth, std::min(kConfirmReadableWidth, l.availableWidth));

    l.sheetHeightFraction = l.isShortScreen ? 0.95 : nonNegative(input.maxHeightFraction);
    l.sheetMaxHeight = std::max(0.0, (height - keyboard) * l.sheetHeightFraction);
    l.sheetWidth = std::min(width, kSheetMaxWidth);
    return l;
}

ModalLayout ModalSizeRules::frame(bool isMobile, bool isSheet)
{
    ModalLayout l;
    l.isMobile = isMobile;
    l.compact = isSheet || isMobile;
    l.sideInset = isMobile ? 16 : 24;
    l.topInset = isSheet ? 4 : (isMobile ? 16 : 20);
    l.bottomInset = isMobile ? 16 : 20;
    // The close button sits 4 nearer the edge than the rest of the frame.
    l.headerEndInset = isSheet ? l.sideInset : l.sideInset - 4;
    l.closeButtonSize = isMobile ? 44 : 36;
    l.buttonHeight = l.compact ? 44 : 40;
    l.primaryMinWidth = l.compact ? 0 : 88;
    l.secondaryMinWidth = l.compact ? 0 : 72;
    return l;
}

ModalLayout ModalSizeRules::compute(double windowWidth, double windowHeight, double keyboardHeight, bool isSheet,
                                    const QVariantMap &options)
{
    ModalSizeInput input;
    input.windowWidth = windowWidth;
    input.windowHeight = windowHeight;
    input.keyboardHeight = keyboardHeight;
    input.isSheet = isSheet;
    auto number = [&options](const char *key) -> std::optional<double> {
        const QVariant v = options.value(QLatin1String(key));
        bool ok = false;
        const double d = v.toDouble(&ok);
        return v.isValid() && !v.isNull() && ok ? std::optional<double>(d) : std::nullopt;
    };
    if (const auto v = number("maxWidth"))
        input.maxWidth = *v;
    input.maxHeight = number("maxHeight");
    if (const auto v = number("maxHeightFraction"))
        input.maxHeightFraction = *v;
    return layout(input);
}
