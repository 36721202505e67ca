#include "services/push_message_router.h"

#include "l10n/app_localizations.h"
#include "models/system_notification.h"
#include "services/notification_settings_service.h"
#include "services/storage_service.h"
#include "services/system_notification_service.h"
#include "utils/call_format_helper.h"
#include "utils/iso_date_time_parser.h"

#include <QDebug>
#include <exception>
#include <initializer_list>

namespace {

void pushLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[FCM Background] ") + line;
}

// The first key present, as text; none when no key is present.
std::optional<QString> pushText(const QVariantMap &data, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QString name = QString::fromLatin1(key);
        if (data.contains(name))
            return data.value(name).toString();
    }
    return std::nullopt;
}

// The first present key's text as a non-empty value; none when all are absent or empty.
std::optional<QString> pushNonEmpty(const QVariantMap &data, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const QString text = data.value(QString::fromLatin1(key)).toString();
        if (!text.isEmpty())
            return text;
    }
    return std::nullopt;
}

std::optional<qint64> pushId(const QVariantMap &data, std::initializer_list<const char *> keys)
{
    const std::optional<QString> text = pushText(data, keys);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 id = text->trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::optional<qint64>(0);
}

QString firstNonEmpty(std::initializer_list<std::optional<QString>> candidates, const QString &fallback)
{
    for (const std::optional<QString> &candidate : candidates) {
        if (candidate && !candidate->isEmpty())
            return *candidate;
    }
    return fallback;
}

} // namespace

PushRoute PushMessageRouter::route(const PushMessage &message, std::optional<qint64> currentUserId)
{
    const QVariantMap &data = message.data;
    PushRoute route;
    const qint64 user = currentUserId.value_or(0);
    if (user < 1) {
        route.logLine = QStringLiteral("Dropping push: no signed-in user is stored");
        return route;
    }
    const QString type = pushText(data, {"type", "event"}).value_or(QString());
    const qint64 recipient = pushId(data, {"recipient_id", "target_user_id"}).value_or(0);
    const qint64 sender = pushId(data, {"sender_id", "caller_id"}).value_or(0);
    if (sender > 0 && sender == user) {
        route.logLine = QStringLiteral("Dropping push from self (senderId=%1, currentUserId=%2)").arg(sender).arg(user);
        return route;
    }
    if (recipient > 0 && recipient != user) {
        route.logLine =
            QStringLiteral("Dropping push for another account (recipientId=%1, currentUserId=%2)").arg(recipient).arg(user);
        return route;
    }

    if (type == QLatin1String("dm_call_end") || type == QLatin1String("call_ended")
        || data.value(QStringLiteral("action")).toString() == QLatin1String("call_end")) {
        route.kind = PushRoute::Kind::callEnded;
        return route;
    }
    if (type == QLatin1String("incoming_call") || data.contains(QStringLiteral("caller_id"))) {
        route.callerId = pushId(data, {"caller_id"}).value_or(0);
        if (route.callerId > 0 && route.callerId == user) {
            route.logLine = QStringLiteral("Ignoring incoming call push from self (%1)").arg(route.callerId);
            return route;
        }
        if (route.callerId < 1)
            return route;
        route.kind = PushRoute::Kind::incomingCall;
        route.callerName = pushNonEmpty(data, {"caller_name", "caller_title"}).value_or(AppLocalizations::current().unknownUser());
        route.callerAvatar = pushNonEmpty(data, {"caller_avatar", "avatar_url"}).value_or(QString());
        const QVariant video = data.value(QStringLiteral("is_video"));
        route.isVideo = video.toString() == QLatin1String("true") || (video.typeId() == QMetaType::Bool && video.toBool());
        return route;
    }
    if (type == QLatin1String("system_notification") || type == QLatin1String("broadcast")) {
        route.kind = PushRoute::Kind::systemNotice;
        IncomingSystemNotification &notice = route.notice;
        notice.title = firstNonEmpty({message.notificationTitle, pushNonEmpty(data, {"title"})}, QStringLiteral("Korvel"));
        notice.body = firstNonEmpty({message.notificationBody, pushNonEmpty(data, {"body", "message"})}, QString());
        if (const auto id = pushNonEmpty(data, {"id", "notification_id"}))
            notice.id = id;
        notice.urgency = notificationUrgencyFromString(pushText(data, {"urgency"}));
        const std::optional<QDateTime> created =
            IsoDateTimeParser::parse(data.value(QStringLiteral("created_at")).toString());
        if (created)
            notice.createdAt = created->toUTC();
        else if (message.sentTime)
            notice.createdAt = message.sentTime->toUTC();
        notice.actionUrl = pushNonEmpty(data, {"action_url", "url"});
        notice.actionLabel = pushNonEmpty(data, {"action_label"});
        notice.imageUrl = pushNonEmpty(data, {"image_url"});
        notice.category = pushNonEmpty(data, {"category"}).value_or(QStringLiteral("announcement"));
        return route;
    }
    route.title = firstNonEmpty({message.notificationTitle, pushNonEmpty(data, {"sender_name", "title"})}, QString());
    route.body = firstNonEmpty({message.notificationBody, pushNonEmpty(data, {"content", "body", "message"})}, QString());
    if (route.title.isEmpty() && route.body.isEmpty())
        return route;
    if (route.title.isEmpty())
        route.title = QStringLiteral("Korvel");
    if (CallFormatHelper::isCallMessage(route.body))
        route.body = CallFormatHelper::format(route.body);
    route.kind = PushRoute::Kind::messageNotification;
    DesktopNotificationTarget &target = route.target;
    target.channelId = pushId(data, {"channel_id", "channelId"});
    target.academyId = pushId(data, {"academy_id", "academyId"});
    target.partnerId = pushId(data, {"partner_id", "partnerId", "sender_id"});
    target.messageId = pushId(data, {"message_id", "messageId"});
    target.postId = pushId(data, {"post_id", "postId"});
    target.replyId = pushId(data, {"reply_id", "replyId"});
    target.eventId = pushId(data, {"event_id", "eventId", "lesson_id"});
    target.assignmentId = pushId(data, {"assignment_id", "assignmentId"});
    target.submissionId = pushId(data, {"submission_id", "submissionId", "review_submission_id"});
    target.groupId = pushId(data, {"group_id", "groupId"});
    target.actionUrl = pushNonEmpty(data, {"action_url", "actionUrl", "url"});
    target.navType = pushNonEmpty(data, {"nav_type", "type", "event"});
    return route;
}

