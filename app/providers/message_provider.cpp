#include "providers/message_provider.h"

#include "l10n/app_localizations.h"
#include "models/json_read.h"
#include "models/ws_event.h"
#include "providers/channel_provider.h"
#include "providers/message_notifier.h"
#include "services/api_client.h"
#include "services/api_reachability.h"
#include "services/moderation_service.h"
#include "services/websocket_service.h"
#include "services/ws_resync.h"
#include "utils/app_clock.h"
#include "utils/markup/message_mentions.h"
#include "utils/preference_store.h"

#include <QDebug>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QCoroSignal>
#include <QPointer>
#include <algorithm>

namespace {
QString channelMessagesPath(qint64 channelId)
{
    return QStringLiteral("/api/v1/channels/%1/messages").arg(channelId);
}

QString channelMessagePath(qint64 messageId)
{
    return QStringLiteral("/api/v1/messages/%1").arg(messageId);
}

QString noticePersonName(const std::shared_ptr<const User> &user)
{
    if (!user)
        return AppLocalizations::current().someone();
    return user->displayName.isEmpty() ? user->username : user->displayName;
}

std::optional<QString> noticeAvatarOf(const std::shared_ptr<const User> &user)
{
    if (!user || user->avatarUrl.isEmpty())
        return std::nullopt;
    return user->avatarUrl;
}
} // namespace

MessageProvider::MessageProvider(QObject *parent) : MessageProvider(Dependencies{}, parent) {}

