#include "providers/dm_provider.h"

#include "l10n/app_localizations.h"
#include "models/custom_emoji.h"
#include "models/json_read.h"
#include "models/ws_event.h"
#include "providers/dm_conversation_merge.h"
#include "providers/dm_page_rules.h"
#include "providers/dm_read_checkpoints.h"
#include "providers/message_page_merge.h"
#include "providers/presence_provider.h"
#include "services/api_client.h"
#include "services/api_reachability.h"
#include "services/local_notification_service.h"
#include "services/moderation_service.h"
#include "services/websocket_service.h"
#include "services/ws_resync.h"
#include "utils/app_clock.h"
#include "utils/call_format_helper.h"
#include "utils/preference_store.h"

#include <QCoroSignal>
#include <QDebug>
#include <QElapsedTimer>
#include <QPointer>
#include <algorithm>

namespace {

using L = QLatin1StringView;

QString dmMessagesPath(qint64 partnerId)
{
    return QStringLiteral("/api/v1/dms/%1/messages").arg(partnerId);
}

QString dmMessagePath(qint64 messageId)
{
    return QStringLiteral("/api/v1/dms/%1").arg(messageId);
}

// The elements of a list answer that are objects, parsed; anything else is skipped.
QList<QJsonObject> dmListObjects(const ApiResponse &response, const char *what)
{
    QList<QJsonObject> out;
    const std::optional<QJsonValue> &body = response.decodedBody();
    if (!body || !body->isArray())
        return out;
    const QJsonArray items = body->toArray();
    out.reserve(items.size());
    int skipped = 0;
    for (const QJsonValue &item : items) {
        if (item.isObject())
            out.append(item.toObject());
        else
            ++skipped;
    }
    if (skipped > 0)
        qDebug() << "[DmProvider] Skipped" << skipped << "malformed elements of the" << what;
    return out;
}

QString dmPersonName(const std::shared_ptr<const User> &user, const QString &fallback)
{
    if (!user)
        return fallback;
    return user->displayName.isEmpty() ? user->username : user->displayName;
}

} // namespace

DmProvider::DmProvider(QObject *parent) : DmProvider(Dependencies{}, parent) {}

