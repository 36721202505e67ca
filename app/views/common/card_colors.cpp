#include "views/common/card_colors.h"

CardColors::Color CardColors::colorFrom(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    const QColor c = v.value<QColor>();
    return c.isValid() ? Color(c) : std::nullopt;
}

QColor CardColors::iconCardBackground(const AppColors &p, const IconCard &in, bool highlighted)
{
    const QColor activeBg = in.activeBackground.value_or(in.background.value_or(p.iconButtonBg));
    if (highlighted) {
        if (in.hoverBackground)
            return *in.hoverBackground;
        if (in.active)
            return p.hoverOn(activeBg);
        return in.background ? p.hoverOn(*in.background) : p.iconButtonHoverBg;
    }
    if (in.active)
        return activeBg;
    if (in.transparentWhenIdle)
        return QColor(Qt::transparent);
    return in.background.value_or(p.iconButtonBg);
}

QColor CardColors::iconCardIcon(const AppColors &p, const IconCard &in, bool highlighted)
{
    if (highlighted)
        return in.hoverIcon.value_or(in.icon.value_or(p.icon));
    if (in.active)
        return in.activeIcon.value_or(in.icon.value_or(p.icon));
    return in.icon.value_or(p.iconMuted);
}

QList<AppShadow> CardColors::iconCardShadow(const AppColors &p, bool showLightShadow, const QColor &shownBackground)
{
    if (!showLightShadow || !p.isLight() || shownBackground.alpha() == 0)
        return {};
    return p.shadowLevel(1);
}

QColor CardColors::chipBackground(const AppColors &p, const Chip &in, bool highlighted)
{
    if (!highlighted)
        return in.background.value_or(p.infoChipBg);
    if (in.hoverBackground)
        return *in.hoverBackground;
    return in.background ? p.hoverOn(*in.background) : p.infoChipHoverBg;
}

QColor CardColors::chipText(const AppColors &p, const Chip &in, bool highlighted)
{
    if (highlighted)
        return in.hoverText.value_or(in.text.value_or(p.textPrimary));
    return in.text.value_or(p.textSecondary);
}

QColor CardColors::chipIcon(const AppColors &p, const Chip &in, bool highlighted)
{
    if (highlighted)
        return in.hoverIcon.value_or(in.icon.value_or(in.text.value_or(p.icon)));
    return in.icon.value_or(in.text.value_or(p.iconMuted));
}
