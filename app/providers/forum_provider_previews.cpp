#include "providers/forum_provider.h"

#include "services/api_client.h"

#include <QPointer>

namespace {
QPointer<ForumProvider> &currentForumStore()
{
    static QPointer<ForumProvider> store;
    return store;
}
} // namespace

ForumProvider::ForumProvider(QObject *parent) : QObject(parent)
{
    currentForumStore() = this;
}

ForumProvider::~ForumProvider() = default;

ForumProvider *ForumProvider::current()
{
    return currentForumStore();
}

std::optional<ForumPost> ForumProvider::getPost(qint64 postId) const
{
    const auto it = m_posts.constFind(postId);
    return it == m_posts.cend() ? std::nullopt : std::optional<ForumPost>(*it);
}

void ForumProvider::markPostDeleted(qint64 postId)
{
    m_deletedPosts.insert(postId);
    m_posts.remove(postId);
    emit changed();
}

void ForumProvider::markChannelDeleted(qint64 channelId)
{
    m_deletedChannels.insert(channelId);
    emit changed();
}

QCoro::Task<ForumProvider::PreviewResult> ForumProvider::fetchPostPreviewResult(qint64 postId, bool bypassOfflineGate, int maxTransientRetries)
{
    QPointer<ForumProvider> self(this);
    ApiGetOptions options;
    options.bypassOfflineGate = bypassOfflineGate;
    options.maxTransientRetries = maxTransientRetries;
    options.queryParams = {{QStringLiteral("preview"), QStringLiteral("true")}, {QStringLiteral("count_view"), QStringLiteral("false")}};
    const QString path = QStringLiteral("/api/v1/forum/posts/") + QString::number(postId);
    const ApiResponse response = co_await ApiClient::get(path, options);
    PreviewResult result{std::nullopt, response};
    if (!self)
        co_return result;
    const QJsonValue post = response.json().value(QStringLiteral("post"));
    if (response.isSuccess() && post.isObject()) {
        result.post = ForumPost::fromJson(post.toObject());
        m_posts.insert(postId, *result.post);
        emit changed();
    }
    co_return result;
}
