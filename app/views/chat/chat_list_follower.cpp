#include "views/chat/chat_list_follower.h"

#include "views/chat/message_list_rules.h"
#include "views/chat/reversed_list_geometry.h"

#include <QEasingCurve>
#include <QPropertyAnimation>
#include <algorithm>

namespace {

double chatFollowerNumber(const QQuickItem *list, const char *name)
{
    return list ? list->property(name).toDouble() : 0.0;
}

QEasingCurve chatFollowerCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.2, 0.8), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return curve;
}

} // namespace

ChatListFollower::ChatListFollower(QObject *parent) : QObject(parent) {}

void ChatListFollower::attach(QQuickItem *listView, qint64 conversationId)
{
    if (!listView)
        return;
    m_attached.removeIf([listView](const Attached &entry) { return !entry.view || entry.view == listView; });
    m_attached.append({listView, conversationId});
    follow(listView);
}

void ChatListFollower::detach(QQuickItem *listView)
{
    if (!listView)
        return;
    disconnect(listView, nullptr, this, nullptr);
    m_attached.removeIf([listView](const Attached &entry) { return !entry.view || entry.view == listView; });
    if (listView != m_list)
        return;
    follow(m_attached.isEmpty() ? nullptr : m_attached.constLast().view.data());
}

void ChatListFollower::forgetOthers(std::optional<qint64> keep)
{
    m_attached.removeIf([keep](const Attached &entry) { return !entry.view || !keep || entry.conversationId != *keep; });
    const bool followedStays =
        std::any_of(m_attached.cbegin(), m_attached.cend(), [this](const Attached &entry) { return entry.view == m_list; });
    if (!followedStays)
        follow(m_attached.isEmpty() ? nullptr : m_attached.constLast().view.data());
}

void ChatListFollower::follow(QQuickItem *listView)
{
    if (listView == m_list)
        return;
    if (m_list)
        disconnect(m_list, nullptr, this, nullptr);
    if (m_animation)
        m_animation->stop();
    m_list = listView;
    if (listView)
        connect(listView, SIGNAL(contentYChanged()), this, SIGNAL(scrolled()));
}

double ChatListFollower::pixels() const
{
    const QQuickItem *list = m_list;
    return ReversedListGeometry::distanceFromNewest(
        chatFollowerNumber(list, "contentY"), chatFollowerNumber(list, "originY"), chatFollowerNumber(list, "contentHeight"),
        chatFollowerNumber(list, "height"), chatFollowerNumber(list, "topMargin"), chatFollowerNumber(list, "bottomMargin"));
}

double ChatListFollower::maxExtent() const
{
    const QQuickItem *list = m_list;
    return ReversedListGeometry::maxScrollExtent(chatFollowerNumber(list, "contentHeight"), chatFollowerNumber(list, "height"),
                                                 chatFollowerNumber(list, "topMargin"), chatFollowerNumber(list, "bottomMargin"));
}

double ChatListFollower::viewportHeight() const
{
    return chatFollowerNumber(m_list, "height");
}

void ChatListFollower::scrollTo(double distance, int durationMs)
{
    QQuickItem *list = m_list;
    if (!list)
        return;
    const double target = ReversedListGeometry::contentYForDistance(
        distance, chatFollowerNumber(list, "originY"), chatFollowerNumber(list, "contentHeight"), chatFollowerNumber(list, "height"),
        chatFollowerNumber(list, "topMargin"), chatFollowerNumber(list, "bottomMargin"));
    if (m_animation)
        m_animation->stop();
    if (durationMs <= 0) {
        list->setProperty("contentY", target);
        return;
    }
    auto *animation = new QPropertyAnimation(list, "contentY", list);
    animation->setDuration(durationMs);
    animation->setEndValue(target);
    animation->setEasingCurve(chatFollowerCurve());
    m_animation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ChatListFollower::scrollToPresent(bool reduceMotion, bool sideChat)
{
    if (!m_list)
        return;
    const MessageListRules::PresentScroll plan = sideChat ? MessageListRules::sideChatPresentScroll(reduceMotion)
                                                          : MessageListRules::presentScroll(pixels(), reduceMotion);
    if (plan.jumpFirstTo)
        scrollTo(*plan.jumpFirstTo, 0);
    scrollTo(0, plan.durationMs);
}

void ChatListFollower::setNewBelowCount(int value)
{
    if (m_newBelow == value)
        return;
    m_newBelow = value;
    emit stateChanged();
}

void ChatListFollower::updateAway(double pixels)
{
    const bool away = MessageListRules::nextAwayFromBottom(m_away, pixels);
    if (away == m_away)
        return;
    m_away = away;
    emit stateChanged();
}

void ChatListFollower::resetState()
{
    m_newBelow = 0;
    m_away = false;
    emit stateChanged();
}
