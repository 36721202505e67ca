#include "views/chat/message_list_rules.h"

#include <QJsonObject>
#include <algorithm>
#include <cmath>

bool MessageListRules::isSameLocalDay(const Timestamp &a, const Timestamp &b)
{
    return a.toDateTime().toLocalTime().date() == b.toDateTime().toLocalTime().date();
}

bool MessageListRules::startsGroup(const Message &message, const Message *older)
{
    if (!older || !isSameLocalDay(message.createdAt, older->createdAt) || older->userId != message.userId)
        return true;
    // Whole minutes, truncated: 5:59 apart still joins the group.
    const qint64 minutes = (message.createdAt.micros() - older->createdAt.micros()) / (60LL * 1000 * 1000);
    return minutes > groupWindowMinutes;
}

bool MessageListRules::showsDateDivider(const Message &message, const Message *older, bool hasMore)
{
    if (!older)
        return !hasMore;
    return !isSameLocalDay(message.createdAt, older->createdAt);
}

bool MessageListRules::nextAwayFromBottom(bool away, double pixels)
{
    if (!away && pixels > awayEnterPx)
        return true;
    if (away && pixels < awayLeavePx)
        return false;
    return away;
}

MessageListRules::ScrollActions MessageListRules::onScroll(double pixels, double maxExtent, bool canPage, int newBelowCount,
                                                           int unreadCount)
{
    ScrollActions actions;
    if (pixels > atBottomPx) {
        actions.loadMore = canPage && maxExtent > 0 && pixels >= maxExtent - pagingReachPx;
    } else {
        actions.clearNewBelow = newBelowCount > 0;
        actions.markRead = unreadCount > 0;
    }
    return actions;
}

bool MessageListRules::pagesOnScrollUpdate(double delta, double pixels, double maxExtent)
{
    return delta > 0 && pixels >= maxExtent - pagingReachPx;
}

MessageListRules::Arrival MessageListRules::arrivalAction(bool own, bool listAttached, double pixels)
{
    if (own)
        return Arrival::ScrollToBottom;
    if (!listAttached)
        return Arrival::Nothing;
    return pixels > atBottomPx ? Arrival::CountBelow : Arrival::ScrollToBottom;
}

MessageListRules::JumpList MessageListRules::jumpList(bool sideChatOpen, bool sideChatAttached, bool channelListAttached)
{
    if (sideChatOpen && sideChatAttached)
        return JumpList::SideChat;
    return channelListAttached ? JumpList::Channel : JumpList::None;
}

MessageListRules::PresentScroll MessageListRules::presentScroll(double pixels, bool reduceMotion)
{
    if (reduceMotion)
        return {};
    PresentScroll scroll{std::nullopt, presentScrollMs};
    if (pixels > farReturnPx)
        scroll.jumpFirstTo = farReturnJumpPx;
    return scroll;
}

bool MessageListRules::isMediaAttachment(const QJsonValue &record)
{
    const QString type = record.toObject().value(QStringLiteral("content_type")).toString().trimmed().toLower();
    return type.startsWith(QLatin1String("image/")) || type.startsWith(QLatin1String("video/"));
}

double MessageListRules::estimateItemHeight(const Message &message, const Message *older, bool hasMore)
{
    double h = startsGroup(message, older) ? 46 : 24;
    if (showsDateDivider(message, older, hasMore))
        h += 42;
    if (message.replyToId)
        h += 24;
    if (!message.content.isEmpty()) {
        const qsizetype breaks = message.content.count(u'\n');
        const qsizetype lines = std::max<qsizetype>(breaks, message.content.size() / 56);
        h += double(std::min<qsizetype>(lines, 14)) * 20;
    }
    bool media = false;
    for (const QJsonValue &record : message.attachments) {
        if (isMediaAttachment(record))
            media = true;
        else
            h += 66; // also records that do not parse
    }
    if (media)
        h += 220;
    if (!message.reactions.isEmpty())
        h += 30;
    return h;
}

double MessageListRules::estimateOffsetToIndex(const QList<MessagePtr> &messages, int index, bool hasMore)
{
    double offset = bottomSpacingPx;
    const int end = std::min<int>(index, int(messages.size()));
    for (int i = 0; i < end; ++i) {
        const Message *older = i + 1 < messages.size() ? messages[i + 1].get() : nullptr;
        offset += estimateItemHeight(*messages[i], older, hasMore);
    }
    return offset;
}

double MessageListRules::jumpTarget(double estimate, double viewportHeight)
{
    return std::max(0.0, estimate - jumpViewportShare * viewportHeight);
}

double MessageListRules::clampToExtent(double pixels, double maxExtent)
{
    return std::clamp(pixels, 0.0, std::max(0.0, maxExtent));
}

std::optional<double> MessageListRules::jumpCorrection(double unclampedTarget, double maxExtent, double pixels)
{
    const double target = clampToExtent(unclampedTarget, maxExtent);
    if (std::abs(pixels - target) > correctionThresholdPx)
        return target;
    return std::nullopt;
}