MessageProvider::MessageProvider(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_deps(std::move(dependencies)), m_typingSignal(new ChannelTypingSignal(this)),
      m_reactionQueue(new ReactionMutations(this))
{
    if (!m_deps.monotonicMs)
        m_deps.monotonicMs = AppClock::monotonicMsSource();
}

MessageProvider::~MessageProvider()
{
    dispose();
}

AppTimer &MessageProvider::timer() const
{
    return m_deps.timer ? *m_deps.timer : AppTimer::current();
}

qint64 MessageProvider::nowMs() const
{
    return m_deps.monotonicMs();
}

void MessageProvider::notify()
{
    if (!m_disposed)
        emit changed();
}

void MessageProvider::init(WebSocketService *socket)
{
    QObject::disconnect(m_eventConnection);
    QObject::disconnect(m_resyncConnection);
    stopTypingSweep();
    if (!socket || m_disposed)
        return;
    m_eventConnection = connect(socket, &WebSocketService::events, this, &MessageProvider::onWsEvent);
    m_resyncConnection = connect(socket, &WebSocketService::resyncNeeded, this, &MessageProvider::onResync);
}

MessageListModel *MessageProvider::model(qint64 channelId)
{
    MessageListModel *m = m_models.value(channelId);
    if (!m) {
        m = new MessageListModel(channelId, this);
        m_models.insert(channelId, m);
        m_channelOrder.append(channelId);
    }
    return m;
}

QList<MessagePtr> MessageProvider::getMessages(qint64 channelId) const
{
    const MessageListModel *m = existingModel(channelId);
    return m ? m->messages() : QList<MessagePtr>();
}

bool MessageProvider::isLoading(qint64 channelId) const
{
    return m_initialLoading.contains(channelId) || m_olderLoading.contains(channelId);
}

void MessageProvider::refreshLoading(qint64 channelId)
{
    if (MessageListModel *m = existingModel(channelId)) {
        m->setLoading(isLoading(channelId));
        m->setAtEnd(!hasMore(channelId));
    }
}

// ---- Pages.

QCoro::Task<void> MessageProvider::fetchMessages(qint64 channelId, std::optional<qint64> before, bool silent)
{
    if (m_disposed)
        co_return;
    QPointer<MessageProvider> self(this);
    std::shared_ptr<FetchWait> wait;
    if (!before) {
        if (m_initialLoading.contains(channelId)) {
            wait = m_initialRequests.value(channelId);
        } else {
            const int seq = ++m_requestSeq[channelId];
            m_initialLoading.insert(channelId);
            wait = std::make_shared<FetchWait>();
            m_initialRequests.insert(channelId, wait);
            model(channelId);
            refreshLoading(channelId);
            if (!silent || getMessages(channelId).isEmpty())
                notify();
            executeFetchMessages(channelId, std::nullopt, m_epoch, seq, wait);
        }
    } else {
        if (m_olderLoading.contains(channelId)) {
            wait = m_olderRequests.value(channelId);
        } else {
            m_olderLoading.insert(channelId);
            wait = std::make_shared<FetchWait>();
            m_olderRequests.insert(channelId, wait);
            refreshLoading(channelId);
            notify();
            executeFetchMessages(channelId, before, m_epoch, m_requestSeq.value(channelId), wait);
        }
    }
    while (wait && !wait->done && self)
        co_await qCoro(this, &MessageProvider::fetchSettled);
}

QCoro::Task<void> MessageProvider::executeFetchMessages(qint64 channelId, std::optional<qint64> before, int epoch, int seq,
                                                        std::shared_ptr<FetchWait> wait)
{
    QPointer<MessageProvider> self(this);
    ApiGetOptions options;
    options.queryParams.append({QStringLiteral("limit"), QString::number(pageSize)});
    if (before)
        options.queryParams.append({QStringLiteral("before"), QString::number(*before)});
    QHash<qint64, MessagePtr> snapshot;
    for (const MessagePtr &m : getMessages(channelId))
        snapshot.insert(m->id, m);
    const QString path = channelMessagesPath(channelId);
    const ApiResponse response = co_await ApiClient::get(path, options);
    if (!self)
        co_return;
    const bool current = !m_disposed && m_epoch == epoch;
    if (current && !before && m_requestSeq.value(channelId) != seq) {
        // A newer first-page request owns the flags.
        wait->done = true;
        emit fetchSettled();
        co_return;
    }
    if (current && response.isSuccess()) {
        // Parsed aside; a malformed element is skipped and the rest kept.
        QList<MessagePtr> page;
        const std::optional<QJsonValue> &body = response.decodedBody();
        if (body && body->isArray()) {
            const QJsonArray items = body->toArray();
            page.reserve(items.size());
            for (const QJsonValue &item : items) {
                if (item.isObject())
                    page.append(std::make_shared<const Message>(m_reactionQueue->overlay(Message::fromJson(item.toObject()))));
            }
        }
        applyPage(channelId, before.has_value(), page, snapshot);
    } else if (current && !before) {
        m_answeredChannels.insert(channelId);
        model(channelId);
    }
    if (!m_disposed && m_epoch == epoch) {
        if (before) {
            m_olderRequests.remove(channelId);
            m_olderLoading.remove(channelId);
        } else if (m_requestSeq.value(channelId) == seq) {
            m_initialRequests.remove(channelId);
            m_initialLoading.remove(channelId);
        }
        refreshLoading(channelId);
        notify();
    }
    wait->done = true;
    emit fetchSettled();
}

void MessageProvider::applyPage(qint64 channelId, bool older, const QList<MessagePtr> &page, const QHash<qint64, MessagePtr> &snapshot)
{
    MessageListModel *list = model(channelId);
    if (older) {
        // The usual older page lies wholly below the cache: appended as it is, no resort.
        const QList<MessagePtr> &cached = list->messages();
        const auto newer = [](const MessagePtr &a, const MessagePtr &b) {
            return a->createdAt != b->createdAt ? a->createdAt > b->createdAt : a->id > b->id;
        };
        const bool strictlyNewestFirst = std::adjacent_find(page.cbegin(), page.cend(), [&](const MessagePtr &a, const MessagePtr &b) {
            return !newer(a, b);
        }) == page.cend();
        const bool below = !page.isEmpty() && strictlyNewestFirst && (cached.isEmpty() || newer(cached.last(), page.first()));
        if (below) {
            list->append(page);
        } else {
            list->assign(MessagePageMerge::mergeOlderPage(cached, page));
        }
        m_hasMoreByChannel.insert(channelId, page.size() >= pageSize);
        return;
    }
    list->assign(MessagePageMerge::mergeFirstPage(page, list->messages(), snapshot));
    m_loadedChannels.insert(channelId);
    m_answeredChannels.insert(channelId);
    const QList<MessagePtr> &merged = list->messages();
    if (m_activeChannelId == channelId || m_sideChatChannelId == channelId) {
        m_unreadByChannel.remove(channelId);
        if (!merged.isEmpty())
            moveCheckpointToNewest(channelId, true);
    } else if (!merged.isEmpty()) {
        const qint64 checkpoint = m_lastReadByChannel.value(channelId, 0);
        if (checkpoint >= merged.first()->id || (m_currentUserId && merged.first()->userId == *m_currentUserId))
            m_unreadByChannel.remove(channelId);
    }
    m_hasMoreByChannel.insert(channelId, page.size() >= pageSize);
}

QCoro::Task<void> MessageProvider::loadMore(qint64 channelId)
{
    const QList<MessagePtr> cached = getMessages(channelId);
    if (cached.isEmpty() || !hasMore(channelId))
        co_return;
    const std::optional<qint64> before = cached.last()->id;
    co_await fetchMessages(channelId, before);
}

void MessageProvider::setActiveChannel(qint64 channelId)
{
    m_activeChannelId = channelId;
    trimInactiveChannelCache();
    const bool hadUnread = m_unreadByChannel.remove(channelId) > 0;
    if (!getMessages(channelId).isEmpty())
        moveCheckpointToNewest(channelId, true);
    if (hadUnread)
        notify();
}

void MessageProvider::setSideChatChannel(std::optional<qint64> channelId)
{
    m_sideChatChannelId = channelId;
    trimInactiveChannelCache();
    if (!channelId)
        return;
    const bool hadUnread = m_unreadByChannel.remove(*channelId) > 0;
    if (!getMessages(*channelId).isEmpty())
        moveCheckpointToNewest(*channelId, true);
    if (hadUnread)
        notify();
}

void MessageProvider::trimInactiveChannelCache()
{
    for (MessageListModel *m : std::as_const(m_models)) {
        const qint64 id = m->channelId();
        if (id == m_activeChannelId || id == m_sideChatChannelId || m->count() <= trimmedWindow)
            continue;
        m->truncate(trimmedWindow);
        m_hasMoreByChannel.insert(id, true);
        m->setAtEnd(false);
    }
}

void MessageProvider::setCurrentUser(const std::optional<User> &user)
{
    const std::optional<qint64> id = user ? std::optional<qint64>(user->id) : std::nullopt;
    if (id != m_currentUserId) {
        m_reactionQueue->clear();
        // A save pending for the former user is written for that user at once.
        if (m_checkpointSaveTimer && m_checkpointSaveUser)
            writeCheckpoints(*m_checkpointSaveUser);
        m_lastReadByChannel.clear();
        m_lastReadOrder.clear();
        m_currentUserId = id;
        if (id && *id > 0)
            loadPersistedCheckpoints(*id);
    }
    m_selfMentionNames = user ? MessageMentions::lowerHandles({user->username, user->displayName, user->effectiveName()})
                              : QStringList();
}

void MessageProvider::setAppInForeground(bool value)
{
    if (value == m_appInForeground)
        return;
    m_appInForeground = value;
    if (!value)
        return;
    if (m_activeChannelId)
        markChannelRead(*m_activeChannelId);
    if (m_sideChatChannelId)
        markChannelRead(*m_sideChatChannelId);
}

void MessageProvider::clearAll()
{
    if (m_checkpointSaveTimer && m_checkpointSaveUser)
        writeCheckpoints(*m_checkpointSaveUser);
    ++m_epoch;
    m_reactionQueue->clear();
    for (auto it = m_requestSeq.begin(); it != m_requestSeq.end(); ++it)
        ++it.value();
    m_initialRequests.clear();
    m_olderRequests.clear();
    for (MessageListModel *m : std::as_const(m_models)) {
        m->assign({});
        m->setLoading(false);
        m->setAtEnd(false);
    }
    m_initialLoading.clear();
    m_olderLoading.clear();
    m_hasMoreByChannel.clear();
    m_loadedChannels.clear();
    m_answeredChannels.clear();
    m_unreadByChannel.clear();
    m_lastReadByChannel.clear();
    m_lastReadOrder.clear();
    m_typingByChannel.clear();
    stopTypingSweep();
    m_activeChannelId.reset();
    m_sideChatChannelId.reset();
    m_currentUserId.reset();
    m_selfMentionNames.clear();
    m_error.reset();
    if (!m_disposed)
        m_typingSignal->emitChange();
    notify();
    emit fetchSettled();
}

void MessageProvider::dispose()
{
    if (m_disposed)
        return;
    if (m_checkpointSaveTimer && m_checkpointSaveUser)
        writeCheckpoints(*m_checkpointSaveUser);
    m_disposed = true;
    m_reactionQueue->clear();
    QObject::disconnect(m_eventConnection);
    QObject::disconnect(m_resyncConnection);
    stopTypingSweep();
    emit fetchSettled();
}

// ---- Writes.

bool MessageProvider::canMutate()
{
    if (m_disposed)
        return false;
    const bool online = m_deps.canPerformOnlineAction ? m_deps.canPerformOnlineAction()
                                                      : ApiClient::sharedReachability().canPerformOnlineAction();
    if (!online) {
        m_error = AppLocalizations::current().offlineActionUnavailable();
        notify();
        return false;
    }
    return true;
}

QCoro::Task<std::optional<Message>> MessageProvider::sendMessage(qint64 channelId, QString content, std::optional<Message> replyTo,
                                                                 std::optional<qint64> replyToId, QJsonArray attachments)
{
    QPointer<MessageProvider> self(this);
    if (!canMutate())
        co_return std::nullopt;
    if (attachments.size() > maxAttachments) {
        m_error = AppLocalizations::current().tooManyAttachments();
        notify();
        co_return std::nullopt;
    }
    QJsonObject body{{QStringLiteral("content"), content}};
    if (replyToId)
        body.insert(QStringLiteral("reply_to_id"), *replyToId);
    if (!attachments.isEmpty())
        body.insert(QStringLiteral("attachments"), attachments);
    const QString path = channelMessagesPath(channelId);
    const QJsonValue payload(body);
    const ApiResponse response = co_await ApiClient::post(path, payload);
    if (!self || m_disposed)
        co_return std::nullopt;
    if (!response.isSuccess()) {
        m_error = response.errorMessage();
        notify();
        co_return std::nullopt;
    }
    m_error.reset();
    Message sent = Message::fromJson(response.json());
    if (replyToId && (!sent.replyToId || !sent.replyTo)) {
        Message::Changes changes;
        changes.replyToId = sent.replyToId.value_or(*replyToId);
        changes.replyTo = sent.replyTo ? sent.replyTo : (replyTo ? std::make_shared<const Message>(*replyTo) : nullptr);
        sent = sent.copyWith(changes);
    }
    m_unreadByChannel.remove(channelId);
    if (!m_lastReadByChannel.contains(channelId))
        m_lastReadOrder.append(channelId);
    m_lastReadByChannel.insert(channelId, sent.id);
    MessageListModel *list = model(channelId);
    if (!list->contains(sent.id)) {
        list->prepend(std::make_shared<const Message>(sent));
        notify();
    }
    co_return sent;
}

QCoro::Task<bool> MessageProvider::editMessage(qint64 messageId, QString content)
{
    QPointer<MessageProvider> self(this);
    if (!canMutate())
        co_return false;
    const QString path = channelMessagePath(messageId);
    const QJsonObject body{{QStringLiteral("content"), content}};
    const ApiResponse response = co_await ApiClient::patch(path, body);
    if (!self || m_disposed)
        co_return response.isSuccess();
    // The server's reason stays for the window to show, as a refused send's does.
    if (!response.isSuccess()) {
        m_error = response.errorMessage();
        notify();
        co_return false;
    }
    m_error.reset();
    const QJsonObject json = response.json();
    std::optional<Message> server;
    if (JsonRead::int64(json.value(QStringLiteral("id"))) == messageId && json.contains(QStringLiteral("updated_at"))
        && !json.value(QStringLiteral("updated_at")).isNull())
        server = Message::fromJson(json);
    if (const std::optional<Message> cached = findMessage(messageId)) {
        if (!server) {
            Message::Changes changes;
            changes.content = content;
            changes.isEdited = true;
            writeMessage(cached->copyWith(changes));
        } else if (!(server->updatedAt < cached->updatedAt)) {
            writeMessage(m_reactionQueue->overlay(*server, true));
        }
    }
    co_return true;
}

QCoro::Task<bool> MessageProvider::deleteMessage(qint64 messageId)
{
    QPointer<MessageProvider> self(this);
    if (!canMutate())
        co_return false;
    const QString path = channelMessagePath(messageId);
    const ApiResponse response = co_await ApiClient::del(path);
    if (!self || m_disposed)
        co_return false;
    if (!response.isSuccess()) {
        m_error = response.errorMessage();
        notify();
        co_return false;
    }
    m_error.reset();
    for (qint64 channelId : std::as_const(m_channelOrder)) {
        MessageListModel *list = m_models.value(channelId);
        const int row = list->indexOf(messageId);
        if (row >= 0) {
            list->removeAt(row);
            notify();
            break;
        }
    }
    co_return true;
}

QCoro::Task<bool> MessageProvider::addReaction(qint64 messageId, QString emoji, std::optional<qint64> userId)
{
    return setReaction(true, messageId, std::move(emoji), userId);
}

QCoro::Task<bool> MessageProvider::removeReaction(qint64 messageId, QString emoji, std::optional<qint64> userId)
{
    return setReaction(false, messageId, std::move(emoji), userId);
}

QCoro::Task<bool> MessageProvider::setReaction(bool add, qint64 messageId, QString emoji, std::optional<qint64> userId)
{
    const qint64 user = userId.value_or(m_currentUserId.value_or(0));
    if (!canMutate())
        co_return false;
    QPointer<MessageProvider> self(this);
    auto find = [self, messageId]() { return self ? self->findMessage(messageId) : std::nullopt; };
    auto write = [self](const Message &m) {
        if (self)
            self->writeMessage(m);
    };
    co_return co_await m_reactionQueue->set(add, emoji, messageId, channelMessagePath(messageId) + QStringLiteral("/reactions"), find, user, write);
}

std::optional<Message> MessageProvider::findMessage(qint64 messageId) const
{
    for (qint64 channelId : m_channelOrder) {
        const MessageListModel *list = m_models.value(channelId);
        const int row = list->indexOf(messageId);
        if (row >= 0)
            return *list->messages().at(row);
    }
    return std::nullopt;
}

void MessageProvider::writeMessage(const Message &message)
{
    for (qint64 channelId : std::as_const(m_channelOrder)) {
        MessageListModel *list = m_models.value(channelId);
        const int row = list->indexOf(message.id);
        if (row >= 0) {
            list->replaceAt(row, std::make_shared<const Message>(message));
            notify();
            return;
        }
    }
}

// ---- Read state.

int MessageProvider::getUnreadCount(qint64 channelId) const
{
    const QList<MessagePtr> &list = existingModel(channelId) ? existingModel(channelId)->messages() : QList<MessagePtr>();
    if (!list.isEmpty() && m_currentUserId && list.first()->userId == *m_currentUserId)
        return 0;
    return m_unreadByChannel.value(channelId, 0);
}

QHash<qint64, int> MessageProvider::unreadCounts() const
{
    QHash<qint64, int> counts;
    for (auto it = m_unreadByChannel.cbegin(); it != m_unreadByChannel.cend(); ++it) {
        const int n = getUnreadCount(it.key());
        if (n > 0)
            counts.insert(it.key(), n);
    }
    return counts;
}

std::optional<qint64> MessageProvider::lastRead(qint64 channelId) const
{
    if (const auto it = m_lastReadByChannel.constFind(channelId); it != m_lastReadByChannel.cend())
        return it.value();
    return std::nullopt;
}

void MessageProvider::moveCheckpointToNewest(qint64 channelId, bool save)
{
    const QList<MessagePtr> list = getMessages(channelId);
    if (list.isEmpty())
        return;
    if (!m_lastReadByChannel.contains(channelId))
        m_lastReadOrder.append(channelId);
    m_lastReadByChannel.insert(channelId, list.first()->id);
    if (save)
        persistLastReadCheckpoints();
}

void MessageProvider::markChannelRead(qint64 channelId)
{
    markChannelsRead({channelId});
}

void MessageProvider::markChannelsRead(const QList<qint64> &channelIds)
{
    bool changedAny = false, moved = false;
    for (qint64 channelId : channelIds) {
        changedAny |= m_unreadByChannel.remove(channelId) > 0;
        const QList<MessagePtr> list = getMessages(channelId);
        if (!list.isEmpty() && lastRead(channelId) != list.first()->id) {
            moveCheckpointToNewest(channelId, false);
            moved = changedAny = true;
        }
    }
    if (moved)
        persistLastReadCheckpoints();
    if (changedAny)
        notify();
}

void MessageProvider::persistLastReadCheckpoints()
{
    if (!m_currentUserId || *m_currentUserId <= 0)
        return;
    if (m_checkpointSaveTimer)
        timer().cancel(m_checkpointSaveTimer);
    m_checkpointSaveUser = m_currentUserId;
    QPointer<MessageProvider> self(this);
    const qint64 user = *m_currentUserId;
    m_checkpointSaveTimer = timer().schedule(checkpointSaveDelayMs, [self, user] {
        if (self)
            self->writeCheckpoints(user);
    });
}

void MessageProvider::writeCheckpoints(qint64 userId)
{
    if (m_checkpointSaveTimer)
        timer().cancel(std::exchange(m_checkpointSaveTimer, 0));
    m_checkpointSaveUser.reset();
    // Written in the order channels first got a checkpoint.
    QByteArray text = "{";
    for (qint64 channelId : std::as_const(m_lastReadOrder)) {
        if (text.size() > 1)
            text += ',';
        text += '"' + QByteArray::number(channelId) + "\":" + QByteArray::number(m_lastReadByChannel.value(channelId));
    }
    text += '}';
    std::shared_ptr<PreferenceStore> store = m_deps.preferences ? m_deps.preferences : PreferenceStore::shared();
    const QVariantMap values{{checkpointKeyPrefix + QString::number(userId), QString::fromUtf8(text)}};
    [](std::shared_ptr<PreferenceStore> s, QVariantMap v) -> QCoro::Task<void> {
        const QString error = co_await s->write(v);
        if (!error.isEmpty())
            qDebug() << "[MessageProvider] Error saving persisted read checkpoints:" << error;
    }(store, values);
}

QCoro::Task<void> MessageProvider::loadPersistedCheckpoints(qint64 userId)
{
    QPointer<MessageProvider> self(this);
    std::shared_ptr<PreferenceStore> store = m_deps.preferences ? m_deps.preferences : PreferenceStore::shared();
    const QString openError = co_await store->open();
    if (!self || m_disposed || m_currentUserId != userId)
        co_return;
    if (!openError.isEmpty()) {
        qDebug() << "[MessageProvider] Error loading persisted read checkpoints:" << openError;
        co_return;
    }
    const QString text = store->value(checkpointKeyPrefix + QString::number(userId)).toString();
    if (text.isEmpty())
        co_return;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
    if (!doc.isObject()) {
        qDebug() << "[MessageProvider] Error loading persisted read checkpoints: not a JSON object";
        co_return;
    }
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool ok = false;
        const qint64 channelId = it.key().toLongLong(&ok);
        if (!ok || it.value().isNull())
            continue;
        const std::optional<qint64> messageId = JsonRead::int64(it.value());
        if (!messageId) {
            qDebug() << "[MessageProvider] Error loading persisted read checkpoints: a value is not a number";
            co_return;
        }
        if (!m_lastReadByChannel.contains(channelId))
            m_lastReadOrder.append(channelId);
        m_lastReadByChannel.insert(channelId, *messageId);
    }
}

