// Feeds arbitrary bytes to the notification decoders of outside input: a push message's data
// map through the push router, and a server answer of the notices list merged into an inbox
// (memory preferences, a fixed clock, no network).
#include "services/push_message_router.h"
#include "services/system_notification_service.h"
#include "utils/app_clock.h"
#include "utils/preference_store.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "notice_inbox_fuzzer";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    (void)app;
    static const bool clockFixed = [] {
        AppClock::setOverride([] { return QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC); });
        return true;
    }();
    (void)clockFixed;

    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!document.isObject())
        return 0;
    const QJsonObject json = document.object();

    PushMessage message;
    message.data = json.toVariantMap();
    const QJsonValue title = json.value(QStringLiteral("notification_title"));
    if (title.isString())
        message.notificationTitle = title.toString();
    (void)PushMessageRouter::route(message, 7);

    SystemNotificationService::Dependencies deps;
    deps.store = std::make_shared<MemoryPreferenceStore>();
    deps.alerts.settings = [] { return NotificationSettings{}; };
    deps.alerts.desktop = [](QString, QString, bool) {};
    deps.alerts.card = [](QString, QString, QString, int, std::function<void()>) {};
    SystemNotificationService inbox(deps);
    QCoro::waitFor(inbox.init());
    QCoro::waitFor(inbox.applyServerPage(json));
    // The same notices pushed one by one, then read and cleared remotely.
    for (const QJsonValue &value : json.value(QStringLiteral("notifications")).toArray()) {
        const SystemNotificationItem item = SystemNotificationItem::fromJson(value.toObject());
        IncomingSystemNotification notice;
        notice.title = item.title;
        notice.body = item.body;
        notice.id = item.id;
        notice.createdAt = item.createdAt.toDateTime();
        QCoro::waitFor(inbox.add(notice));
    }
    QCoro::waitFor(inbox.applyRemoteRead(json));
    return 0;
}
