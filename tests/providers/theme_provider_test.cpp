#include "config/theme.h"
#include "providers/theme_provider.h"
#include "providers/theme_provider_scope.h"
#include "utils/limited_wait.h"
#include "utils/manual_app_timer.h"
#include "utils/platform_brightness.h"
#include "utils/preference_store.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Records every profile update; while held, each send waits until released.
struct ThemeRecordingSender {
    QList<QJsonObject> sent;
    std::optional<Deferred<bool>> gate;

    std::function<QCoro::Task<void>(QJsonObject)> function()
    {
        return [this](QJsonObject body) -> QCoro::Task<void> {
            sent.append(body);
            if (gate) {
                const Deferred<bool> wait = *gate;
                co_await wait;
            }
        };
    }
    QStringList themes() const
    {
        QStringList names;
        for (const QJsonObject &body : sent)
            names.append(body.value(QStringLiteral("theme")).toString());
        return names;
    }
};

class ThemeProviderTest : public ::testing::Test {
protected:
    std::unique_ptr<ThemeProvider> make()
    {
        ThemeProvider::Dependencies dependencies;
        dependencies.preferences = preferences;
        dependencies.brightness = &brightness;
        dependencies.timer = &timer;
        dependencies.sendProfile = sender.function();
        return std::make_unique<ThemeProvider>(std::move(dependencies));
    }

    ManualAppTimer timer;
    std::shared_ptr<MemoryPreferenceStore> preferences = std::make_shared<MemoryPreferenceStore>();
    FixedPlatformBrightness brightness{false};
    ThemeRecordingSender sender;
};

TEST_F(ThemeProviderTest, LoadReadsStoredValuesByTheirRules)
{
    struct ThemeLoadCase {
        const char *name;
        QVariantMap stored;
        bool platformDark;
        ThemeType theme, dark, light;
        bool follow;
        AppTextScalePreset preset;
        bool hasStoredChoice;
    };
    const QString t = ThemeProvider::themeKey, d = ThemeProvider::darkKey, l = ThemeProvider::lightKey,
                  f = ThemeProvider::followKey, p = ThemeProvider::presetKey;
    const ThemeLoadCase cases[] = {
        {"nothing stored", {}, false, ThemeType::emeraldDark, ThemeType::emeraldDark, ThemeType::sageLight, false,
         AppTextScalePreset::standard, false},
        {"qualified name", {{t, "ThemeType.nordDark"}}, false, ThemeType::nordDark, ThemeType::nordDark,
         ThemeType::sageLight, false, AppTextScalePreset::standard, true},
        {"unknown name", {{t, "neonDark"}}, false, ThemeType::emeraldDark, ThemeType::emeraldDark, ThemeType::sageLight,
         false, AppTextScalePreset::standard, false},
        {"wrong kind", {{t, 5}, {p, 2}}, false, ThemeType::emeraldDark, ThemeType::emeraldDark, ThemeType::sageLight,
         false, AppTextScalePreset::standard, false},
        {"light theme under the dark key", {{t, "draculaDark"}, {d, "roseLight"}}, false, ThemeType::draculaDark,
         ThemeType::draculaDark, ThemeType::sageLight, false, AppTextScalePreset::standard, true},
        {"stored light theme with its own pair", {{t, "frostLight"}, {l, "latteLight"}}, false, ThemeType::frostLight,
         ThemeType::emeraldDark, ThemeType::latteLight, false, AppTextScalePreset::standard, true},
        {"follow on a light platform", {{t, "oceanDark"}, {d, "draculaDark"}, {l, "roseLight"}, {f, true}}, false,
         ThemeType::roseLight, ThemeType::draculaDark, ThemeType::roseLight, true, AppTextScalePreset::standard, true},
        {"follow on a dark platform", {{t, "frostLight"}, {d, "draculaDark"}, {l, "roseLight"}, {f, true}}, true,
         ThemeType::draculaDark, ThemeType::draculaDark, ThemeType::roseLight, true, AppTextScalePreset::standard, true},
        {"preset", {{p, "large"}}, false, ThemeType::emeraldDark, ThemeType::emeraldDark, ThemeType::sageLight, false,
         AppTextScalePreset::large, false},
        {"unknown preset", {{p, "huge"}}, false, ThemeType::emeraldDark, ThemeType::emeraldDark, ThemeType::sageLight,
         false, AppTextScalePreset::standard, false},
    };
    for (const ThemeLoadCase &c : cases) {
        SCOPED_TRACE(c.name);
        preferences->values = c.stored;
        brightness.set(c.platformDark);
        const auto store = make();
        ASSERT_TRUE(store->initialLoad().isResolved());
        EXPECT_EQ(store->theme(), c.theme);
        EXPECT_EQ(store->preferredDarkTheme(), c.dark);
        EXPECT_EQ(store->preferredLightTheme(), c.light);
        EXPECT_EQ(store->followSystemTheme(), c.follow);
        EXPECT_EQ(store->textScalePreset(), c.preset);
        EXPECT_EQ(store->hasStoredChoice(), c.hasStoredChoice);
        EXPECT_EQ(ThemeProvider::activeTheme(), c.theme);
        EXPECT_TRUE(preferences->writes.isEmpty());
    }
}

