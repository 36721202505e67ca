#pragma once

#include "korvel_app_export.h"
#include "models/notification_settings.h"
#include "utils/deferred.h"

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class PreferenceStore;
class QQmlEngine;
class QJSEngine;

// The user's notification preferences for the whole process: answers whether a kind of
// notification may be shown, keeps the preferences on this machine, mirrors them to the backend
// and applies the delivery mode. The stored preferences remember the account they belong to:
// when another account binds, its server copy (or the defaults) replaces them before anything
// is sent. Everything runs on the UI event loop; nothing throws to a caller.
class KORVEL_APP_EXPORT NotificationSettingsService : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(NotificationSettings settings READ settings NOTIFY settingsChanged)

public:
    static inline const QString settingsKey = QStringLiteral("user_notification_settings_v1");
    // The user id the stored preferences belong to; absent for preferences older than it.
    static inline const QString accountKey = QStringLiteral("user_notification_settings_account_v1");

    struct Dependencies {
        std::shared_ptr<PreferenceStore> store; // none: the process's preferences
        std::function<QCoro::Task<bool>()> pushInit; // none: FcmService::init
    };

    // Not default-constructible, so QML takes the process's instance through create().
    explicit NotificationSettingsService(QObject *parent);
    explicit NotificationSettingsService(Dependencies dependencies, QObject *parent = nullptr);

    static NotificationSettingsService &instance();
    static NotificationSettingsService *create(QQmlEngine *, QJSEngine *);

    const NotificationSettings &settings() const { return m_settings; }
    bool isInitialized() const { return m_isInitialized; }
    std::optional<qint64> boundAccount() const { return m_account; }

    // The master switch, then the kind's own flag; system notices need only the master switch.
    bool shouldNotify(NotificationType type) const;

    // Loads the stored preferences once and applies the delivery mode; concurrent calls share one run.
    QCoro::Task<void> init();
    // Publishes at once, stores, re-applies the mode when it changed, then mirrors to the backend.
    QCoro::Task<void> updateSettings(NotificationSettings settings);
    // Starts push where the mode asks for it; a newer call wins over one still waiting.
    QCoro::Task<void> applyDeliveryMode(NotificationSettings settings);
    // Binds the preferences to the signed-in account; ids below 1 are ignored.
    QCoro::Task<void> bindAccount(qint64 userId);

    // For the settings page: one flag changed by its JSON key.
    Q_INVOKABLE void setFlag(const QString &jsonKey, bool value);

signals:
    void settingsChanged();

private:
    QCoro::Task<void> runInit(Deferred<bool> done);
    void publish(const NotificationSettings &settings);
    QCoro::Task<QString> store(NotificationSettings settings, std::optional<qint64> account);
    PreferenceStore &preferences() const;

    std::shared_ptr<PreferenceStore> m_store;
    std::function<QCoro::Task<bool>()> m_pushInit;
    NotificationSettings m_settings;
    bool m_isInitialized = false;
    std::optional<Deferred<bool>> m_initRun;
    quint64 m_applyGeneration = 0;
    std::optional<qint64> m_account;
    quint64 m_bindGeneration = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
