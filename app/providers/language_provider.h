#pragma once

#include "korvel_app_export.h"
#include "utils/deferred.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class AppTimer;
class PreferenceStore;

// The interface language: "uz" (the default), "en" or "ru". Loaded once from the preferences,
// every change saved, the process-wide message table switched, and the choice sent to the
// account only while an access token is stored. A choice made before the load finishes wins.
class KORVEL_APP_EXPORT LanguageProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The start-up makes the language store")
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY changed)
    Q_PROPERTY(QString locale READ locale NOTIFY changed)

public:
    static constexpr int initLimitMs = 800;
    static constexpr int openLimitMs = 600;
    static inline const QString languageKey = QStringLiteral("app_language_preference");

    struct Dependencies {
        std::shared_ptr<PreferenceStore> preferences; // none: PreferenceStore::shared()
        AppTimer *timer = nullptr;                    // nullptr: AppTimer::current()
        // The stored access token; none: StorageService::getAccessToken.
        std::function<QCoro::Task<std::optional<QString>>()> accessToken;
        // Sends a profile update; none: PATCH /api/v1/users/@me through the REST client.
        std::function<QCoro::Task<void>(QJsonObject)> sendProfile;
    };

    explicit LanguageProvider(QObject *parent = nullptr);
    explicit LanguageProvider(Dependencies dependencies, QObject *parent = nullptr);
    ~LanguageProvider() override;

    QString locale() const { return m_locale; }
    // The canonical code of the locale.
    QString languageCode() const;
    quint64 changeGeneration() const { return m_changeGeneration; }

    // Waits for the one load at most initLimitMs; a load that takes longer goes on.
    QCoro::Task<void> init();
    Deferred<bool> loadOnce() const { return m_loadOnce; }

    // Any code but "uz", "en" and "ru" is ignored.
    QCoro::Task<void> setLanguage(QString code, bool syncBackend = true);
    // Resolved when the last send started by setLanguage has finished (or was skipped).
    Deferred<bool> lastSend() const { return m_lastSend; }
    void dispose() { m_disposed = true; }

    Q_INVOKABLE void chooseLanguage(const QString &code, bool syncBackend) { setLanguage(code, syncBackend); }

signals:
    void changed();

private:
    QCoro::Task<void> load();
    QCoro::Task<void> send(QString code, Deferred<bool> done);
    void applyLocale(const QString &code);

    std::shared_ptr<PreferenceStore> m_preferences;
    AppTimer *m_timer;
    std::function<QCoro::Task<std::optional<QString>>()> m_accessToken;
    std::function<QCoro::Task<void>(QJsonObject)> m_sendProfile;

    QString m_locale = QStringLiteral("uz");
    quint64 m_changeGeneration = 0;
    bool m_disposed = false;
    Deferred<bool> m_loadOnce;
    Deferred<bool> m_lastSend;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