// ---- Typing.

QList<qint64> MessageProvider::getTypingUsers(qint64 channelId) const
{
    QList<qint64> users;
    const qint64 now = nowMs();
    for (const auto &[userId, at] : m_typingByChannel.value(channelId)) {
        if (now - at < typingWindowMs)
            users.append(userId);
    }
    return users;
}

void MessageProvider::ensureTypingCleanupTimer()
{
    if (m_typingSweepTimer)
        return;
    QPointer<MessageProvider> self(this);
    m_typingSweepTimer = timer().scheduleRepeating(typingSweepMs, [self] {
        if (self)
            self->cleanupTyping();
    });
}

void MessageProvider::cleanupTyping()
{
    const qint64 now = nowMs();
    bool removed = false;
    for (auto it = m_typingByChannel.begin(); it != m_typingByChannel.end();) {
        removed |= it.value().removeIf([&](const std::pair<qint64, qint64> &e) { return now - e.second >= typingWindowMs; }) > 0;
        it = it.value().isEmpty() ? m_typingByChannel.erase(it) : std::next(it);
    }
    if (m_typingByChannel.isEmpty())
        stopTypingSweep();
    if (removed && !m_disposed)
        m_typingSignal->emitChange();
}

void MessageProvider::stopTypingSweep()
{
    if (m_typingSweepTimer)
        timer().cancel(std::exchange(m_typingSweepTimer, 0));
}

