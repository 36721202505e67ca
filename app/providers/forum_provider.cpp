#include "providers/forum_provider.h"

void ForumProvider::init(WebSocketService *)
{
    m_calls.append(QStringLiteral("init"));
}

void ForumProvider::dispose()
{
    m_calls.append(QStringLiteral("dispose"));
}

void ForumProvider::clearAll()
{
    m_calls.append(QStringLiteral("clearAll"));
    m_loaded.clear();
    m_activeChannelId.reset();
    emit changed();
}

void ForumProvider::setCurrentUserId(std::optional<qint64> userId)
{
    m_calls.append(QStringLiteral("setCurrentUserId(%1)").arg(userId ? QString::number(*userId) : QStringLiteral("none")));
}

void ForumProvider::updateAuthor(const std::optional<User> &user)
{
    m_calls.append(QStringLiteral("updateAuthor(%1)").arg(user ? QString::number(user->id) : QStringLiteral("none")));
}

void ForumProvider::setActiveChannel(std::optional<qint64> channelId)
{
    m_calls.append(QStringLiteral("setActiveChannel(%1)").arg(channelId ? QString::number(*channelId) : QStringLiteral("none")));
    m_activeChannelId = channelId;
    emit changed();
}

QCoro::Task<void> ForumProvider::fetchPosts(qint64 channelId, QString sort, bool silent)
{
    m_calls.append(QStringLiteral("fetchPosts(%1,%2%3)").arg(channelId).arg(sort, silent ? QStringLiteral(",silent") : QString()));
    m_loaded.insert(channelId);
    emit changed();
    co_return;
}

void ForumProvider::setUnreadPostCount(qint64 channelId, int count)
{
    m_unreadPosts.insert(channelId, count);
    emit changed();
}

void ForumProvider::markChannelRead(qint64 channelId)
{
    m_calls.append(QStringLiteral("markChannelRead(%1)").arg(channelId));
    if (m_unreadPosts.take(channelId) > 0)
        emit changed();
}
