#include "views/common/toast_style.h"

#include "config/app_colors.h"
#include "config/app_haptics.h"

ToastStyle toastStyle(const AppColors &p, ToastType type)
{
    ToastStyle s;
    s.card = p.isLight() ? p.surface : p.backgroundFloating;
    switch (type) {
    case ToastType::info:
        s.accent = p.tonalPrimarySeed();
        s.iconCodePoint = 0xE2CE;
        break;
    case ToastType::success:
        s.accent = p.success;
        s.iconCodePoint = 0xE184;
        break;
    case ToastType::warning:
        s.accent = p.warning;
        s.iconCodePoint = 0xE4E2;
        break;
    case ToastType::error:
        s.accent = p.error;
        s.iconCodePoint = 0xE4E2;
        break;
    }
    s.stripe = AppColors::readableOn(s.accent, s.card);
    s.tile = p.tintedSurface(s.accent, s.card);
    s.icon = p.onTintedSurface(s.accent, s.card);
    s.actionLabel = AppColors::readableOn(p.tonalPrimarySeed(), s.card);
    s.message = p.textPrimary;
    s.closeIcon = p.textMuted;
    s.closeHover = p.hoverOverlay;
    return s;
}

void signalToastHaptic(ToastType type)
{
    switch (type) {
    case ToastType::info:
        break;
    case ToastType::success:
        AppHaptics::bottomSheet();
        break;
    case ToastType::warning:
        AppHaptics::warning();
        break;
    case ToastType::error:
        AppHaptics::destructive();
        break;
    }
}
