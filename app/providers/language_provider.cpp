#include "providers/language_provider.h"

#include "l10n/app_localizations.h"
#include "services/api_client.h"
#include "services/storage_service.h"
#include "utils/limited_wait.h"
#include "utils/preference_store.h"

#include <QDebug>

namespace {

void languageStoreLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[LanguageProvider] ") + line;
}

bool isClientLanguage(const QString &code)
{
    return code == QStringLiteral("uz") || code == QStringLiteral("en") || code == QStringLiteral("ru");
}

QCoro::Task<void> patchLanguage(QJsonObject body)
{
    const QString path = QStringLiteral("/api/v1/users/@me");
    co_await ApiClient::patch(path, body);
}

QCoro::Task<std::optional<QString>> storedAccessToken()
{
    std::optional<QString> token = co_await StorageService::getAccessToken();
    co_return token;
}

} // namespace

LanguageProvider::LanguageProvider(QObject *parent) : LanguageProvider(Dependencies{}, parent) {}

LanguageProvider::LanguageProvider(Dependencies dependencies, QObject *parent)
    : QObject(parent),
      m_preferences(dependencies.preferences ? std::move(dependencies.preferences) : PreferenceStore::shared()),
      m_timer(dependencies.timer ? dependencies.timer : &AppTimer::current()),
      m_accessToken(dependencies.accessToken ? std::move(dependencies.accessToken) : storedAccessToken),
      m_sendProfile(dependencies.sendProfile ? std::move(dependencies.sendProfile) : patchLanguage)
{
    m_lastSend.resolve(true);
    m_loadOnce = shareTask(load());
}

LanguageProvider::~LanguageProvider()
{
    m_disposed = true;
}

QString LanguageProvider::languageCode() const
{
    return AppLocalizations::canonicalLanguageCode(m_locale);
}

void LanguageProvider::applyLocale(const QString &code)
{
    m_locale = code;
    AppLocalizations::load(code);
    if (!m_disposed)
        emit changed();
}

QCoro::Task<void> LanguageProvider::init()
{
    const std::optional<bool> loaded = co_await waitWithin(m_loadOnce, initLimitMs, *m_timer);
    if (!loaded)
        languageStoreLog(QStringLiteral("init timeout/error: the saved language was not read within %1 ms").arg(initLimitMs));
}

QCoro::Task<void> LanguageProvider::load()
{
    const std::weak_ptr<bool> alive = m_alive;
    const quint64 generation = m_changeGeneration;
    const std::shared_ptr<PreferenceStore> preferences = m_preferences;
    const std::optional<QString> opened = co_await waitWithin(shareTask(preferences->open()), openLimitMs, *m_timer);
    if (alive.expired())
        co_return;
    if (!opened || !opened->isEmpty()) {
        languageStoreLog(QStringLiteral("Error loading language: ")
                         + (opened ? *opened : QStringLiteral("the preferences did not open within %1 ms").arg(openLimitMs)));
        co_return;
    }
    // The user picked a language meanwhile.
    if (generation != m_changeGeneration || m_disposed)
        co_return;
    const QVariant stored = preferences->value(languageKey);
    const QString code = stored.typeId() == QMetaType::QString ? stored.toString() : QString();
    if (isClientLanguage(code))
        applyLocale(code);
}

QCoro::Task<void> LanguageProvider::setLanguage(QString code, bool syncBackend)
{
    if (!isClientLanguage(code) || m_disposed)
        co_return;
    const std::weak_ptr<bool> alive = m_alive;
    ++m_changeGeneration;
    if (code != languageCode()) {
        applyLocale(code);
        const std::shared_ptr<PreferenceStore> preferences = m_preferences;
        QString error = co_await preferences->open();
        if (error.isEmpty()) {
            const QVariantMap written{{languageKey, code}};
            error = co_await preferences->write(written);
        }
        if (!error.isEmpty())
            languageStoreLog(QStringLiteral("Error saving language: ") + error);
        if (alive.expired())
            co_return;
    }
    if (syncBackend) {
        const Deferred<bool> done;
        m_lastSend = done;
        send(code, done);
    }
}

QCoro::Task<void> LanguageProvider::send(QString code, Deferred<bool> done)
{
    const std::weak_ptr<bool> alive = m_alive;
    const auto accessToken = m_accessToken;
    const auto sendProfile = m_sendProfile;
    try {
        const std::optional<QString> token = co_await accessToken();
        // Signed out: the account learns the language at the next sign-in.
        if (token && !token->isEmpty() && !alive.expired()) {
            const QJsonObject body{{QStringLiteral("language"), code}};
            co_await sendProfile(body);
        }
    } catch (const std::exception &e) {
        languageStoreLog(QStringLiteral("Error syncing language: ") + QString::fromUtf8(e.what()));
    }
    done.resolve(true);
}