DmProvider::DmProvider(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_deps(std::move(dependencies)), m_conversations(new DmConversationListModel(this)),
      m_typingSignal(new DmTypingSignal(this)), m_reactionQueue(new ReactionMutations(this))
{
    if (!m_deps.monotonicMs)
        m_deps.monotonicMs = AppClock::monotonicMsSource();
}

DmProvider::~DmProvider()
{
    dispose();
}

AppTimer &DmProvider::timer() const
{
    return m_deps.timer ? *m_deps.timer : AppTimer::current();
}

qint64 DmProvider::nowMs() const
{
    return m_deps.monotonicMs();
}

void DmProvider::notify()
{
    if (!m_disposed)
        emit changed();
}

void DmProvider::init(WebSocketService *socket)
{
    QObject::disconnect(m_eventConnection);
    QObject::disconnect(m_resyncConnection);
    stopTypingSweep();
    if (m_disposed)
        return;
    if (socket) {
        m_eventConnection = connect(socket, &WebSocketService::events, this, &DmProvider::onWsEvent);
        m_resyncConnection = connect(socket, &WebSocketService::resyncNeeded, this, &DmProvider::onResync);
    }
    fetchConversations();
}

void DmProvider::setCurrentUserId(std::optional<qint64> userId)
{
    if (userId && *userId <= 0)
        userId.reset();
    if (userId == m_currentUserId)
        return;
    // A save scheduled for the former user is written for that user now.
    flushPendingCheckpointSave();
    m_reactionQueue->clear();
    m_checkpointedPartners.clear();
    m_lastReadByPartner.clear();
    m_currentUserId = userId;
    m_conversations->setCurrentUserId(userId.value_or(0));
    if (userId)
        loadPersistedCheckpoints(*userId);
    notify();
}

void DmProvider::setActiveDmUserId(std::optional<qint64> partnerId)
{
    m_activeDmUserId = partnerId;
    trimInactiveCache();
    if (partnerId)
        clearUnread(*partnerId);
    notify();
}

void DmProvider::setAppInForeground(bool value)
{
    if (value == m_appInForeground)
        return;
    m_appInForeground = value;
    if (value && m_activeDmUserId)
        clearUnread(*m_activeDmUserId);
}

void DmProvider::clearAll()
{
    flushPendingCheckpointSave();
    m_currentUserId.reset();
    m_conversations->setCurrentUserId(0);
    m_error.reset();
    m_reactionQueue->clear();
    ++m_epoch;
    ++m_conversationsSeq;
    m_conversationsWait.reset();
    m_initialRequests.clear();
    for (auto it = m_requestSeq.begin(); it != m_requestSeq.end(); ++it)
        ++it.value();
    m_conversations->assign({});
    for (MessageListModel *m : std::as_const(m_models)) {
        m->assign({});
        m->setLoading(false);
        m->setAtEnd(false);
    }
    m_answeredPartners.clear();
    m_olderLoading.clear();
    m_hasMoreByPartner.clear();
    m_conversationsLoaded = false;
    m_typingByUser.clear();
    stopTypingSweep();
    m_activeDmUserId.reset();
    m_checkpointedPartners.clear();
    m_lastReadByPartner.clear();
    if (!m_disposed)
        m_typingSignal->emitChange();
    notify();
}

void DmProvider::dispose()
{
    if (m_disposed)
        return;
    flushPendingCheckpointSave();
    m_disposed = true;
    m_reactionQueue->clear();
    stopTypingSweep();
    QObject::disconnect(m_eventConnection);
    QObject::disconnect(m_resyncConnection);
    // Callers waiting on a load resume at once.
    if (m_conversationsWait)
        m_conversationsWait->finish();
    for (const std::shared_ptr<FetchWait> &wait : std::as_const(m_initialRequests))
        wait->finish();
}

// ---- Conversations.

QCoro::Task<void> DmProvider::waitFor(std::shared_ptr<FetchWait> wait)
{
    // One signal per wait: resuming on a store-wide signal could be posted twice for one waiter.
    if (!wait->done())
        co_await qCoro(wait.get(), &DmFetchWait::finished);
}

QCoro::Task<void> DmProvider::fetchConversations(bool silent)
{
    if (m_disposed)
        co_return;
    std::shared_ptr<FetchWait> wait = m_conversationsWait;
    if (!wait) {
        wait = FetchWait::make();
        m_conversationsWait = wait;
        executeFetchConversations(silent, m_epoch, wait);
    }
    co_await waitFor(wait);
}

QCoro::Task<void> DmProvider::executeFetchConversations(bool silent, int epoch, std::shared_ptr<FetchWait> wait)
{
    QPointer<DmProvider> self(this);
    const int seq = ++m_conversationsSeq;
    if (!silent || (!m_conversationsLoaded && m_conversations->count() == 0))
        notify();
    const ApiResponse response = co_await ApiClient::get(QStringLiteral("/api/v1/dms"));
    if (!self) {
        wait->finish();
        co_return;
    }
    const bool current = !m_disposed && m_epoch == epoch && m_conversationsSeq == seq;
    if (current && response.isSuccess()) {
        QList<DmConversation> parsed;
        for (const QJsonObject &item : dmListObjects(response, "conversation list")) {
            DmConversation conversation = DmConversation::fromJson(item);
            if (conversation.partnerId > 0)
                parsed.append(std::move(conversation));
        }
        QHash<qint64, QString> statuses;
        for (const DmConversation &c : std::as_const(parsed)) {
            if (c.recipient && c.recipient->id > 0 && !c.recipient->status.isEmpty())
                statuses.insert(c.recipient->id, c.recipient->status);
        }
        if (PresenceProvider *presence = PresenceProvider::current())
            presence->applyAuthoritativeStatuses(statuses);
        applyConversationList(parsed);
    }
    // Whatever the answer, the load settles (unless a clear started a new life meanwhile).
    if (current)
        m_conversationsLoaded = true;
    if (m_conversationsWait == wait)
        m_conversationsWait.reset();
    notify();
    wait->finish();
}

void DmProvider::applyConversationList(const QList<DmConversation> &parsed)
{
    DmConversationMerge::Context context;
    context.currentUserId = m_currentUserId.value_or(0);
    context.activePartnerId = m_activeDmUserId;
    context.checkpointedPartners = m_checkpointedPartners;
    context.lastReadByPartner = m_lastReadByPartner;
    setConversations(DmConversationMerge::merge(parsed, conversations(), context));
}

void DmProvider::setConversations(const QList<DmConversation> &next)
{
    m_conversations->assign(next);
}

std::optional<qsizetype> DmProvider::conversationIndex(qint64 partnerId) const
{
    const int row = m_conversations->indexOf(partnerId);
    return row >= 0 ? std::optional<qsizetype>(row) : std::nullopt;
}

void DmProvider::openConversation(const QString &partnerId)
{
    const qint64 id = partnerId.toLongLong();
    if (id <= 0 || m_disposed)
        return;
    // With a main window, it opens the conversation on screen (which makes it active and loads it).
    if (onOpenConversation) {
        onOpenConversation(id);
        return;
    }
    setActiveDmUserId(id);
    fetchMessages(id);
}

QString DmProvider::partnerName(const QString &partnerId) const
{
    const std::optional<qsizetype> row = conversationIndex(partnerId.toLongLong());
    if (row) {
        const DmConversation &c = conversations().at(*row);
        if (c.recipient)
            return c.recipient->displayName.isEmpty() ? c.recipient->username : c.recipient->displayName;
    }
    return partnerId;
}

// ---- Pages.

MessageListModel *DmProvider::model(qint64 partnerId)
{
    MessageListModel *m = m_models.value(partnerId);
    if (!m) {
        m = new MessageListModel(partnerId, this);
        m_models.insert(partnerId, m);
        m_partnerOrder.append(partnerId);
    }
    return m;
}

QList<MessagePtr> DmProvider::getMessages(qint64 partnerId) const
{
    const MessageListModel *m = existingModel(partnerId);
    return m ? m->messages() : QList<MessagePtr>();
}

void DmProvider::refreshLoading(qint64 partnerId)
{
    if (MessageListModel *m = existingModel(partnerId)) {
        m->setLoading(m_initialRequests.contains(partnerId) || m_olderLoading.contains(partnerId));
        m->setAtEnd(m_hasMoreByPartner.contains(partnerId) && !m_hasMoreByPartner.value(partnerId));
    }
}

QCoro::Task<void> DmProvider::fetchMessages(qint64 partnerId)
{
    if (m_disposed || partnerId <= 0)
        co_return;
    std::shared_ptr<FetchWait> wait = m_initialRequests.value(partnerId);
    if (!wait) {
        wait = FetchWait::make();
        m_initialRequests.insert(partnerId, wait);
        executeFetchMessages(partnerId, m_epoch, wait);
    }
    co_await waitFor(wait);
}

QCoro::Task<void> DmProvider::executeFetchMessages(qint64 partnerId, int epoch, std::shared_ptr<FetchWait> wait)
{
    QPointer<DmProvider> self(this);
    const bool cacheWasEmpty = getMessages(partnerId).isEmpty();
    clearUnread(partnerId, !cacheWasEmpty);
    const int seq = ++m_requestSeq[partnerId];
    model(partnerId);
    refreshLoading(partnerId);
    if (cacheWasEmpty)
        notify();
    QHash<qint64, MessagePtr> snapshot;
    for (const MessagePtr &m : getMessages(partnerId))
        snapshot.insert(m->id, m);

    const QString path = dmMessagesPath(partnerId);
    const ApiResponse response = co_await ApiClient::get(path);
    if (!self) {
        wait->finish();
        co_return;
    }
    if (!m_disposed && m_epoch == epoch && m_requestSeq.value(partnerId) == seq) {
        const bool firstAnswer = !m_answeredPartners.contains(partnerId);
        m_answeredPartners.insert(partnerId);
        if (response.isSuccess()) {
            QList<MessagePtr> page;
            for (const QJsonObject &item : dmListObjects(response, "message page"))
                page.append(std::make_shared<const Message>(m_reactionQueue->overlay(Message::fromJson(item))));
            MessageListModel *list = model(partnerId);
            const qsizetype cachedBefore = list->count();
            list->assign(MessagePageMerge::mergeFirstPage(page, list->messages(), snapshot));
            const auto held = m_hasMoreByPartner.constFind(partnerId);
            const std::optional<bool> hasMore = DmPageRules::afterNewestPage(
                held == m_hasMoreByPartner.cend() ? std::nullopt : std::optional<bool>(*held), page.size(), cachedBefore);
            if (hasMore)
                m_hasMoreByPartner.insert(partnerId, *hasMore);
            if (list->count() > 0)
                moveCheckpoint(partnerId, list->messages().first()->id);
            notify();
        } else if (cacheWasEmpty || firstAnswer) {
            notify();
        }
    }
    if (m_initialRequests.value(partnerId) == wait)
        m_initialRequests.remove(partnerId);
    refreshLoading(partnerId);
    wait->finish();
}

QCoro::Task<void> DmProvider::loadMore(qint64 partnerId)
{
    if (m_disposed || m_olderLoading.contains(partnerId) || !m_hasMoreByPartner.value(partnerId, true))
        co_return;
    const QList<MessagePtr> cached = getMessages(partnerId);
    if (cached.isEmpty())
        co_return;
    QPointer<DmProvider> self(this);
    const qint64 oldest = cached.last()->id;
    const int seq = m_requestSeq.value(partnerId);
    const int epoch = m_epoch;
    m_olderLoading.insert(partnerId);
    refreshLoading(partnerId);
    notify();

    ApiGetOptions options;
    options.queryParams.append({QStringLiteral("before"), QString::number(oldest)});
    options.queryParams.append({QStringLiteral("limit"), QString::number(DmPageRules::pageSize)});
    const QString path = dmMessagesPath(partnerId);
    const ApiResponse response = co_await ApiClient::get(path, options);
    if (!self)
        co_return;
    if (m_disposed) {
        m_olderLoading.remove(partnerId);
        co_return;
    }
    if (m_epoch != epoch)
        co_return; // clearAll emptied the loading set already
    if (m_requestSeq.value(partnerId) == seq && response.isSuccess()) {
        QList<MessagePtr> page;
        for (const QJsonObject &item : dmListObjects(response, "older page"))
            page.append(std::make_shared<const Message>(m_reactionQueue->overlay(Message::fromJson(item))));
        const auto held = m_hasMoreByPartner.constFind(partnerId);
        const std::optional<bool> hasMore =
            DmPageRules::afterOlderPage(held == m_hasMoreByPartner.cend() ? std::nullopt : std::optional<bool>(*held), page.size());
        if (hasMore)
            m_hasMoreByPartner.insert(partnerId, *hasMore);
        if (!page.isEmpty()) {
            MessageListModel *list = model(partnerId);
            list->assign(MessagePageMerge::mergeOlderPage(list->messages(), page));
        }
    }
    m_olderLoading.remove(partnerId);
    refreshLoading(partnerId);
    notify();
}

void DmProvider::trimInactiveCache()
{
    for (MessageListModel *m : std::as_const(m_models)) {
        const qint64 partnerId = m->channelId();
        if (partnerId == m_activeDmUserId || m->count() <= DmPageRules::trimmedWindow)
            continue;
        m->truncate(DmPageRules::trimmedWindow);
        m_hasMoreByPartner.insert(partnerId, true);
        refreshLoading(partnerId);
    }
}

// ---- Writes.

bool DmProvider::canMutate()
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

bool DmProvider::blocked(qint64 userId) const
{
    return m_deps.isBlocked ? m_deps.isBlocked(userId) : ModerationService::instance().isBlocked(userId);
}

QCoro::Task<std::optional<Message>> DmProvider::sendMessage(qint64 partnerId, QString content, std::optional<Message> replyTo,
                                                            std::optional<qint64> replyToId, QJsonArray attachments)
{
    QPointer<DmProvider> self(this);
    if (!canMutate())
        co_return std::nullopt;
    if (blocked(partnerId)) {
        m_error = AppLocalizations::current().cannotMessageBlockedUser();
        notify();
        co_return std::nullopt;
    }
    if (attachments.size() > maxAttachments) {
        m_error = AppLocalizations::current().tooManyAttachments();
        notify();
        co_return std::nullopt;
    }
    QJsonObject body{{QStringLiteral("content"), content}};
    if (!attachments.isEmpty())
        body.insert(QStringLiteral("attachments"), attachments);
    if (replyToId)
        body.insert(QStringLiteral("reply_to_id"), *replyToId);
    const QString path = dmMessagesPath(partnerId);
    const QJsonValue payload(body);
    const int epoch = m_epoch;
    const ApiResponse response = co_await ApiClient::post(path, payload);
    if (!self || m_disposed || m_epoch != epoch)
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
    MessageListModel *list = model(partnerId);
    if (!list->contains(sent.id))
        list->prepend(std::make_shared<const Message>(sent));
    moveCheckpoint(partnerId, sent.id);

    if (const std::optional<qsizetype> row = conversationIndex(partnerId)) {
        QList<DmConversation> next = conversations();
        DmConversation::Changes changes;
        changes.lastMessage = sent;
        changes.lastMessageAt = sent.createdAt;
        changes.unreadCount = 0;
        const DmConversation moved = next.takeAt(*row).copyWith(changes);
        next.prepend(moved);
        setConversations(next);
    } else {
        fetchConversations(m_conversationsLoaded);
    }
    notify();
    co_return sent;
}

QCoro::Task<bool> DmProvider::editMessage(qint64 messageId, QString content)
{
    QPointer<DmProvider> self(this);
    if (!canMutate())
        co_return false;
    const std::optional<Message> unedited = findMessage(messageId);
    if (unedited) {
        Message::Changes changes;
        changes.content = content;
        changes.isEdited = true;
        writeMessage(unedited->copyWith(changes));
    }
    const QString path = dmMessagePath(messageId);
    const QJsonObject body{{QStringLiteral("content"), content}};
    const int epoch = m_epoch;
    const ApiResponse response = co_await ApiClient::patch(path, body);
    if (!self || m_disposed || m_epoch != epoch)
        co_return response.isSuccess();
    const std::optional<Message> current = findMessage(messageId);
    if (response.isSuccess()) {
        const QJsonObject json = response.json();
        if (current && JsonRead::int64(json.value(L("id"))) == messageId && json.contains(L("updated_at"))
            && !json.value(L("updated_at")).isNull()) {
            const Message server = Message::fromJson(json);
            if (!(server.updatedAt < current->updatedAt))
                writeMessage(m_reactionQueue->overlay(server, true));
        }
        co_return true;
    }
    // Rolled back only when nothing else (a socket update) changed the message meanwhile.
    if (unedited && current && current->content == content && current->updatedAt == unedited->updatedAt) {
        Message::Changes changes;
        changes.content = unedited->content;
        changes.isEdited = unedited->isEdited;
        writeMessage(current->copyWith(changes));
    }
    co_return false;
}

QCoro::Task<bool> DmProvider::deleteMessage(qint64 messageId)
{
    QPointer<DmProvider> self(this);
    if (!canMutate())
        co_return false;
    const QString path = dmMessagePath(messageId);
    const int epoch = m_epoch;
    const ApiResponse response = co_await ApiClient::del(path);
    if (!self || m_disposed || m_epoch != epoch)
        co_return response.isSuccess();
    if (!response.isSuccess()) {
        m_error = response.errorMessage();
        notify();
        co_return false;
    }
    removeMessageLocally(messageId);
    m_error.reset();
    notify();
    co_return true;
}

bool DmProvider::removeMessageLocally(qint64 messageId)
{
    bool changedAny = false;
    for (qint64 partnerId : std::as_const(m_partnerOrder)) {
        MessageListModel *list = m_models.value(partnerId);
        const int row = list->indexOf(messageId);
        if (row >= 0) {
            list->removeAt(row);
            changedAny = true;
            break;
        }
    }
    QList<DmConversation> next = conversations();
    bool replaced = false;
    for (DmConversation &c : next) {
        if (!c.lastMessage || c.lastMessage->id != messageId)
            continue;
        const QList<MessagePtr> cached = getMessages(c.partnerId);
        if (cached.isEmpty()) {
            c.lastMessage.reset();
        } else {
            c.lastMessage = *cached.first();
            c.lastMessageAt = cached.first()->createdAt;
        }
        replaced = true;
    }
    if (replaced)
        setConversations(next);
    return changedAny || replaced;
}

QCoro::Task<bool> DmProvider::addReaction(qint64 messageId, QString emoji, std::optional<qint64> userId)
{
    return setReaction(true, messageId, std::move(emoji), userId);
}

QCoro::Task<bool> DmProvider::removeReaction(qint64 messageId, QString emoji, std::optional<qint64> userId)
{
    return setReaction(false, messageId, std::move(emoji), userId);
}

QCoro::Task<bool> DmProvider::setReaction(bool add, qint64 messageId, QString emoji, std::optional<qint64> userId)
{
    const qint64 user = userId.value_or(m_currentUserId.value_or(0));
    if (!canMutate())
        co_return false;
    QPointer<DmProvider> self(this);
    auto find = [self, messageId]() { return self ? self->findMessage(messageId) : std::nullopt; };
    auto write = [self](const Message &m) {
        if (self)
            self->writeMessage(m);
    };
    const QString path = dmMessagePath(messageId) + QStringLiteral("/reactions");
    co_return co_await m_reactionQueue->set(add, emoji, messageId, path, find, user, write);
}

std::optional<Message> DmProvider::findMessage(qint64 messageId) const
{
    for (qint64 partnerId : m_partnerOrder) {
        const MessageListModel *list = m_models.value(partnerId);
        const int row = list->indexOf(messageId);
        if (row >= 0)
            return *list->messages().at(row);
    }
    return std::nullopt;
}

void DmProvider::writeMessage(const Message &message)
{
    for (qint64 partnerId : std::as_const(m_partnerOrder)) {
        MessageListModel *list = m_models.value(partnerId);
        const int row = list->indexOf(message.id);
        if (row >= 0) {
            list->replaceAt(row, std::make_shared<const Message>(message));
            notify();
            return;
        }
    }
}

// ---- Unread state and checkpoints.

int DmProvider::getUnreadCount(qint64 partnerId) const
{
    const std::optional<qsizetype> row = conversationIndex(partnerId);
    if (!row)
        return 0;
    const DmConversation &c = conversations().at(*row);
    if (c.lastMessage && DmConversationMerge::sentBy(*c.lastMessage, m_currentUserId.value_or(0)))
        return 0;
    return c.unreadCountInt();
}

int DmProvider::totalUnreadCount() const
{
    qint64 total = 0;
    for (const DmConversation &c : conversations()) {
        if (!(c.lastMessage && DmConversationMerge::sentBy(*c.lastMessage, m_currentUserId.value_or(0))))
            total += c.unreadCountInt();
    }
    return int(std::min<qint64>(total, INT_MAX));
}

std::optional<qint64> DmProvider::lastRead(qint64 partnerId) const
{
    if (const auto it = m_lastReadByPartner.constFind(partnerId); it != m_lastReadByPartner.cend())
        return it.value();
    return std::nullopt;
}

void DmProvider::clearUnread(qint64 partnerId, bool notifyListeners)
{
    bool changedAny = false;
    bool checkpointMoved = false;
    if (!m_checkpointedPartners.contains(partnerId)) {
        m_checkpointedPartners.insert(partnerId);
        changedAny = true;
    }
    const QList<MessagePtr> cached = getMessages(partnerId);
    if (!cached.isEmpty() && lastRead(partnerId) != cached.first()->id) {
        m_lastReadByPartner.insert(partnerId, cached.first()->id);
        checkpointMoved = true;
    }
    if (const std::optional<qsizetype> row = conversationIndex(partnerId)) {
        const DmConversation &c = conversations().at(*row);
        if (!m_lastReadByPartner.contains(partnerId) && c.lastMessage) {
            m_lastReadByPartner.insert(partnerId, c.lastMessage->id);
            checkpointMoved = true;
        }
        if (c.unreadCount > 0) {
            QList<DmConversation> next = conversations();
            DmConversation::Changes changes;
            changes.unreadCount = 0;
            next[*row] = c.copyWith(changes);
            setConversations(next);
            changedAny = true;
        }
    }
    if (checkpointMoved)
        scheduleCheckpointSave();
    if (notifyListeners && (changedAny || checkpointMoved))
        notify();
}

void DmProvider::moveCheckpoint(qint64 partnerId, qint64 messageId)
{
    m_checkpointedPartners.insert(partnerId);
    m_lastReadByPartner.insert(partnerId, messageId);
    scheduleCheckpointSave();
}

void DmProvider::scheduleCheckpointSave()
{
    if (!m_currentUserId || m_disposed)
        return;
    if (m_checkpointSaveTimer)
        timer().cancel(m_checkpointSaveTimer);
    const qint64 user = *m_currentUserId;
    m_checkpointSaveUser = user;
    QPointer<DmProvider> self(this);
    m_checkpointSaveTimer = timer().schedule(checkpointSaveDelayMs, [self, user] {
        if (self)
            self->writeCheckpoints(user);
    });
}

void DmProvider::flushPendingCheckpointSave()
{
    if (m_checkpointSaveTimer && m_checkpointSaveUser)
        writeCheckpoints(*m_checkpointSaveUser);
}

void DmProvider::writeCheckpoints(qint64 userId)
{
    if (m_checkpointSaveTimer)
        timer().cancel(std::exchange(m_checkpointSaveTimer, 0));
    m_checkpointSaveUser.reset();
    std::shared_ptr<PreferenceStore> store = m_deps.preferences ? m_deps.preferences : PreferenceStore::shared();
    const QVariantMap values{{DmReadCheckpoints::keyFor(userId), DmReadCheckpoints::serialize(m_lastReadByPartner)}};
    [](std::shared_ptr<PreferenceStore> s, QVariantMap v) -> QCoro::Task<void> {
        const QString error = co_await s->write(v);
        if (!error.isEmpty())
            qDebug() << "[DmProvider] Error saving persisted read checkpoints:" << error;
    }(store, values);
}

QCoro::Task<void> DmProvider::loadPersistedCheckpoints(qint64 userId)
{
    QPointer<DmProvider> self(this);
    std::shared_ptr<PreferenceStore> store = m_deps.preferences ? m_deps.preferences : PreferenceStore::shared();
    const QString openError = co_await store->open();
    if (!self || m_disposed || m_currentUserId != userId)
        co_return;
    if (!openError.isEmpty()) {
        qDebug() << "[DmProvider] Error loading persisted read checkpoints:" << openError;
        co_return;
    }
    QString error;
    const std::optional<QHash<qint64, qint64>> stored =
        DmReadCheckpoints::parse(store->value(DmReadCheckpoints::keyFor(userId)).toString(), &error);
    if (!stored) {
        qDebug() << "[DmProvider] Error loading persisted read checkpoints:" << error;
        co_return;
    }
    for (auto it = stored->cbegin(); it != stored->cend(); ++it) {
        m_lastReadByPartner.insert(it.key(), it.value());
        m_checkpointedPartners.insert(it.key());
    }
}

// ---- Typing.

QStringList DmProvider::typingUserIds() const
{
    QList<qint64> ids;
    for (auto it = m_typingByUser.cbegin(); it != m_typingByUser.cend(); ++it) {
        if (isUserTyping(it.key()))
            ids.append(it.key());
    }
    std::sort(ids.begin(), ids.end());
    QStringList out;
    for (qint64 id : std::as_const(ids))
        out.append(QString::number(id));
    return out;
}

bool DmProvider::isUserTyping(qint64 userId) const
{
    const auto it = m_typingByUser.constFind(userId);
    return it != m_typingByUser.cend() && nowMs() - it.value() < typingWindowMs;
}

void DmProvider::ensureTypingCleanupTimer()
{
    if (m_typingSweepTimer)
        return;
    QPointer<DmProvider> self(this);
    m_typingSweepTimer = timer().scheduleRepeating(typingSweepMs, [self] {
        if (self)
            self->cleanupTyping();
    });
}

void DmProvider::cleanupTyping()
{
    const qint64 now = nowMs();
    qsizetype removed = 0;
    for (auto it = m_typingByUser.begin(); it != m_typingByUser.end();) {
        if (now - it.value() >= typingWindowMs) {
            it = m_typingByUser.erase(it);
            ++removed;
        } else {
            ++it;
        }
    }
    if (m_typingByUser.isEmpty())
        stopTypingSweep();
    if (removed > 0 && !m_disposed)
        m_typingSignal->emitChange();
}

void DmProvider::stopTypingSweep()
{
    if (m_typingSweepTimer)
        timer().cancel(std::exchange(m_typingSweepTimer, 0));
}

// ---- Socket.

void DmProvider::onWsEvent(const WsEvent &event)
{
    if (m_disposed)
        return;
    if (event.t == L("READY")) {
        const bool seamless = event.d && event.d->value(L("was_seamless_handoff")).toBool(false);
        if (!(seamless && m_conversations->count() > 0))
            reloadAfterReconnect();
        return;
    }
    if (!event.d)
        return;
    const QJsonObject &d = *event.d;
    if (event.t == L("DM_CREATE"))
        handleDmCreate(d);
    else if (event.t == L("TYPING_START"))
        handleTypingStart(d);
    else if (event.t == L("MESSAGE_UPDATE"))
        handleMessageUpdate(d);
    else if (event.t == L("MESSAGE_DELETE"))
        handleMessageDelete(d);
    else if (event.t == L("USER_UPDATE"))
        handleUserUpdate(d);
}

void DmProvider::onResync(const WsResync &)
{
    if (!m_disposed)
        reloadAfterReconnect();
}

void DmProvider::reloadAfterReconnect()
{
    fetchConversations(true);
    if (m_activeDmUserId)
        fetchMessages(*m_activeDmUserId);
}

void DmProvider::sendNotice(const MessageNotificationRequest &request)
{
    if (m_deps.notifyMessage)
        m_deps.notifyMessage(request);
    else
        LocalNotificationService::instance().notifyMessage(request);
}

void DmProvider::handleDmCreate(const QJsonObject &data)
{
    const Message message = Message::fromJson(data);
    const qint64 sender = message.userId;
    const qint64 recipient = JsonRead::int64(data.value(L("recipient_id")), 0);
    const qint64 me = m_currentUserId.value_or(0);
    qint64 partner = 0;
    if (me != 0)
        partner = sender == me ? recipient : sender;
    else
        partner = (recipient != 0 && recipient != sender && !getMessages(recipient).isEmpty()) ? recipient : sender;
    if (partner <= 0 || message.id <= 0)
        return;

    if (m_typingByUser.remove(sender) > 0)
        m_typingSignal->emitChange();

    MessageListModel *list = model(partner);
    const bool isNew = !list->contains(message.id);
    if (isNew)
        list->prepend(std::make_shared<const Message>(message));
    const bool viewing = m_appInForeground && m_activeDmUserId == partner;
    const bool own = me != 0 && sender == me;
    if (own || viewing)
        moveCheckpoint(partner, message.id);

    if (const std::optional<qsizetype> row = conversationIndex(partner)) {
        QList<DmConversation> next = conversations();
        DmConversation c = next.takeAt(*row);
        const std::optional<Timestamp> known = DmConversationMerge::knownTime(c);
        if (!known || !(message.createdAt < *known)) {
            c.lastMessage = message;
            c.lastMessageAt = message.createdAt;
        }
        if (own || viewing)
            c.unreadCount = 0;
        else if (isNew)
            c.unreadCount += 1;
        next.prepend(c);
        DmConversationMerge::sortConversations(next);
        setConversations(next);
    } else {
        fetchConversations(m_conversationsLoaded);
    }

    if (me != 0 && !own && !viewing && isNew && !CallFormatHelper::isCallMessage(message.content) && !blocked(partner)
        && !blocked(sender)) {
        const AppLocalizations l10n = AppLocalizations::current();
        QString name = l10n.directMessage();
        if (message.user)
            name = message.user->displayName.isEmpty() ? message.user->username : message.user->displayName;
        const bool replyToMe = message.replyTo && message.replyTo->userId == me;
        MessageNotificationRequest request;
        request.avatarUrl = message.user ? message.user->avatarUrl : QString();
        request.fallbackLetter = replyToMe ? QStringLiteral("↩") : (name.isEmpty() ? QStringLiteral("?") : name.left(1));
        request.cardId = QStringLiteral("dm_%1").arg(message.id);
        request.content = message.content.isEmpty() ? l10n.sentAnAttachment() : message.content;
        request.messageId = message.id;
        request.navType = QStringLiteral("dm");
        request.title = replyToMe ? l10n.userRepliedToYou(name) : name;
        request.type = replyToMe ? NotificationType::reply : NotificationType::directMessage;
        request.partnerId = partner;
        QPointer<DmProvider> self(this);
        request.onTap = [self, partner] {
            if (self && self->onOpenConversation)
                self->onOpenConversation(partner);
        };
        sendNotice(request);
    }
    notify();
}

void DmProvider::handleTypingStart(const QJsonObject &data)
{
    if (JsonRead::int64(data.value(L("channel_id")), 0) != 0)
        return;
    const std::optional<qint64> userId = JsonRead::int64(data.value(L("user_id")));
    if (!userId || *userId <= 0 || userId == m_currentUserId)
        return;
    const bool had = m_typingByUser.contains(*userId);
    m_typingByUser.insert(*userId, nowMs());
    ensureTypingCleanupTimer();
    if (!had)
        m_typingSignal->emitChange();
}

void DmProvider::handleMessageUpdate(const QJsonObject &data)
{
    const Message fresh = Message::fromJson(data);
    if (fresh.channelId >= 1 || fresh.id <= 0)
        return;
    const qint64 me = m_currentUserId.value_or(0);
    const qint64 partner = (me != 0 && fresh.userId == me) ? JsonRead::int64(data.value(L("recipient_id")), 0) : fresh.userId;
    MessageListModel *list = existingModel(partner);
    int row = list ? list->indexOf(fresh.id) : -1;
    for (qsizetype i = 0; row < 0 && i < m_partnerOrder.size(); ++i) {
        list = m_models.value(m_partnerOrder[i]);
        row = list->indexOf(fresh.id);
    }
    if (row < 0)
        return;
    const MessagePtr cached = list->messages().at(row);
    if (fresh.updatedAt < cached->updatedAt)
        return;
    list->replaceAt(row, std::make_shared<const Message>(m_reactionQueue->overlay(fresh, true)));

    QSet<std::pair<qint64, QString>> before;
    for (const MessageReaction &r : cached->reactions)
        before.insert({r.userId, r.reactionKey()});
    std::optional<MessageReaction> newcomer;
    for (const MessageReaction &r : fresh.reactions) {
        if (r.userId != me && !before.contains({r.userId, r.reactionKey()}))
            newcomer = r;
    }
    if (newcomer && me != 0 && fresh.userId == me && !blocked(newcomer->userId)) {
        const AppLocalizations l10n = AppLocalizations::current();
        const QString name = dmPersonName(newcomer->user, l10n.someone());
        MessageNotificationRequest request;
        request.avatarUrl = newcomer->user ? newcomer->user->avatarUrl : QString();
        request.fallbackLetter = name;
        request.cardId = QStringLiteral("dm_reaction_%1_%2").arg(fresh.id).arg(newcomer->emoji);
        request.content = fresh.content.isEmpty() ? l10n.directMessage() : fresh.content;
        request.messageId = fresh.id;
        request.navType = QStringLiteral("dm");
        request.title = l10n.userReacted(name, CustomEmoji::cleanDisplayEmoji(newcomer->emoji));
        request.type = NotificationType::reaction;
        request.partnerId = partner;
        QPointer<DmProvider> self(this);
        request.onTap = [self, partner] {
            if (self && self->onOpenConversation)
                self->onOpenConversation(partner);
        };
        sendNotice(request);
    }
    notify();
}

void DmProvider::handleMessageDelete(const QJsonObject &data)
{
    if (JsonRead::int64(data.value(L("channel_id")), 0) >= 1)
        return;
    const std::optional<qint64> messageId = JsonRead::int64(data.value(L("message_id")));
    if (messageId && removeMessageLocally(*messageId))
        notify();
}

void DmProvider::handleUserUpdate(const QJsonObject &data)
{
    const qint64 userId = JsonRead::int64(JsonRead::first(data, {L("id"), L("user_id")}), 0);
    if (userId <= 0)
        return;
    std::optional<User> parsed;
    const auto updated = [&](const std::optional<User> &held) {
        if (held)
            return held->mergeJson(data);
        if (!parsed)
            parsed = User::fromJson(data);
        return *parsed;
    };
    bool any = false;
    QList<DmConversation> next = conversations();
    for (DmConversation &c : next) {
        if (c.partnerId != userId)
            continue;
        c.recipient = updated(c.recipient);
        any = true;
    }
    if (any)
        setConversations(next);
    for (MessageListModel *list : std::as_const(m_models)) {
        for (int row = 0; row < list->count(); ++row) {
            const MessagePtr &m = list->messages().at(row);
            const bool author = m->userId == userId;
            const bool quoted = m->replyTo && m->replyTo->userId == userId;
            if (!author && !quoted)
                continue;
            Message::Changes changes;
            if (author)
                changes.user = updated(m->user ? std::optional<User>(*m->user) : std::nullopt);
            if (quoted) {
                Message::Changes quoteChanges;
                quoteChanges.user = updated(m->replyTo->user ? std::optional<User>(*m->replyTo->user) : std::nullopt);
                changes.replyTo = std::make_shared<const Message>(m->replyTo->copyWith(quoteChanges));
            }
            list->replaceAt(row, std::make_shared<const Message>(m->copyWith(changes)));
            any = true;
        }
    }
    if (any)
        notify();
}
