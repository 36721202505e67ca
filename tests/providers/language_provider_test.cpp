#include "l10n/app_localizations.h"
#include "providers/language_provider.h"
#include "providers/language_provider_scope.h"
#include "utils/limited_wait.h"
#include "utils/manual_app_timer.h"
#include "utils/preference_store.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class LanguageProviderTest : public ::testing::Test {
protected:
    void TearDown() override { AppLocalizations::load(QStringLiteral("uz")); }

    std::unique_ptr<LanguageProvider> make()
    {
        LanguageProvider::Dependencies dependencies;
        dependencies.preferences = preferences;
        dependencies.timer = &timer;
        dependencies.accessToken = [this]() -> QCoro::Task<std::optional<QString>> { co_return std::optional<QString>(token); };
        dependencies.sendProfile = [this](QJsonObject body) -> QCoro::Task<void> {
            sent.append(body);
            co_return;
        };
        return std::make_unique<LanguageProvider>(std::move(dependencies));
    }

    ManualAppTimer timer;
    std::shared_ptr<MemoryPreferenceStore> preferences = std::make_shared<MemoryPreferenceStore>();
    std::optional<QString> token = QStringLiteral("access");
    QList<QJsonObject> sent;
};

TEST_F(LanguageProviderTest, LoadAppliesOnlyASupportedStoredCode)
{
    struct LanguageLoadCase {
        QVariant stored;
        QString expected;
    };
    const LanguageLoadCase cases[] = {{"ru", "ru"}, {"en", "en"}, {"de", "uz"}, {QVariant(), "uz"}, {7, "uz"}};
    for (const LanguageLoadCase &c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        AppLocalizations::load(QStringLiteral("uz"));
        preferences->values.clear();
        if (c.stored.isValid())
            preferences->values.insert(LanguageProvider::languageKey, c.stored);
        const auto store = make();
        EXPECT_EQ(store->languageCode(), c.expected);
        // Code away from any view reads the same language.
        EXPECT_EQ(AppLocalizations::current().localeName(), c.expected);
    }
}

TEST_F(LanguageProviderTest, SlowPreferencesKeepUzbekAndInitReturnsAtItsCap)
{
    preferences->values = {{LanguageProvider::languageKey, "ru"}};
    preferences->holdOpen();
    const auto store = make();
    const Deferred<bool> initDone = shareTask(store->init());
    timer.advance(LanguageProvider::openLimitMs);
    EXPECT_TRUE(initDone.isResolved());
    preferences->releaseOpen();
    EXPECT_EQ(store->languageCode(), "uz");
}

TEST_F(LanguageProviderTest, SetLanguageChangesSavesAndSendsByTheRules)
{
    struct LanguageSetCase {
        const char *name;
        QString current;
        QString code;
        bool syncBackend;
        std::optional<QString> token;
        QString after;
        int notifications, writes, sends;
    };
    const LanguageSetCase cases[] = {
        {"a new language", "uz", "en", true, "access", "en", 1, 1, 1},
        {"the same language still reaches the account", "en", "en", true, "access", "en", 0, 0, 1},
        {"the same language without sending does nothing", "en", "en", false, "access", "en", 0, 0, 0},
        {"unsupported", "uz", "fr", true, "access", "uz", 0, 0, 0},
        {"signed out: saved, not sent", "uz", "ru", true, std::nullopt, "ru", 1, 1, 0},
        {"an empty token is no session", "uz", "ru", true, QString(), "ru", 1, 1, 0},
        {"the sign-in screen's menu", "uz", "ru", false, "access", "ru", 1, 1, 0},
    };
    for (const LanguageSetCase &c : cases) {
        SCOPED_TRACE(c.name);
        preferences->values = {{LanguageProvider::languageKey, c.current}};
        preferences->writes.clear();
        sent.clear();
        token = c.token;
        const auto store = make();
        QSignalSpy changed(store.get(), &LanguageProvider::changed);
        store->setLanguage(c.code, c.syncBackend);
        EXPECT_EQ(store->languageCode(), c.after);
        EXPECT_EQ(changed.count(), c.notifications);
        EXPECT_EQ(preferences->writes.size(), c.writes);
        ASSERT_EQ(sent.size(), c.sends);
        if (c.sends)
            EXPECT_EQ(sent[0], QJsonObject({{"language", c.code}}));
    }
}

TEST_F(LanguageProviderTest, ALoadYieldsToAChoiceMadeFirstButNotToAnIgnoredOne)
{
    preferences->values = {{LanguageProvider::languageKey, "ru"}};
    preferences->holdOpen();
    const auto ignored = make();
    ignored->setLanguage(QStringLiteral("fr"), true);
    preferences->releaseOpen();
    EXPECT_EQ(ignored->languageCode(), "ru");

    preferences->holdOpen();
    const auto chosen = make();
    chosen->setLanguage(QStringLiteral("en"), false);
    preferences->releaseOpen();
    EXPECT_EQ(chosen->languageCode(), "en");
    EXPECT_EQ(preferences->values.value(LanguageProvider::languageKey), "en");
}

TEST_F(LanguageProviderTest, ScopeSignalsOnlyANewLocale)
{
    const auto store = make();
    LanguageProviderScope &scope = LanguageProviderScope::instance();
    scope.setStore(store.get());
    QSignalSpy locale(&scope, &LanguageProviderScope::localeChanged);
    emit store->changed(); // a notification without a new locale
    EXPECT_EQ(locale.count(), 0);
    store->setLanguage(QStringLiteral("ru"), false);
    EXPECT_EQ(locale.count(), 1);
    EXPECT_EQ(scope.locale(), "ru");
    scope.setStore(nullptr);
}

} // namespace