TEST_F(ThemeProviderTest, SlowOrFailingPreferencesKeepTheDefaultsAndInitReturnsAtItsCap)
{
    preferences->values = {{ThemeProvider::themeKey, "nordDark"}};
    preferences->holdOpen();
    const auto store = make();
    const Deferred<bool> initDone = shareTask(store->init());

    timer.advance(ThemeProvider::openLimitMs - 1);
    EXPECT_FALSE(store->initialLoad().isResolved());
    timer.advance(1); // the 600 ms limit on opening ends the load with the defaults
    EXPECT_TRUE(store->initialLoad().isResolved());
    EXPECT_TRUE(initDone.isResolved());
    preferences->releaseOpen();
    EXPECT_EQ(store->theme(), ThemeType::emeraldDark);

    preferences->openError = QStringLiteral("disk gone");
    const auto failing = make();
    EXPECT_TRUE(failing->initialLoad().isResolved());
    EXPECT_EQ(failing->theme(), ThemeType::emeraldDark);
}

TEST_F(ThemeProviderTest, AChoiceMadeBeforeTheLoadFinishesWins)
{
    preferences->values = {{ThemeProvider::themeKey, "nordDark"}, {ThemeProvider::presetKey, "large"}};
    preferences->holdOpen();
    const auto store = make();
    store->setTheme(ThemeType::frostLight, false);
    preferences->releaseOpen();
    EXPECT_TRUE(store->initialLoad().isResolved());
    EXPECT_EQ(store->theme(), ThemeType::frostLight);
    EXPECT_EQ(store->textScalePreset(), AppTextScalePreset::standard);
    ASSERT_EQ(preferences->writes.size(), 1);
    EXPECT_EQ(preferences->writes[0].value(ThemeProvider::themeKey), "frostLight");
}

TEST_F(ThemeProviderTest, EverySaveWritesAllFiveKeysWithTheValuesOfItsMoment)
{
    const auto store = make();
    preferences->holdOpen();
    store->setTheme(ThemeType::oceanDark, false);
    store->setTextScalePreset(AppTextScalePreset::compact);
    EXPECT_TRUE(preferences->writes.isEmpty());
    preferences->releaseOpen();
    ASSERT_EQ(preferences->writes.size(), 2);
    const QVariantMap first{{ThemeProvider::themeKey, "oceanDark"}, {ThemeProvider::darkKey, "oceanDark"},
                            {ThemeProvider::lightKey, "sageLight"}, {ThemeProvider::followKey, false},
                            {ThemeProvider::presetKey, "standard"}};
    EXPECT_EQ(preferences->writes[0], first);
    QVariantMap second = first;
    second[ThemeProvider::presetKey] = "compact";
    EXPECT_EQ(preferences->writes[1], second);

    preferences->writeError = QStringLiteral("read-only");
    store->setTheme(ThemeType::frostLight, false);
    preferences->writeError.clear();
    store->setTheme(ThemeType::latteLight, false); // a failed save does not stop the next
    EXPECT_EQ(preferences->values.value(ThemeProvider::themeKey), "latteLight");
    EXPECT_EQ(preferences->values.value(ThemeProvider::lightKey), "latteLight");
}

