#include "models/system_notification.h"

#include "l10n/app_localizations.h"
#include "models/json_read.h"
#include "utils/app_clock.h"

#include <QJsonDocument>
#include <QJsonParseError>

namespace {

using namespace Qt::StringLiterals;

QString anyText(const QJsonValue &value)
{
    return JsonRead::anyAsText(value).value_or(QString());
}

// Trimmed text, none when empty.
std::optional<QString> optionalText(const QJsonValue &value)
{
    const QString t = anyText(value).trimmed();
    return t.isEmpty() ? std::nullopt : std::optional<QString>(t);
}

// An object, or the JSON text of one; none for anything else. QJsonObject keys are always text.
std::optional<QJsonObject> extraDataOf(const QJsonValue &value)
{
    if (value.isObject())
        return value.toObject();
    if (!value.isString() || value.toString().trimmed().isEmpty())
        return std::nullopt;
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(value.toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

OrderedJson nullable(const std::optional<QString> &value)
{
    return value ? OrderedJson(*value) : OrderedJson();
}

} // namespace

NotificationUrgency notificationUrgencyFromString(const std::optional<QString> &text)
{
    if (!text)
        return NotificationUrgency::normal;
    const QString t = text->toLower();
    if (t == "high"_L1)
        return NotificationUrgency::high;
    if (t == "critical"_L1 || t == "urgent"_L1)
        return NotificationUrgency::critical;
    return NotificationUrgency::normal;
}

QString notificationUrgencyName(NotificationUrgency urgency)
{
    switch (urgency) {
    case NotificationUrgency::high:
        return u"high"_s;
    case NotificationUrgency::critical:
        return u"critical"_s;
    case NotificationUrgency::normal:
        break;
    }
    return u"normal"_s;
}

SystemNotificationItem::SystemNotificationItem(QString id, QString title, QString body, NotificationUrgency urgency,
                                               Timestamp createdAt, QString category, bool isRead)
    : id(std::move(id)), title(std::move(title)), body(std::move(body)), urgency(urgency), createdAt(createdAt),
      category(std::move(category)), isRead(isRead)
{
}

SystemNotificationItem SystemNotificationItem::fromJson(const QJsonObject &json)
{
    SystemNotificationItem item;
    item.id = anyText(JsonRead::first(json, {"id"_L1, "notification_id"_L1})).trimmed();
    if (item.id.isEmpty())
        item.id = u"notif_"_s + QString::number(AppClock::nowMs());
    item.title = anyText(json.value("title"_L1)).trimmed();
    if (item.title.isEmpty())
        item.title = defaultTitle();
    item.body = anyText(JsonRead::first(json, {"body"_L1, "message"_L1}));
    item.urgency = notificationUrgencyFromString(JsonRead::anyAsText(json.value("urgency"_L1)));
    item.createdAt = Timestamp::tryFromJson(json.value("created_at"_L1)).value_or(Timestamp::now());
    item.actionUrl = optionalText(json.value("action_url"_L1));
    item.actionLabel = optionalText(json.value("action_label"_L1));
    item.imageUrl = optionalText(json.value("image_url"_L1));
    item.category = anyText(json.value("category"_L1)).trimmed();
    if (item.category.isEmpty())
        item.category = u"announcement"_s;
    const QJsonValue read = json.value("is_read"_L1);
    item.isRead = read.isBool() && read.toBool();
    item.extraData = extraDataOf(json.value("extra_data"_L1));
    return item;
}

OrderedJson SystemNotificationItem::toJson() const
{
    OrderedJson o = OrderedJson::object();
    o.insert(u"id"_s, id);
    o.insert(u"title"_s, title);
    o.insert(u"body"_s, body);
    o.insert(u"urgency"_s, urgencyName());
    o.insert(u"created_at"_s, createdAt.toIsoString());
    o.insert(u"action_url"_s, nullable(actionUrl));
    o.insert(u"action_label"_s, nullable(actionLabel));
    o.insert(u"image_url"_s, nullable(imageUrl));
    o.insert(u"category"_s, category);
    o.insert(u"is_read"_s, isRead);
    if (extraData)
        o.insert(u"extra_data"_s, *extraData);
    return o;
}

QByteArray SystemNotificationItem::encode() const
{
    return toJson().toJson();
}

SystemNotificationItem SystemNotificationItem::copyWith(const Changes &c) const
{
    SystemNotificationItem item = *this;
    if (c.id)
        item.id = *c.id;
    if (c.createdAt)
        item.createdAt = *c.createdAt;
    if (c.actionUrl)
        item.actionUrl = c.actionUrl;
    if (c.actionLabel)
        item.actionLabel = c.actionLabel;
    if (c.imageUrl)
        item.imageUrl = c.imageUrl;
    if (c.isRead)
        item.isRead = *c.isRead;
    if (c.extraData)
        item.extraData = c.extraData;
    return item;
}

QString SystemNotificationItem::localizedTitle(const AppLocalizations &localizations) const
{
    return isWelcome() ? localizations.welcomeNotificationTitle() : title;
}

QString SystemNotificationItem::localizedBody(const AppLocalizations &localizations) const
{
    if (!isWelcome())
        return body;
    return localizations.welcomeNotificationBody();
}

QString SystemNotificationItem::defaultTitle()
{
    return AppLocalizations::current().newNotificationReceived();
}