// ---- Socket.

bool MessageProvider::isViewing(qint64 channelId) const
{
    return m_appInForeground && (m_activeChannelId == channelId || m_sideChatChannelId == channelId);
}

void MessageProvider::onWsEvent(const WsEvent &event)
{
    if (m_disposed)
        return;
    if (event.t == QLatin1StringView("READY")) {
        reloadOpenChannels();
        return;
    }
    if (!event.d)
        return;
    const QJsonObject &d = *event.d;
    if (event.t == QLatin1StringView("MESSAGE_CREATE"))
        handleMessageCreate(d);
    else if (event.t == QLatin1StringView("MESSAGE_UPDATE"))
        handleMessageUpdate(d);
    else if (event.t == QLatin1StringView("MESSAGE_DELETE"))
        handleMessageDelete(d);
    else if (event.t == QLatin1StringView("TYPING_START"))
        handleTypingStart(d);
    else if (event.t == QLatin1StringView("USER_UPDATE"))
        handleUserUpdate(d);
}

void MessageProvider::onResync(const WsResync &)
{
    reloadOpenChannels();
}

void MessageProvider::reloadOpenChannels()
{
    for (const std::optional<qint64> &channel : {m_activeChannelId, m_sideChatChannelId}) {
        if (channel)
            fetchMessages(*channel, std::nullopt, true);
    }
}