TEST_F(ThemeProviderTest, SetThemeKeepsThePairAndFollowRules)
{
    struct ThemeSetCase {
        const char *name;
        bool follow, platformDark, keepSystemFollow;
        ThemeType chosen;
        bool followAfter;
    };
    const ThemeSetCase cases[] = {
        {"dark choice on a light platform ends following", true, false, false, ThemeType::nordDark, false},
        {"unless asked to keep it", true, false, true, ThemeType::nordDark, true},
        {"a choice that matches the platform keeps following", true, true, false, ThemeType::nordDark, true},
        {"not following stays so", false, true, false, ThemeType::frostLight, false},
    };
    for (const ThemeSetCase &c : cases) {
        SCOPED_TRACE(c.name);
        preferences->values = {{ThemeProvider::followKey, c.follow}};
        brightness.set(c.platformDark);
        const auto store = make();
        QSignalSpy changed(store.get(), &ThemeProvider::changed);
        store->setTheme(c.chosen, false, c.keepSystemFollow);
        EXPECT_EQ(store->theme(), c.chosen);
        EXPECT_EQ(store->followSystemTheme(), c.followAfter);
        EXPECT_EQ(themeTypeIsDark(c.chosen) ? store->preferredDarkTheme() : store->preferredLightTheme(), c.chosen);
        EXPECT_TRUE(store->hasStoredChoice());
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST_F(ThemeProviderTest, ToggleMovesBetweenThePairThemes)
{
    preferences->values = {{ThemeProvider::themeKey, "oceanDark"}, {ThemeProvider::lightKey, "frostLight"}};
    const auto store = make();
    store->toggleBrightness(false);
    EXPECT_EQ(store->theme(), ThemeType::frostLight);
    store->toggleBrightness(true);
    EXPECT_EQ(store->theme(), ThemeType::oceanDark);
    EXPECT_EQ(sender.themes(), QStringList{"oceanDark"});
}

TEST_F(ThemeProviderTest, FollowingThePlatform)
{
    preferences->values = {{ThemeProvider::themeKey, "nordDark"}, {ThemeProvider::lightKey, "roseLight"}};
    const auto store = make();
    EXPECT_EQ(store->syncWithPlatformBrightness(false, true), std::nullopt); // not following: nothing

    brightness.set(false);
    store->setFollowSystemTheme(true);
    EXPECT_EQ(store->theme(), ThemeType::roseLight);
    EXPECT_EQ(sender.themes(), QStringList{"roseLight"});

    EXPECT_EQ(store->syncWithPlatformBrightness(false, true), std::nullopt); // already there
    EXPECT_EQ(store->syncWithPlatformBrightness(true, false), ThemeType::nordDark);
    EXPECT_EQ(store->syncWithPlatformBrightness(false, true), ThemeType::roseLight);
    EXPECT_EQ(sender.themes(), (QStringList{"roseLight", "roseLight"}));
    EXPECT_EQ(preferences->values.value(ThemeProvider::themeKey), "roseLight");
    EXPECT_EQ(preferences->values.value(ThemeProvider::followKey), true);
}

TEST_F(ThemeProviderTest, StepTextScaleStopsAtTheEnds)
{
    struct ThemeStepCase {
        AppTextScalePreset from;
        int step;
        std::optional<AppTextScalePreset> result;
    };
    const ThemeStepCase cases[] = {
        {AppTextScalePreset::large, +1, std::nullopt},
        {AppTextScalePreset::compact, -1, std::nullopt},
        {AppTextScalePreset::standard, -1, AppTextScalePreset::compact},
        {AppTextScalePreset::comfortable, +1, AppTextScalePreset::large},
    };
    for (const ThemeStepCase &c : cases) {
        preferences->values = {{ThemeProvider::presetKey, textScalePresetName(c.from)}};
        preferences->writes.clear();
        const auto store = make();
        std::optional<AppTextScalePreset> result;
        [&]() -> QCoro::Task<void> { result = co_await store->stepTextScale(c.step); }();
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(store->textScalePreset(), c.result.value_or(c.from));
        EXPECT_EQ(preferences->writes.size(), c.result ? 1 : 0);
    }
}

TEST_F(ThemeProviderTest, OnlyThemesStillCurrentWhenTheirTurnComesAreSent)
{
    const auto store = make();
    sender.gate = Deferred<bool>();
    store->setTheme(ThemeType::nordDark, true); // sent at once, its answer held
    store->setTheme(ThemeType::frostLight, true);
    store->setTheme(ThemeType::latteLight, true);
    const Deferred<bool> gate = *sender.gate;
    sender.gate.reset();
    gate.resolve(true);
    EXPECT_TRUE(store->syncQueue().isResolved());
    EXPECT_EQ(sender.themes(), (QStringList{"nordDark", "latteLight"}));

    // Saves held: the first update's turn comes after the second choice replaced it.
    sender.sent.clear();
    preferences->holdOpen();
    store->setTheme(ThemeType::oceanDark, true);
    store->setTheme(ThemeType::roseLight, true);
    preferences->releaseOpen();
    EXPECT_EQ(sender.themes(), QStringList{"roseLight"});
}

TEST_F(ThemeProviderTest, NothingHappensAfterDispose)
{
    const auto store = make();
    sender.gate = Deferred<bool>();
    store->setTheme(ThemeType::nordDark, true);
    store->setTheme(ThemeType::frostLight, true); // queued behind the held send
    store->dispose();
    QSignalSpy changed(store.get(), &ThemeProvider::changed);
    store->setTheme(ThemeType::roseLight, true);
    store->setTextScalePreset(AppTextScalePreset::large);
    sender.gate->resolve(true);
    EXPECT_EQ(store->theme(), ThemeType::frostLight);
    EXPECT_EQ(store->textScalePreset(), AppTextScalePreset::standard);
    EXPECT_EQ(sender.themes(), QStringList{"nordDark"});
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(ThemeProviderTest, ScopeSignalsOnlyTheValuesThatChanged)
{
    const auto store = make();
    ThemeProviderScope &scope = ThemeProviderScope::instance();
    scope.setStore(store.get());
    QSignalSpy theme(&scope, &ThemeProviderScope::themeChanged);
    QSignalSpy preset(&scope, &ThemeProviderScope::textScalePresetChanged);
    QSignalSpy stored(&scope, &ThemeProviderScope::hasStoredChoiceChanged);

    store->setTextScalePreset(AppTextScalePreset::large);
    EXPECT_EQ(preset.count(), 1);
    EXPECT_EQ(theme.count(), 0);
    EXPECT_EQ(scope.textScalePreset(), "large");

    store->setTheme(ThemeType::nordDark, false);
    EXPECT_EQ(theme.count(), 1);
    EXPECT_EQ(stored.count(), 1);
    EXPECT_EQ(preset.count(), 1);

    // Another store instance: the scope moves its subscription.
    preferences->values.clear();
    const auto other = make();
    scope.setStore(other.get());
    EXPECT_EQ(scope.theme(), "emeraldDark");
    store->setTheme(ThemeType::frostLight, false);
    EXPECT_EQ(scope.theme(), "emeraldDark");
    scope.setStore(nullptr);
}

TEST(AppTextScalePresetTest, EffectiveScaleIsClampedToItsRange)
{
    struct TextScaleCase {
        double platform;
        AppTextScalePreset preset;
        double expected;
    };
    const TextScaleCase cases[] = {
        {2.0, AppTextScalePreset::large, 1.25},
        {0.5, AppTextScalePreset::compact, 0.85},
        {1.0, AppTextScalePreset::comfortable, 1.08},
        {1.0, AppTextScalePreset::compact, 0.92},
        {1.1, AppTextScalePreset::large, 1.25},
    };
    for (const TextScaleCase &c : cases)
        EXPECT_DOUBLE_EQ(effectiveTextScale(c.platform, c.preset), c.expected) << c.platform;
}

} // namespace
