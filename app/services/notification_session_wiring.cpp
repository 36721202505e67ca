#include "services/notification_session_wiring.h"

#include "models/timestamp.h"
#include "providers/session_hooks.h"
#include "services/fcm_service.h"
#include "services/local_notification_service.h"
#include "services/notification_settings_service.h"
#include "services/system_notification_service.h"

#include <QGuiApplication>

namespace {

std::function<void()> thenRun(std::function<void()> first, std::function<void()> then)
{
    if (!first)
        return then;
    return [first, then] {
        first();
        then();
    };
}

} // namespace

void NotificationSessionWiring::addTo(SessionHooks &hooks)
{
    hooks.socketInbox = SystemNotificationService::socketInbox();
    const std::function<void(const std::optional<User> &)> earlierBind = hooks.bindAccount;
    hooks.bindAccount = [earlierBind](const std::optional<User> &user) {
        if (earlierBind)
            earlierBind(user);
        if (user) {
            NotificationSettingsService::instance().bindAccount(user->id);
            SystemNotificationService::instance().bindAccount(user->id, user->createdAt);
        } else {
            SystemNotificationService::instance().bindAccount(std::nullopt);
        }
    };
    hooks.userAdopted = thenRun(hooks.userAdopted, [] {
        NotificationSettingsService &settings = NotificationSettingsService::instance();
        settings.applyDeliveryMode(settings.settings());
        if (const std::optional<QString> token = FcmService::instance().token())
            FcmService::instance().syncTokenWithBackend(*token);
    });
    hooks.resetBeforeSocket = thenRun(hooks.resetBeforeSocket, [] {
        SystemNotificationService::instance().resetForLogout();
        LocalNotificationService::instance().clearPendingSessionState();
    });
}

void NotificationSessionWiring::installProcessWide()
{
    LocalNotificationService::installHostHandler();
    if (auto *application = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QObject::connect(application, &QGuiApplication::applicationStateChanged, &SystemNotificationService::instance(),
                         [](Qt::ApplicationState state) {
                             SystemNotificationService::instance().setAppInForeground(state == Qt::ApplicationActive);
                         });
    }
}
