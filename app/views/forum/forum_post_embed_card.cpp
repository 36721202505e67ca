#include "views/forum/forum_post_embed_card.h"

#include "config/app_haptics.h"
#include "l10n/app_localizations.h"
#include "providers/channel_provider.h"
#include "providers/forum_provider.h"
#include "providers/group_provider.h"
#include "services/api_client.h"
#include "utils/app_formatters.h"
#include "utils/app_settings.h"
#include "utils/message_preview.h"
#include "views/chat/embeds/embed_card_support.h"

#include <QVariantMap>

ForumPostEmbedCard::ForumPostEmbedCard(QObject *parent) : QObject(parent) {}

EmbedPreviewCache<std::optional<ForumPost>> &ForumPostEmbedCard::cache()
{
    static EmbedPreviewCache<std::optional<ForumPost>> previews(kCacheCapacity);
    return previews;
}

void ForumPostEmbedCard::setCache(qint64 postId, const std::optional<ForumPost> &post)
{
    cache().set(QString::number(postId), post);
}

std::optional<std::optional<ForumPost>> ForumPostEmbedCard::getCached(qint64 postId)
{
    return cache().get(QString::number(postId));
}

void ForumPostEmbedCard::invalidate(qint64 postId)
{
    cache().remove(QString::number(postId));
}

void ForumPostEmbedCard::clearCache()
{
    cache().clear();
}

QUrl ForumPostEmbedCard::webLink(const QUrl &origin, qint64 channelId, qint64 postId, std::optional<qint64> replyId)
{
    QUrl url = origin;
    url.setPath(QStringLiteral("/channels/") + QString::number(channelId) + QStringLiteral("/posts/") + QString::number(postId));
    url.setQuery(replyId ? QStringLiteral("reply=") + QString::number(*replyId) : QString());
    url.setFragment(QString());
    return url;
}

void ForumPostEmbedCard::setForumProvider(ForumProvider *provider)
{
    m_forumOverride = provider;
    m_hasForumOverride = true;
    followStore();
}

ForumProvider *ForumPostEmbedCard::forum() const
{
    return m_hasForumOverride ? m_forumOverride.data() : ForumProvider::current();
}

void ForumPostEmbedCard::followStore()
{
    disconnect(m_storeConnection);
    if (ForumProvider *store = forum())
        m_storeConnection = connect(store, &ForumProvider::changed, this, &ForumPostEmbedCard::changed);
}

// ---------------------------------------------------------------------------------------------
// Inputs: only a new post id reloads

void ForumPostEmbedCard::setChannelIdText(const QString &text)
{
    setInputs(text.toLongLong(), m_postId, m_replyId);
}

void ForumPostEmbedCard::setPostIdText(const QString &text)
{
    setInputs(m_channelId, text.toLongLong(), m_replyId);
}

void ForumPostEmbedCard::setReplyIdText(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    setInputs(m_channelId, m_postId, ok ? std::optional<qint64>(id) : std::nullopt);
}

void ForumPostEmbedCard::setInputs(qint64 channelId, qint64 postId, std::optional<qint64> replyId)
{
    const bool postChanged = postId != m_postId;
    m_channelId = channelId;
    m_replyId = replyId;
    m_postId = postId;
    emit inputsChanged();
    if (m_deferred || (m_started && !postChanged))
        return;
    inputChanged();
}

void ForumPostEmbedCard::componentComplete()
{
    m_deferred = false;
    inputChanged();
}

void ForumPostEmbedCard::inputChanged()
{
    if (!m_started) {
        m_started = true;
        followStore();
    }
    m_post.reset();
    m_unavailable = false;
    if (!applyCachedPost()) {
        m_loading = true;
        EmbedCardSupport::detach(loadPost());
    }
    emit changed();
}

// ---------------------------------------------------------------------------------------------
// Loading

bool ForumPostEmbedCard::applyCachedPost()
{
    ForumProvider *store = forum();
    if (store && (store->isPostDeleted(m_postId) || store->isChannelDeleted(m_channelId))) {
        invalidate(m_postId);
        m_post.reset();
        m_loading = false;
        m_unavailable = true;
        return true;
    }
    if (store) {
        if (std::optional<ForumPost> stored = store->getPost(m_postId)) {
            m_post = stored;
            m_loading = false;
            m_unavailable = false;
            return true;
        }
    }
    if (const std::optional<std::optional<ForumPost>> cached = getCached(m_postId)) {
        m_post = *cached;
        m_loading = false;
        m_unavailable = !cached->has_value();
        return true;
    }
    return false;
}

QCoro::Task<void> ForumPostEmbedCard::loadPost()
{
    QPointer<ForumPostEmbedCard> self(this);
    const qint64 postId = m_postId;
    std::optional<ForumPost> post;
    int status = 0;
    if (QPointer<ForumProvider> store = forum()) {
        const ForumProvider::PreviewResult result = co_await store->fetchPostPreviewResult(postId, false, 0);
        post = result.post;
        status = result.response.statusCode();
    } else {
        ApiGetOptions options;
        options.queryParams = {{QStringLiteral("preview"), QStringLiteral("true")}, {QStringLiteral("count_view"), QStringLiteral("false")}};
        const QString path = QStringLiteral("/api/v1/forum/posts/") + QString::number(postId);
        const ApiResponse response = co_await ApiClient::get(path, options);
        const QJsonValue object = response.json().value(QStringLiteral("post"));
        if (response.isSuccess() && object.isObject())
            post = ForumPost::fromJson(object.toObject());
        status = response.statusCode();
    }
    if (!EmbedCardSupport::isCurrent(self, postId, self ? self->m_postId : postId))
        co_return;
    const bool gone = !post && isUnavailableStatus(status);
    // Only a post, or one known to be gone, is remembered; other failures load again next time.
    if (post || gone)
        setCache(postId, post);
    m_post = post;
    m_loading = false;
    m_unavailable = !post;
    emit changed();
}

