#pragma once

#include "korvel_app_export.h"
#include "models/forum_post.h"
#include "services/api_response.h"
#include "models/user.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QSet>
#include <QStringList>
#include <optional>

class WebSocketService;

// Stand-in for the forum store until its issue lands: the members the main window calls, each
// recorded in calls(). A post load completes at once and marks the channel loaded.
class KORVEL_APP_EXPORT ForumProvider : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit ForumProvider(QObject *parent = nullptr);
    ~ForumProvider() override;

    void init(WebSocketService *socket);
    void dispose();
    void clearAll();
    void setCurrentUserId(std::optional<qint64> userId);
    void updateAuthor(const std::optional<User> &user);
    // Makes the forum channel the one in front (notifies).
    void setActiveChannel(std::optional<qint64> channelId);
    // The main window's quiet clear: one field, nobody told.
    void clearActiveChannelQuietly() { m_activeChannelId.reset(); }
    std::optional<qint64> activeChannelId() const { return m_activeChannelId; }
    bool hasLoadedPosts(qint64 channelId) const { return m_loaded.contains(channelId); }
    bool isLoadingPosts(qint64) const { return false; }
    QCoro::Task<void> fetchPosts(qint64 channelId, QString sort, bool silent = false);

    // Unread post counts per channel; a read mark drops one locally and notifies only when
    // there was one.
    int unreadPostCount(qint64 channelId) const { return m_unreadPosts.value(channelId); }
    void setUnreadPostCount(qint64 channelId, int count);
    void markChannelRead(qint64 channelId);

    const QStringList &calls() const { return m_calls; }

    // What the forum post embed cards use (forum_provider_previews.cpp).
    static ForumProvider *current();
    std::optional<ForumPost> getPost(qint64 postId) const;
    bool isPostDeleted(qint64 postId) const { return m_deletedPosts.contains(postId); }
    bool isChannelDeleted(qint64 channelId) const { return m_deletedChannels.contains(channelId); }
    void markPostDeleted(qint64 postId);
    void markChannelDeleted(qint64 channelId);
    struct PreviewResult {
        std::optional<ForumPost> post;
        ApiResponse response;
    };
    // GET /api/v1/forum/posts/{id}?preview=true&count_view=false: no view is counted.
    QCoro::Task<PreviewResult> fetchPostPreviewResult(qint64 postId, bool bypassOfflineGate, int maxTransientRetries);

signals:
    void changed();

private:
    QStringList m_calls;
    QSet<qint64> m_loaded;
    QHash<qint64, int> m_unreadPosts;
    QHash<qint64, ForumPost> m_posts;
    QSet<qint64> m_deletedPosts;
    QSet<qint64> m_deletedChannels;
    std::optional<qint64> m_activeChannelId;
};
