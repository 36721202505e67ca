#include "providers/app_text_scale_preset.h"

#include "l10n/app_localizations.h"

#include <algorithm>

double textScaleFactor(AppTextScalePreset preset)
{
    switch (preset) {
    case AppTextScalePreset::compact: return 0.92;
    case AppTextScalePreset::standard: return 1.0;
    case AppTextScalePreset::comfortable: return 1.08;
    case AppTextScalePreset::large: return 1.16;
    }
    return 1.0;
}

int textScalePercentage(AppTextScalePreset preset)
{
    return int(std::lround(textScaleFactor(preset) * 100));
}

QString textScalePresetName(AppTextScalePreset preset)
{
    switch (preset) {
    case AppTextScalePreset::compact: return QStringLiteral("compact");
    case AppTextScalePreset::standard: return QStringLiteral("standard");
    case AppTextScalePreset::comfortable: return QStringLiteral("comfortable");
    case AppTextScalePreset::large: return QStringLiteral("large");
    }
    return QStringLiteral("standard");
}

std::optional<AppTextScalePreset> textScalePresetFromName(const QString &name)
{
    for (AppTextScalePreset preset : kAppTextScalePresets) {
        if (textScalePresetName(preset) == name)
            return preset;
    }
    return std::nullopt;
}

QString textScaleLocalizedLabel(AppTextScalePreset preset, const AppLocalizations &l10n)
{
    switch (preset) {
    case AppTextScalePreset::compact: return l10n.textScaleCompact();
    case AppTextScalePreset::standard: return l10n.textScaleStandard();
    case AppTextScalePreset::comfortable: return l10n.textScaleComfortable();
    case AppTextScalePreset::large: return l10n.textScaleLarge();
    }
    return l10n.textScaleStandard();
}

AppTextScalePreset steppedTextScalePreset(AppTextScalePreset preset, int step)
{
    const int last = int(kAppTextScalePresets.size()) - 1;
    return kAppTextScalePresets[size_t(std::clamp(int(preset) + step, 0, last))];
}

double effectiveTextScale(double platformFactor, AppTextScalePreset preset)
{
    return std::clamp(platformFactor * textScaleFactor(preset), 0.85, 1.25);
}