// ---------------------------------------------------------------------------------------------
// Derived values

std::optional<ForumPost> ForumPostEmbedCard::resolvedPost() const
{
    ForumProvider *store = forum();
    if (store && (store->isPostDeleted(m_postId) || store->isChannelDeleted(m_channelId))) {
        invalidate(m_postId);
        return std::nullopt;
    }
    std::optional<ForumPost> post = store ? store->getPost(m_postId) : std::nullopt;
    if (!post)
        post = m_post;
    if (store && post && store->isChannelDeleted(post->channelId)) {
        invalidate(m_postId);
        return std::nullopt;
    }
    return post;
}

QString ForumPostEmbedCard::face() const
{
    if (m_loading)
        return QStringLiteral("skeleton");
    if (m_unavailable || !resolvedPost())
        return QStringLiteral("unavailable");
    return QStringLiteral("post");
}

QString ForumPostEmbedCard::faceKey() const
{
    const QString f = face();
    if (f == QLatin1String("skeleton"))
        return QStringLiteral("forum_embed_skeleton");
    if (f == QLatin1String("unavailable"))
        return QStringLiteral("forum_embed_error");
    return QStringLiteral("forum_embed_") + QString::number(m_postId);
}

QString ForumPostEmbedCard::title() const
{
    const std::optional<ForumPost> p = resolvedPost();
    return p ? p->title : QString();
}

QString ForumPostEmbedCard::preview() const
{
    const std::optional<ForumPost> p = resolvedPost();
    if (!p || p->content.trimmed().isEmpty())
        return {};
    return MessagePreview::inlineText(p->content.trimmed());
}

QString ForumPostEmbedCard::channelLabel() const
{
    const std::optional<ForumPost> p = resolvedPost();
    const AppLocalizations &l10n = AppLocalizations::current();
    const bool isHomework = p && p->isHomework();
    std::optional<Channel> channel;
    std::optional<LearningGroupInfo> group;
    if (ChannelProvider *channels = ChannelProvider::current()) {
        const qint64 id = p && p->channelId >= 1 ? p->channelId : m_channelId;
        channel = channels->getChannelById(id);
    }
    if (GroupProvider *groups = GroupProvider::current(); groups && channel)
        group = groups->findGroupForChannel(channel->id, 0);
    QString label = channel && !channel->name.isEmpty() ? channel->name
                                                       : (isHomework ? l10n.groupChannelRoleAssignments() : l10n.channelTypeForum());
    if (isHomework && group)
        label = group->name + QStringLiteral(" · ") + label;
    return label;
}

QString ForumPostEmbedCard::authorName() const
{
    const std::optional<ForumPost> p = resolvedPost();
    const QString name = p && p->user ? p->user->effectiveName().trimmed() : QString();
    return name.isEmpty() ? AppLocalizations::current().unknownUser() : name;
}

QString ForumPostEmbedCard::authorAvatarUrl() const
{
    const std::optional<ForumPost> p = resolvedPost();
    return p && p->user ? p->user->avatarUrl : QString();
}

bool ForumPostEmbedCard::homework() const
{
    const std::optional<ForumPost> p = resolvedPost();
    return p && p->isHomework();
}

bool ForumPostEmbedCard::solved() const
{
    const std::optional<ForumPost> p = resolvedPost();
    return p && p->isSolved && !p->isHomework();
}

bool ForumPostEmbedCard::pinned() const
{
    const std::optional<ForumPost> p = resolvedPost();
    return p && p->isPinned;
}

bool ForumPostEmbedCard::locked() const
{
    const std::optional<ForumPost> p = resolvedPost();
    return p && p->isLocked;
}

bool ForumPostEmbedCard::upvoted() const
{
    const std::optional<ForumPost> p = resolvedPost();
    return p && p->hasUpvoted;
}

QString ForumPostEmbedCard::upvoteText() const
{
    const std::optional<ForumPost> p = resolvedPost();
    return p && !p->isHomework() ? AppFormatters::compactCount(p->upvoteCount) : QString();
}

QString ForumPostEmbedCard::replyText() const
{
    const std::optional<ForumPost> p = resolvedPost();
    return p ? AppFormatters::compactCount(p->replyCount) : QString();
}

QVariantList ForumPostEmbedCard::tags() const
{
    const std::optional<ForumPost> p = resolvedPost();
    QVariantList out;
    if (!p)
        return out;
    for (int i = 0; i < p->tags.size() && i < 3; ++i) {
        const ForumTag &t = p->tags.at(i);
        out.append(QVariantMap{{QStringLiteral("name"), t.name}, {QStringLiteral("color"), t.color}, {QStringLiteral("emoji"), t.emoji}});
    }
    return out;
}

void ForumPostEmbedCard::open()
{
    AppHaptics::selection();
    const std::optional<ForumPost> p = resolvedPost();
    const qint64 channel = p && p->channelId >= 1 ? p->channelId : m_channelId;
    if (m_ownerOpensPost) {
        emit openPostRequested(QString::number(channel), QString::number(m_postId), replyIdText());
        return;
    }
    const QUrl url = webLink(AppSettings::publicWebOrigin(), channel, m_postId, m_replyId);
    if (url.isValid())
        emit deepLinkRequested(url);
}
