#pragma once

#include "korvel_app_export.h"
#include "models/forum_post.h"
#include "views/chat/embeds/embed_preview_cache.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

class ForumProvider;

// The card of a forum post link: shows the post from the forum store, its cache (which also
// remembers posts known to be gone) or a preview load that counts no view, and opens the post.
// It has no retry of its own.
class KORVEL_APP_EXPORT ForumPostEmbedCard : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_NAMED_ELEMENT(ForumPostEmbedCardState)
    Q_PROPERTY(QString channelId READ channelIdText WRITE setChannelIdText NOTIFY inputsChanged)
    Q_PROPERTY(QString postId READ postIdText WRITE setPostIdText NOTIFY inputsChanged)
    Q_PROPERTY(QString replyId READ replyIdText WRITE setReplyIdText NOTIFY inputsChanged)

    // "skeleton", "unavailable", "post".
    Q_PROPERTY(QString face READ face NOTIFY changed)
    Q_PROPERTY(QString faceKey READ faceKey NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString preview READ preview NOTIFY changed)
    Q_PROPERTY(QString channelLabel READ channelLabel NOTIFY changed)
    Q_PROPERTY(QString authorName READ authorName NOTIFY changed)
    Q_PROPERTY(QString authorAvatarUrl READ authorAvatarUrl NOTIFY changed)
    Q_PROPERTY(bool homework READ homework NOTIFY changed)
    Q_PROPERTY(bool solved READ solved NOTIFY changed)
    Q_PROPERTY(bool pinned READ pinned NOTIFY changed)
    Q_PROPERTY(bool locked READ locked NOTIFY changed)
    Q_PROPERTY(bool upvoted READ upvoted NOTIFY changed)
    Q_PROPERTY(QString upvoteText READ upvoteText NOTIFY changed)
    Q_PROPERTY(QString replyText READ replyText NOTIFY changed)
    // The first three tags, each {name, color, emoji}.
    Q_PROPERTY(QVariantList tags READ tags NOTIFY changed)

public:
    static constexpr int kCacheCapacity = 250;

    explicit ForumPostEmbedCard(QObject *parent = nullptr);

    qint64 channelId() const { return m_channelId; }
    QString channelIdText() const { return QString::number(m_channelId); }
    void setChannelIdText(const QString &text);
    qint64 postId() const { return m_postId; }
    QString postIdText() const { return QString::number(m_postId); }
    void setPostIdText(const QString &text);
    QString replyIdText() const { return m_replyId ? QString::number(*m_replyId) : QString(); }
    void setReplyIdText(const QString &text);
    void setInputs(qint64 channelId, qint64 postId, std::optional<qint64> replyId);

    void classBegin() override { m_deferred = true; }
    void componentComplete() override;

    // The forum store consulted; without a call, the current one.
    void setForumProvider(ForumProvider *provider);

    QString face() const;
    QString faceKey() const;
    bool loading() const { return m_loading; }
    std::optional<ForumPost> resolvedPost() const;
    QString title() const;
    QString preview() const;
    QString channelLabel() const;
    QString authorName() const;
    QString authorAvatarUrl() const;
    bool homework() const;
    bool solved() const;
    bool pinned() const;
    bool locked() const;
    bool upvoted() const;
    QString upvoteText() const;
    QString replyText() const;
    QVariantList tags() const;

    // A tap on the post face.
    Q_INVOKABLE void open();
    // Set by the message view: the card asks it to open the post instead of a deep link.
    Q_PROPERTY(bool ownerOpensPost MEMBER m_ownerOpensPost NOTIFY inputsChanged)

    // None records a post known to be unavailable.
    static void setCache(qint64 postId, const std::optional<ForumPost> &post);
    // Outer none: nothing cached.
    static std::optional<std::optional<ForumPost>> getCached(qint64 postId);
    static void invalidate(qint64 postId);
    static void clearCache();
    static EmbedPreviewCache<std::optional<ForumPost>> &cache();
    // Statuses a preview answers for a post that is gone for good.
    static bool isUnavailableStatus(int status) { return status == 403 || status == 404 || status == 410; }
    // The web link of a post (and reply) on the public web origin.
    static QUrl webLink(const QUrl &origin, qint64 channelId, qint64 postId, std::optional<qint64> replyId);

signals:
    void inputsChanged();
    void changed();
    // onOpenPost of the message view.
    void openPostRequested(const QString &channelId, const QString &postId, const QString &replyId);
    // The link the deep-link service opens when there is no owner action.
    void deepLinkRequested(const QUrl &url);

private:
    ForumProvider *forum() const;
    void inputChanged();
    bool applyCachedPost();
    QCoro::Task<void> loadPost();
    void followStore();

    qint64 m_channelId = 0;
    qint64 m_postId = 0;
    std::optional<qint64> m_replyId;
    bool m_ownerOpensPost = false;
    bool m_loading = true;
    bool m_unavailable = false;
    std::optional<ForumPost> m_post;
    QPointer<ForumProvider> m_forumOverride;
    bool m_hasForumOverride = false;
    QMetaObject::Connection m_storeConnection;
    bool m_deferred = false;
    bool m_started = false;
};