bool MessageProvider::mentionsUser(const Message &message) const
{
    // The same substring test the bubble makes; the group rule needs the channel's academy.
    return MessageMentions::mentionsReader(message.content, m_selfMentionNames, [this, &message](const QString &lowerText) {
        ChannelProvider *channels = ChannelProvider::current();
        if (!channels || !m_deps.isUserGroupMentioned)
            return false;
        const std::optional<Channel> channel = channels->getChannelById(message.channelId);
        return channel && channel->academyId >= 1 && m_deps.isUserGroupMentioned(lowerText, channel->academyId);
    });
}

void MessageProvider::handleMessageCreate(const QJsonObject &data)
{
    const Message message = Message::fromJson(data);
    if (message.channelId <= 0 || message.id <= 0)
        return;
    MessageListModel *list = model(message.channelId);
    if (list->contains(message.id))
        return;
    list->prepend(std::make_shared<const Message>(message));
    const bool own = m_currentUserId && message.userId == *m_currentUserId;
    if (own || isViewing(message.channelId)) {
        if (!m_lastReadByChannel.contains(message.channelId))
            m_lastReadOrder.append(message.channelId);
        m_lastReadByChannel.insert(message.channelId, message.id);
        m_unreadByChannel.remove(message.channelId);
        persistLastReadCheckpoints();
    } else {
        ++m_unreadByChannel[message.channelId];
    }
    auto typing = m_typingByChannel.find(message.channelId);
    if (typing != m_typingByChannel.end()
        && typing.value().removeIf([&](const std::pair<qint64, qint64> &e) { return e.first == message.userId; }) > 0) {
        if (typing.value().isEmpty())
            m_typingByChannel.erase(typing);
        m_typingSignal->emitChange();
    }
    const auto blocked = [this](qint64 userId) {
        return m_deps.isBlocked ? m_deps.isBlocked(userId) : ModerationService::instance().isBlocked(userId);
    };
    if (m_currentUserId && !own && !isViewing(message.channelId) && !blocked(message.userId)) {
        MessageNotifier &notifier = m_deps.notifier ? *m_deps.notifier : MessageNotifier::current();
        const AppLocalizations l10n = AppLocalizations::current();
        const QString author = noticePersonName(message.user);
        ChannelMessageNotice notice;
        notice.avatarUrl = noticeAvatarOf(message.user);
        notice.messageId = message.id;
        notice.channelId = message.channelId;
        if (mentionsUser(message)) {
            notice.cardId = QStringLiteral("mention_%1").arg(message.id);
            notice.avatarFallback = QStringLiteral("@");
            notice.title = l10n.userMentionedYou(author);
            notice.body = message.content;
            notice.type = QStringLiteral("mention");
            notifier.notifyMessage(notice);
        } else if (message.replyTo && message.replyTo->userId == *m_currentUserId) {
            notice.cardId = QStringLiteral("reply_%1").arg(message.id);
            notice.avatarFallback = QStringLiteral("↩");
            notice.title = l10n.userRepliedToYou(author);
            notice.body = message.content.isEmpty() ? l10n.sentAnAttachment() : message.content;
            notice.type = QStringLiteral("reply");
            notifier.notifyMessage(notice);
        }
    }
    notify();
}

