#include "services/fcm_service.h"

#include "services/api_client.h"
#include "services/notification_settings_service.h"
#include "services/storage_service.h"

#include <QDebug>
#include <QJsonObject>
#include <exception>

namespace {

void fcmLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[FcmService] ") + line;
}

} // namespace

FcmService &FcmService::instance()
{
    static FcmService service;
    return service;
}

QCoro::Task<bool> FcmService::init()
{
    if (m_isInitialized)
        co_return m_isAvailable;
    fcmLog(QStringLiteral("FCM is not natively supported on windows. Using background fallback."));
    m_isInitialized = true;
    m_isAvailable = false;
    co_return false;
}

QCoro::Task<void> FcmService::syncTokenWithBackend(QString token)
{
    try {
        const std::optional<QString> access = co_await StorageService::getAccessToken();
        if (!access || access->isEmpty())
            co_return;
        const QString mode = NotificationSettingsService::instance().settings().deliveryModeName();
        const QString deviceId = co_await StorageService::getDeviceId();
        const QJsonObject registration{{QStringLiteral("token"), token},
                                       {QStringLiteral("platform"), QStringLiteral("windows")},
                                       {QStringLiteral("provider"), QStringLiteral("fcm")},
                                       {QStringLiteral("device_id"), deviceId},
                                       {QStringLiteral("delivery_mode"), mode}};
        const QString tokenPath = QStringLiteral("/api/v1/users/@me/push-token");
        const std::optional<QJsonValue> registrationBody = QJsonValue(registration);
        const ApiResponse registered = co_await ApiClient::post(tokenPath, registrationBody);
        if (registered.isSuccess())
            fcmLog(QStringLiteral("Successfully registered FCM token on backend (/push-token)"));
        const QJsonObject profile{{QStringLiteral("fcm_token"), token}, {QStringLiteral("push_token"), token}};
        const QString mePath = QStringLiteral("/api/v1/users/@me");
        const ApiResponse patched = co_await ApiClient::patch(mePath, profile);
        if (patched.isSuccess())
            fcmLog(QStringLiteral("Synced FCM token to user profile (/users/@me)"));
    } catch (const std::exception &e) {
        fcmLog(QStringLiteral("Error syncing FCM token with backend: ") + QString::fromUtf8(e.what()));
    }
}

void FcmService::resetForTests()
{
    m_isInitialized = false;
    m_isAvailable = false;
    m_token.reset();
}