QCoro::Task<void> PushMessageRouter::handle(PushMessage message)
{
    try {
        const std::optional<QString> stored = co_await StorageService::getUserId();
        bool ok = false;
        const qint64 user = stored.value_or(QString()).toLongLong(&ok);
        const PushRoute routed = route(message, ok ? std::optional<qint64>(user) : std::nullopt);
        if (!routed.logLine.isEmpty())
            pushLog(routed.logLine);
        switch (routed.kind) {
        case PushRoute::Kind::dropped:
        case PushRoute::Kind::callEnded:
            break;
        case PushRoute::Kind::incomingCall:
            co_await LocalNotificationService::instance().showIncomingCallNotification(routed.callerAvatar, routed.callerId,
                                                                                       routed.callerName, routed.isVideo);
            break;
        case PushRoute::Kind::systemNotice:
            co_await SystemNotificationService::instance().init();
            co_await SystemNotificationService::instance().add(routed.notice);
            break;
        case PushRoute::Kind::messageNotification: {
            // Without previews the desktop shows that something came, not what.
            const QString body = NotificationSettingsService::instance().settings().showPreview
                ? routed.body
                : AppLocalizations::current().newNotificationReceived();
            co_await LocalNotificationService::instance().showSystemNotification(routed.title, body, true, routed.target);
            break;
        }
        }
    } catch (const std::exception &e) {
        pushLog(QStringLiteral("Error processing background message: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<void> pushMessageBackgroundHandler(PushMessage message)
{
    co_await PushMessageRouter::handle(std::move(message));
}
