#include "views/home/notification_route.h"

namespace {
bool atLeastOne(const std::optional<qint64> &id) { return id && *id >= 1; }

bool isOneOf(const QString &type, std::initializer_list<QLatin1StringView> values)
{
    for (QLatin1StringView value : values) {
        if (type == value)
            return true;
    }
    return false;
}
} // namespace

bool NotificationRoute::isNoticeType(const QString &type)
{
    return isOneOf(type, {QLatin1StringView("system_notification"), QLatin1StringView("broadcast")});
}

bool NotificationRoute::isDirectMessageType(const QString &type)
{
    return isOneOf(type, {QLatin1StringView("dm"), QLatin1StringView("direct_message"), QLatin1StringView("dm_create")});
}

bool NotificationRoute::isTeachingType(const QString &type)
{
    return isOneOf(type, {QLatin1StringView("teaching"), QLatin1StringView("homework"), QLatin1StringView("assignment"),
                          QLatin1StringView("grade"), QLatin1StringView("gradebook"), QLatin1StringView("feedback"),
                          QLatin1StringView("submission")});
}

bool NotificationRoute::isVoiceType(const QString &type)
{
    return isOneOf(type, {QLatin1StringView("vc_invite"), QLatin1StringView("voice_invite"), QLatin1StringView("voice"),
                          QLatin1StringView("stage")});
}

NotificationRoute NotificationRoute::decide(const NotificationPayload &p)
{
    const auto route = [](Kind kind, int tab = 0, bool feedback = false) { return NotificationRoute{kind, tab, feedback}; };
    if (atLeastOne(p.postId) && atLeastOne(p.channelId))
        return route(Kind::forumPost);
    if (atLeastOne(p.assignmentId) && atLeastOne(p.academyId))
        return route(Kind::teaching);
    const bool feedback = p.type == QLatin1StringView("feedback");
    if (feedback && atLeastOne(p.eventId))
        return route(Kind::eventFeedback);
    if (isTeachingType(p.type)) {
        if (!atLeastOne(p.academyId))
            return route(Kind::profile);
        int tab = 0;
        if (p.type == QLatin1StringView("submission"))
            tab = 1;
        else if (p.type == QLatin1StringView("grade") || p.type == QLatin1StringView("gradebook"))
            tab = 3;
        return route(Kind::teaching, tab, feedback);
    }
    if (p.eventId && *p.eventId > 0)
        return route(Kind::event);
    const bool partner = p.partnerId && *p.partnerId > 0;
    const bool channel = p.channelId && *p.channelId > 0;
    if (isNoticeType(p.type) && !partner && !channel)
        return route(Kind::notices);
    return route(Kind::target);
}

NotificationTargetKind notificationTargetKind(const QString &type, std::optional<qint64> partnerId, std::optional<qint64> channelId)
{
    const bool noChannel = !channelId || *channelId == 0;
    const bool directMessage = NotificationRoute::isDirectMessageType(type);
    if (noChannel && (NotificationRoute::isNoticeType(type) || (directMessage && partnerId == 0)))
        return NotificationTargetKind::notices;
    const bool partner = partnerId && *partnerId > 0;
    if (directMessage || (partner && noChannel))
        return partner ? NotificationTargetKind::conversation : NotificationTargetKind::none;
    if (channelId && *channelId > 0)
        return NotificationTargetKind::channel;
    return NotificationTargetKind::none;
}
