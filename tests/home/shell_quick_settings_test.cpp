// The shortcuts' quick settings: text size steps and reset, and the light/dark switch, each
// told in a toast only when something changed.
#include "english_scope.h"
#include "providers/app_text_scale_preset.h"
#include "providers/theme_provider.h"
#include "utils/manual_app_timer.h"
#include "utils/platform_brightness.h"
#include "utils/preference_store.h"
#include "views/layout/shell_quick_settings.h"

#include <gtest/gtest.h>

namespace {

class ShellQuickSettingsTest : public ::testing::Test {
protected:
    EnglishScope english;
    std::unique_ptr<ThemeProvider> makeThemes(const QString &preset)
    {
        preferences->values = {{ThemeProvider::presetKey, preset}, {ThemeProvider::themeKey, QStringLiteral("nordDark")}};
        ThemeProvider::Dependencies d;
        d.preferences = preferences;
        d.brightness = &brightness;
        d.timer = &timer;
        d.sendProfile = [this](QJsonObject body) -> QCoro::Task<void> {
            sent.append(body);
            co_return;
        };
        return std::make_unique<ThemeProvider>(std::move(d));
    }
    ShellQuickSettings::Toast recorder()
    {
        return [this](const QString &message, ToastType type, int ms) {
            EXPECT_EQ(type, ToastType::info);
            EXPECT_EQ(ms, 3000);
            toasts.append(message);
        };
    }

    ManualAppTimer timer;
    std::shared_ptr<MemoryPreferenceStore> preferences = std::make_shared<MemoryPreferenceStore>();
    FixedPlatformBrightness brightness{false};
    QList<QJsonObject> sent;
    QStringList toasts;
};

TEST_F(ShellQuickSettingsTest, TextSizeToastsOnlyWhenThePresetMoves)
{
    struct Case {
        const char *from;
        int action; // +1, -1, or 0 for the reset
        const char *toast;
    };
    const Case cases[] = {
        {"standard", +1, "Text size: Comfort (108%)"},
        {"large", +1, nullptr},
        {"compact", -1, nullptr},
        {"standard", -1, "Text size: Compact (92%)"},
        {"large", 0, "Text size: Default (100%)"},
        {"standard", 0, nullptr},
    };
    for (const Case &c : cases) {
        toasts.clear();
        const auto themes = makeThemes(QString::fromLatin1(c.from));
        ShellQuickSettings settings(themes.get(), recorder());
        if (c.action == 0)
            settings.resetTextScale();
        else
            settings.stepTextScale(c.action);
        EXPECT_EQ(toasts, c.toast ? QStringList{QString::fromUtf8(c.toast)} : QStringList{}) << c.from << " " << c.action;
        if (c.action == 0)
            EXPECT_EQ(themes->textScalePreset(), AppTextScalePreset::standard);
    }
}

TEST_F(ShellQuickSettingsTest, TheThemeSwitchNamesTheNewThemeAndSendsIt)
{
    const auto themes = makeThemes(QStringLiteral("standard"));
    ShellQuickSettings settings(themes.get(), recorder());
    const bool wasDark = themes->isDark();
    settings.toggleQuickTheme();
    EXPECT_NE(themes->isDark(), wasDark);
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_TRUE(toasts[0].startsWith(QStringLiteral("Theme: "))) << toasts[0].toStdString();
    EXPECT_FALSE(toasts[0].contains(QStringLiteral("Dark"))) << "display names, not stored names";
    timer.advance(1000);
    EXPECT_FALSE(sent.isEmpty());
}

} // namespace
