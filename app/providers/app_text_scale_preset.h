#pragma once

#include "korvel_app_export.h"

#include <QString>
#include <array>
#include <optional>

class AppLocalizations;

// The user's text size, in order from smallest to largest; the position is the step order.
enum class AppTextScalePreset { compact, standard, comfortable, large };

inline constexpr std::array<AppTextScalePreset, 4> kAppTextScalePresets{
    AppTextScalePreset::compact, AppTextScalePreset::standard, AppTextScalePreset::comfortable, AppTextScalePreset::large};

KORVEL_APP_EXPORT double textScaleFactor(AppTextScalePreset preset);
// 92, 100, 108, 116.
KORVEL_APP_EXPORT int textScalePercentage(AppTextScalePreset preset);
// The stored name ("compact", ...).
KORVEL_APP_EXPORT QString textScalePresetName(AppTextScalePreset preset);
// The preset of an exact stored name; none for anything else.
KORVEL_APP_EXPORT std::optional<AppTextScalePreset> textScalePresetFromName(const QString &name);
KORVEL_APP_EXPORT QString textScaleLocalizedLabel(AppTextScalePreset preset, const AppLocalizations &l10n);
// The neighbouring preset `step` positions away, clamped to the first and last.
KORVEL_APP_EXPORT AppTextScalePreset steppedTextScalePreset(AppTextScalePreset preset, int step);
// What text is drawn at: the platform's factor times the preset's, kept within 0.85 to 1.25.
KORVEL_APP_EXPORT double effectiveTextScale(double platformFactor, AppTextScalePreset preset);
