#include "models/notification_settings.h"

#include "l10n/app_localizations.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <array>

namespace {

using namespace Qt::StringLiterals;

struct FlagField {
    QLatin1StringView key;
    bool NotificationSettings::*member;
};

// The flags in the order they are written.
constexpr std::array<FlagField, 13> kFlags = {{
    {"enable_all"_L1, &NotificationSettings::enableAll},
    {"direct_messages"_L1, &NotificationSettings::directMessages},
    {"mentions"_L1, &NotificationSettings::mentions},
    {"replies"_L1, &NotificationSettings::replies},
    {"reactions"_L1, &NotificationSettings::reactions},
    {"incoming_calls"_L1, &NotificationSettings::incomingCalls},
    {"show_preview"_L1, &NotificationSettings::showPreview},
    {"play_sound"_L1, &NotificationSettings::playSound},
    {"vibrate"_L1, &NotificationSettings::vibrate},
    {"haptic_feedback"_L1, &NotificationSettings::hapticFeedback},
    {"in_app_toasts"_L1, &NotificationSettings::inAppToasts},
    {"flash_taskbar"_L1, &NotificationSettings::flashTaskbar},
    {"background_keep_alive"_L1, &NotificationSettings::backgroundKeepAlive},
}};

constexpr QLatin1StringView kDeliveryModeKey = "delivery_mode"_L1;

bool isMissing(const QJsonValue &v)
{
    return v.isNull() || v.isUndefined();
}

} // namespace

NotificationDeliveryMode notificationDeliveryModeFromString(const std::optional<QString> &text)
{
    if (!text)
        return NotificationDeliveryMode::auto_;
    const QString t = text->toLower();
    if (t == "fcm"_L1)
        return NotificationDeliveryMode::fcm;
    if (t == "background_service"_L1 || t == "backgroundservice"_L1)
        return NotificationDeliveryMode::backgroundService;
    if (t == "none"_L1)
        return NotificationDeliveryMode::none;
    return NotificationDeliveryMode::auto_;
}

QString notificationDeliveryModeName(NotificationDeliveryMode mode)
{
    switch (mode) {
    case NotificationDeliveryMode::fcm:
        return u"fcm"_s;
    case NotificationDeliveryMode::backgroundService:
        return u"backgroundService"_s;
    case NotificationDeliveryMode::none:
        return u"none"_s;
    case NotificationDeliveryMode::auto_:
        break;
    }
    return u"auto"_s;
}

QString notificationDeliveryModeDisplayName(NotificationDeliveryMode mode)
{
    const AppLocalizations l = AppLocalizations::current();
    switch (mode) {
    case NotificationDeliveryMode::fcm:
        return l.notificationDeliveryModeFcm();
    case NotificationDeliveryMode::backgroundService:
        return l.notificationDeliveryModeBackgroundService();
    case NotificationDeliveryMode::none:
        return l.notificationDeliveryModeNone();
    case NotificationDeliveryMode::auto_:
        break;
    }
    return l.notificationDeliveryModeAuto();
}

NotificationSettings NotificationSettings::fromJson(const QJsonObject &json)
{
    NotificationSettings s;
    for (const FlagField &f : kFlags) {
        const QJsonValue v = json.value(f.key);
        if (v.isBool())
            s.*f.member = v.toBool();
    }
    const QJsonValue mode = json.value(kDeliveryModeKey);
    if (mode.isString())
        s.deliveryMode = notificationDeliveryModeFromString(mode.toString());
    return s;
}

std::optional<NotificationSettings> NotificationSettings::tryFromJson(const QJsonObject &json)
{
    for (const FlagField &f : kFlags) {
        const QJsonValue v = json.value(f.key);
        if (!v.isBool() && !isMissing(v))
            return std::nullopt;
    }
    const QJsonValue mode = json.value(kDeliveryModeKey);
    if (!mode.isString() && !isMissing(mode))
        return std::nullopt;
    return fromJson(json);
}

OrderedJson NotificationSettings::toJson() const
{
    OrderedJson o = OrderedJson::object();
    for (const FlagField &f : kFlags)
        o.insert(f.key, this->*f.member);
    o.insert(kDeliveryModeKey, notificationDeliveryModeName(deliveryMode));
    return o;
}

QByteArray NotificationSettings::encode() const
{
    return toJson().toJson();
}

NotificationSettings NotificationSettings::decode(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return {};
    // A partly valid object keeps none of its fields.
    return tryFromJson(doc.object()).value_or(NotificationSettings());
}

NotificationSettings NotificationSettings::copyWith(const Changes &c) const
{
    NotificationSettings s = *this;
    auto apply = [](auto &field, const auto &change) {
        if (change)
            field = *change;
    };
    apply(s.enableAll, c.enableAll);
    apply(s.directMessages, c.directMessages);
    apply(s.mentions, c.mentions);
    apply(s.replies, c.replies);
    apply(s.reactions, c.reactions);
    apply(s.incomingCalls, c.incomingCalls);
    apply(s.showPreview, c.showPreview);
    apply(s.playSound, c.playSound);
    apply(s.inAppToasts, c.inAppToasts);
    apply(s.flashTaskbar, c.flashTaskbar);
    apply(s.backgroundKeepAlive, c.backgroundKeepAlive);
    apply(s.deliveryMode, c.deliveryMode);
    return s;
}

bool NotificationSettings::allows(NotificationType type) const
{
    if (!enableAll)
        return false;
    switch (type) {
    case NotificationType::directMessage:
        return directMessages;
    case NotificationType::mention:
        return mentions;
    case NotificationType::reply:
        return replies;
    case NotificationType::reaction:
        return reactions;
    case NotificationType::incomingCall:
        return incomingCalls;
    case NotificationType::system:
        break;
    }
    return true;
}
