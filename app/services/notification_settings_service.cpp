#include "services/notification_settings_service.h"

#include "services/api_client.h"
#include "services/fcm_service.h"
#include "services/storage_service.h"
#include "utils/preference_store.h"

#include <QDebug>
#include <QJsonObject>
#include <QQmlEngine>
#include <exception>

namespace {

void settingsLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[NotificationSettingsService] ") + line;
}

bool settingsServiceGone(const std::weak_ptr<bool> &alive)
{
    return alive.expired();
}

std::optional<qint64> storedAccount(const QVariant &value)
{
    bool ok = false;
    const qint64 id = value.toString().toLongLong(&ok);
    if (!value.isValid() || !ok || id < 1)
        return std::nullopt;
    return id;
}

} // namespace

NotificationSettingsService::NotificationSettingsService(QObject *parent) : NotificationSettingsService(Dependencies{}, parent) {}

NotificationSettingsService::NotificationSettingsService(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_store(std::move(dependencies.store)), m_pushInit(std::move(dependencies.pushInit))
{
    if (!m_pushInit)
        m_pushInit = [] { return FcmService::instance().init(); };
}

NotificationSettingsService &NotificationSettingsService::instance()
{
    static NotificationSettingsService *service = new NotificationSettingsService(Dependencies{});
    return *service;
}

NotificationSettingsService *NotificationSettingsService::create(QQmlEngine *, QJSEngine *)
{
    NotificationSettingsService *service = &instance();
    QQmlEngine::setObjectOwnership(service, QQmlEngine::CppOwnership);
    return service;
}

PreferenceStore &NotificationSettingsService::preferences() const
{
    return m_store ? *m_store : *PreferenceStore::shared();
}

bool NotificationSettingsService::shouldNotify(NotificationType type) const
{
    return m_settings.allows(type);
}

void NotificationSettingsService::publish(const NotificationSettings &settings)
{
    m_settings = settings;
    emit settingsChanged();
}

QCoro::Task<QString> NotificationSettingsService::store(NotificationSettings settings, std::optional<qint64> account)
{
    QVariantMap values{{settingsKey, QString::fromUtf8(settings.encode())}};
    if (account)
        values.insert(accountKey, QString::number(*account));
    const std::shared_ptr<PreferenceStore> keep = m_store ? m_store : PreferenceStore::shared();
    QString error = co_await keep->write(values);
    co_return error;
}

QCoro::Task<void> NotificationSettingsService::init()
{
    if (m_isInitialized)
        co_return;
    if (!m_initRun) {
        const Deferred<bool> started;
        m_initRun = started;
        runInit(started);
    }
    const Deferred<bool> shared = *m_initRun;
    co_await shared;
}

QCoro::Task<void> NotificationSettingsService::runInit(Deferred<bool> done)
{
    const std::weak_ptr<bool> alive = m_alive;
    try {
        const quint64 generation = m_applyGeneration;
        const std::shared_ptr<PreferenceStore> keep = m_store ? m_store : PreferenceStore::shared();
        const QString error = co_await keep->open();
        if (settingsServiceGone(alive))
            co_return;
        if (!error.isEmpty())
            throw std::runtime_error(error.toStdString());
        if (generation == m_applyGeneration) {
            const QString stored = keep->value(settingsKey).toString();
            if (!stored.isEmpty())
                publish(NotificationSettings::decode(stored.toUtf8()));
            const std::optional<qint64> owner = storedAccount(keep->value(accountKey));
            if (owner && !m_account)
                m_account = owner;
            const quint64 applied = m_applyGeneration + 1;
            co_await applyDeliveryMode(m_settings);
            if (settingsServiceGone(alive))
                co_return;
            if (m_applyGeneration == applied)
                m_isInitialized = true;
        }
    } catch (const std::exception &e) {
        if (!settingsServiceGone(alive))
            settingsLog(QStringLiteral("Init error: ") + QString::fromUtf8(e.what()));
    }
    if (settingsServiceGone(alive))
        co_return;
    if (m_initRun && *m_initRun == done)
        m_initRun.reset();
    done.resolve(true);
}

QCoro::Task<void> NotificationSettingsService::updateSettings(NotificationSettings settings)
{
    const std::weak_ptr<bool> alive = m_alive;
    const NotificationSettings previous = m_settings;
    publish(settings);
    const QString error = co_await store(settings, m_account);
    if (settingsServiceGone(alive))
        co_return;
    if (!error.isEmpty())
        settingsLog(QStringLiteral("Error saving notification settings: ") + error);
    if (previous.deliveryMode != settings.deliveryMode || previous.backgroundKeepAlive != settings.backgroundKeepAlive) {
        co_await applyDeliveryMode(settings);
        if (settingsServiceGone(alive))
            co_return;
    }
    const QString mePath = QStringLiteral("/api/v1/users/@me");
    const QJsonObject body{{QStringLiteral("notification_settings"), settings.toJson().toJsonObject()}};
    const ApiResponse patched = co_await ApiClient::patch(mePath, body);
    if (settingsServiceGone(alive))
        co_return;
    if (patched.isSuccess())
        settingsLog(QStringLiteral("Synced notification preferences to backend"));
    const QString deviceId = co_await StorageService::getDeviceId();
    if (settingsServiceGone(alive))
        co_return;
    const QJsonObject device{{QStringLiteral("device_id"), deviceId},
                             {QStringLiteral("delivery_mode"), settings.deliveryModeName()},
                             {QStringLiteral("platform"), QStringLiteral("windows")},
                             {QStringLiteral("enable_all"), settings.enableAll}};
    const QString devicePath = QStringLiteral("/api/v1/users/@me/device-settings");
    const std::optional<QJsonValue> deviceBody = QJsonValue(device);
    co_await ApiClient::post(devicePath, deviceBody);
}

QCoro::Task<void> NotificationSettingsService::applyDeliveryMode(NotificationSettings settings)
{
    const std::weak_ptr<bool> alive = m_alive;
    const quint64 generation = ++m_applyGeneration;
    settingsLog(QStringLiteral("Applying delivery mode: ") + settings.deliveryModeName());
    const NotificationDeliveryMode mode = settings.deliveryMode;
    if (mode != NotificationDeliveryMode::auto_ && mode != NotificationDeliveryMode::fcm)
        co_return;
    const bool active = co_await m_pushInit();
    if (settingsServiceGone(alive) || generation != m_applyGeneration)
        co_return;
    if (mode == NotificationDeliveryMode::auto_) {
        settingsLog(active ? QStringLiteral("Auto: FCM is active. Stopping Foreground Service.")
                           : QStringLiteral("Auto: FCM unavailable. Falling back to Background Service."));
    }
}

QCoro::Task<void> NotificationSettingsService::bindAccount(qint64 userId)
{
    if (userId < 1)
        co_return;
    const std::weak_ptr<bool> alive = m_alive;
    const quint64 generation = ++m_bindGeneration;
    const std::shared_ptr<PreferenceStore> keep = m_store ? m_store : PreferenceStore::shared();
    co_await keep->open();
    if (settingsServiceGone(alive) || generation != m_bindGeneration)
        co_return;
    const std::optional<qint64> owner = m_account ? m_account : storedAccount(keep->value(accountKey));
    m_account = userId;
    if (owner == userId)
        co_return;
    if (!owner) {
        // Preferences kept before accounts were remembered stay with the first account to bind.
        co_await store(m_settings, userId);
        co_return;
    }
    // Another account's preferences never reach this one's server copy.
    const NotificationSettings previous = m_settings;
    publish(NotificationSettings{});
    co_await store(m_settings, userId);
    if (settingsServiceGone(alive) || generation != m_bindGeneration)
        co_return;
    const QString mePath = QStringLiteral("/api/v1/users/@me");
    const ApiResponse answer = co_await ApiClient::get(mePath);
    if (settingsServiceGone(alive) || generation != m_bindGeneration || m_account != userId)
        co_return;
    const QJsonObject me = answer.isSuccess() ? answer.json() : QJsonObject();
    const QJsonValue server = me.value(QStringLiteral("notification_settings"));
    if (server.isObject() && me.value(QStringLiteral("id")).toInteger() == userId) {
        publish(NotificationSettings::fromJson(server.toObject()));
        co_await store(m_settings, userId);
        if (settingsServiceGone(alive))
            co_return;
    }
    if (previous.deliveryMode != m_settings.deliveryMode || previous.backgroundKeepAlive != m_settings.backgroundKeepAlive)
        co_await applyDeliveryMode(m_settings);
}

void NotificationSettingsService::setFlag(const QString &jsonKey, bool value)
{
    QJsonObject json = m_settings.toJson().toJsonObject();
    if (!json.contains(jsonKey) || !json.value(jsonKey).isBool())
        return;
    json.insert(jsonKey, value);
    updateSettings(NotificationSettings::fromJson(json));
}