void MessageProvider::handleMessageUpdate(const QJsonObject &data)
{
    const Message fresh = Message::fromJson(data);
    if (fresh.channelId <= 0)
        return;
    MessageListModel *list = existingModel(fresh.channelId);
    const int row = list ? list->indexOf(fresh.id) : -1;
    if (row < 0)
        return;
    const MessagePtr cached = list->messages().at(row);
    if (fresh.updatedAt < cached->updatedAt)
        return;
    QSet<std::pair<qint64, QString>> before;
    for (const MessageReaction &r : cached->reactions)
        before.insert({r.userId, r.reactionKey()});
    std::optional<MessageReaction> newcomer;
    for (const MessageReaction &r : fresh.reactions) {
        if ((!m_currentUserId || r.userId != *m_currentUserId) && !before.contains({r.userId, r.reactionKey()}))
            newcomer = r;
    }
    const bool blocked = newcomer && (m_deps.isBlocked ? m_deps.isBlocked(newcomer->userId)
                                                       : ModerationService::instance().isBlocked(newcomer->userId));
    if (m_currentUserId && fresh.userId == *m_currentUserId && newcomer && !blocked) {
        const AppLocalizations l10n = AppLocalizations::current();
        const QString reactor = noticePersonName(newcomer->user);
        ChannelMessageNotice notice;
        notice.avatarUrl = noticeAvatarOf(newcomer->user);
        notice.avatarFallback = reactor;
        notice.cardId = QStringLiteral("reaction_%1_%2").arg(fresh.id).arg(newcomer->emoji);
        notice.title = l10n.userReacted(reactor, CustomEmoji::cleanDisplayEmoji(newcomer->emoji));
        notice.body = fresh.content.isEmpty() ? l10n.yourMessage() : fresh.content;
        notice.messageId = fresh.id;
        notice.channelId = fresh.channelId;
        notice.type = QStringLiteral("reaction");
        (m_deps.notifier ? *m_deps.notifier : MessageNotifier::current()).notifyMessage(notice);
    }
    list->replaceAt(row, std::make_shared<const Message>(m_reactionQueue->overlay(fresh, true)));
    notify();
}

void MessageProvider::handleMessageDelete(const QJsonObject &data)
{
    const std::optional<qint64> messageId = JsonRead::int64(data.value(QStringLiteral("message_id")));
    const std::optional<qint64> channelId = JsonRead::int64(data.value(QStringLiteral("channel_id")));
    if (!messageId || !channelId || *channelId <= 0)
        return;
    MessageListModel *list = existingModel(*channelId);
    const int row = list ? list->indexOf(*messageId) : -1;
    if (row < 0)
        return;
    list->removeAt(row);
    notify();
}

void MessageProvider::handleTypingStart(const QJsonObject &data)
{
    const qint64 channelId = JsonRead::int64(data.value(QStringLiteral("channel_id")), 0);
    const qint64 userId = JsonRead::int64(data.value(QStringLiteral("user_id")), 0);
    if (channelId <= 0 || userId <= 0 || (m_currentUserId && userId == *m_currentUserId))
        return;
    QList<std::pair<qint64, qint64>> &users = m_typingByChannel[channelId];
    const qint64 now = nowMs();
    for (auto &entry : users) {
        if (entry.first == userId) {
            entry.second = now;
            ensureTypingCleanupTimer();
            return;
        }
    }
    users.append({userId, now});
    ensureTypingCleanupTimer();
    m_typingSignal->emitChange();
}

void MessageProvider::handleUserUpdate(const QJsonObject &data)
{
    const qint64 userId = JsonRead::int64(JsonRead::first(data, {QLatin1StringView("id"), QLatin1StringView("user_id")}), 0);
    if (userId <= 0)
        return;
    bool any = false;
    for (MessageListModel *list : std::as_const(m_models)) {
        for (int row = 0; row < list->count(); ++row) {
            const MessagePtr &m = list->messages().at(row);
            if (m->userId != userId || !m->user)
                continue;
            Message::Changes changes;
            changes.user = m->user->mergeJson(data);
            list->replaceAt(row, std::make_shared<const Message>(m->copyWith(changes)));
            any = true;
        }
    }
    if (any)
        notify();
}
