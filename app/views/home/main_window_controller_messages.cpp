// The channel message list's place and the composer's sends.
#include "views/home/main_window_controller.h"

#include "config/motion_policy.h"
#include "models/klipy_gif.h"
#include "services/klipy_service.h"
#include "views/chat/message_jump_search.h"
#include "views/chat/message_list_rules.h"
#include "views/chat/reversed_list_geometry.h"
#include "views/common/attachment_pick_window_host.h"

#include <QDebug>
#include <QEasingCurve>
#include <QJSValue>
#include <QPropertyAnimation>
#include <QUrl>
#include <memory>

namespace {
std::optional<qint64> stagingChannelOfKey(const QString &key)
{
    if (!key.startsWith(QStringLiteral("channel_")))
        return std::nullopt;
    bool ok = false;
    const qint64 id = key.mid(8).toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}


std::optional<qint64> messageIdFrom(const QVariant &value)
{
    QVariant v = value;
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    if (v.metaType() == QMetaType::fromType<QVariantMap>())
        v = v.toMap().value(QStringLiteral("id"));
    bool ok = false;
    const qint64 id = v.toString().toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace

std::optional<Message> MainWindowController::messageFrom(const QVariant &value) const
{
    if (value.metaType() == QMetaType::fromType<Message>())
        return value.value<Message>();
    const auto id = messageIdFrom(value);
    if (!id)
        return std::nullopt;
    if (m_isDmMode && m_dmProvider)
        if (auto found = m_dmProvider->findMessage(*id))
            return found;
    return m_messageProvider ? m_messageProvider->findMessage(*id) : std::nullopt;
}

QString MainWindowController::trackedChannelIdText() const
{
    const auto id = trackedChannelId();
    return id ? QString::number(*id) : QString();
}

bool MainWindowController::showsJumpPill() const
{
    return MessageListRules::showsJumpPill(isAwayFromBottom(), newBelowCount());
}

bool MainWindowController::showsDmJumpPill() const
{
    return MessageListRules::showsJumpPill(isDmAwayFromBottom(), dmNewBelowCount());
}

QString MainWindowController::trackedDmIdText() const
{
    const auto id = trackedDmId();
    return id ? QString::number(*id) : QString();
}

// ---- Attaching the lists.

void MainWindowController::attachMessageScrollController(QQuickItem *listView, const QString &channelId)
{
    m_channelList->attach(listView, channelId.toLongLong());
}

void MainWindowController::detachMessageScrollController(QQuickItem *listView)
{
    m_channelList->detach(listView);
}

void MainWindowController::attachDmMessageScrollController(QQuickItem *listView, const QString &partnerId)
{
    m_dmList->attach(listView, partnerId.toLongLong());
}

void MainWindowController::detachDmMessageScrollController(QQuickItem *listView)
{
    m_dmList->detach(listView);
}

void MainWindowController::attachVcChatScrollController(QQuickItem *listView)
{
    m_sideChatList->attach(listView);
}

void MainWindowController::detachVcChatScrollController(QQuickItem *listView)
{
    m_sideChatList->detach(listView);
}

FrameSeam &MainWindowController::frames()
{
    if (m_deps.frames)
        return *m_deps.frames;
    if (!m_ownFrames)
        m_ownFrames = std::make_unique<QuickFrameSeam>();
    return *m_ownFrames;
}

// ---- Scrolling and arrivals.

void MainWindowController::onScroll()
{
    if (!m_mounted || !m_channelList->isAttached())
        return;
    const double pixels = m_channelList->pixels();
    m_channelList->updateAway(pixels);
    const std::optional<Channel> &channel = m_channelProvider->selectedChannel();
    const bool canPage = channel && m_messageProvider->hasMore(channel->id) && !m_messageProvider->isLoading(channel->id);
    const int unread = channel ? m_messageProvider->getUnreadCount(channel->id) : 0;
    const MessageListRules::ScrollActions actions =
        MessageListRules::onScroll(pixels, m_channelList->maxExtent(), canPage, m_channelList->newBelowCount(), unread);
    if (actions.loadMore && channel)
        startDetached(m_messageProvider->loadMore(channel->id));
    if (actions.clearNewBelow)
        m_channelList->setNewBelowCount(0);
    if (actions.markRead && channel)
        m_messageProvider->markChannelRead(channel->id);
}

void MainWindowController::onDmScroll()
{
    if (!m_mounted || !m_dmList->isAttached())
        return;
    const double pixels = m_dmList->pixels();
    m_dmList->updateAway(pixels);
    const std::optional<qint64> partner = openPartnerId();
    const bool canPage = partner && m_dmProvider->hasMore(*partner) && !m_dmProvider->isLoadingMore(*partner);
    const int unread = partner ? m_dmProvider->getUnreadCount(*partner) : 0;
    const MessageListRules::ScrollActions actions =
        MessageListRules::onScroll(pixels, m_dmList->maxExtent(), canPage, m_dmList->newBelowCount(), unread);
    if (actions.loadMore && partner)
        startDetached(m_dmProvider->loadMore(*partner));
    if (actions.clearNewBelow)
        m_dmList->setNewBelowCount(0);
    if (actions.markRead && partner)
        m_dmProvider->clearUnread(*partner);
}

void MainWindowController::onListScrollUpdate(double delta)
{
    if (!m_mounted || !m_channelList->isAttached())
        return;
    const std::optional<Channel> &channel = m_channelProvider->selectedChannel();
    if (channel && MessageListRules::pagesOnScrollUpdate(delta, m_channelList->pixels(), m_channelList->maxExtent()))
        startDetached(m_messageProvider->loadMore(channel->id));
}

void MainWindowController::onDmListScrollUpdate(double delta)
{
    if (!m_mounted || !m_dmList->isAttached())
        return;
    const std::optional<qint64> partner = openPartnerId();
    if (partner && MessageListRules::pagesOnScrollUpdate(delta, m_dmList->pixels(), m_dmList->maxExtent()))
        startDetached(m_dmProvider->loadMore(*partner));
}

void MainWindowController::onMessagesChanged()
{
    if (!m_mounted)
        return;
    const std::optional<Channel> &channel = m_channelProvider->selectedChannel();
    if (!channel || channel->id <= 0)
        return;
    const QList<MessagePtr> messages = m_messageProvider->getMessages(channel->id);
    const bool wasTracked = trackedChannelId() == channel->id;
    const MessageArrivalTracker::Arrivals arrivals =
        m_arrivals.onMessagesChanged(channel->id, messages, signedInUserId().value_or(0));
    if (!wasTracked)
        emit listStateChanged();
    if (arrivals.count == 0)
        return;
    followArrivals(m_channelList, arrivals, &MainWindowController::scrollToBottom);
    if (m_isVoiceChatOpen && m_sideChatList->isAttached() &&
        MessageListRules::sideChatFollowsArrival(arrivals.own, m_sideChatList->pixels()))
        scrollVcToBottom();
}

void MainWindowController::followArrivals(ChatListFollower *list, const MessageArrivalTracker::Arrivals &arrivals,
                                          void (MainWindowController::*toBottom)())
{
    const bool attached = list->isAttached();
    switch (MessageListRules::arrivalAction(arrivals.own, attached, attached ? list->pixels() : 0)) {
    case MessageListRules::Arrival::ScrollToBottom:
        (this->*toBottom)();
        break;
    case MessageListRules::Arrival::CountBelow:
        list->setNewBelowCount(list->newBelowCount() + arrivals.count);
        break;
    case MessageListRules::Arrival::Nothing:
        if (arrivals.own)
            (this->*toBottom)();
        break;
    }
}

void MainWindowController::onDmMessagesChanged()
{
    if (!m_mounted)
        return;
    const std::optional<qint64> partner = openPartnerId();
    if (!partner)
        return;
    const QList<MessagePtr> messages = m_dmProvider->getMessages(*partner);
    const bool wasTracked = trackedDmId() == *partner;
    const MessageArrivalTracker::Arrivals arrivals =
        m_dmArrivals.onMessagesChanged(*partner, messages, signedInUserId().value_or(0));
    if (!wasTracked)
        emit dmListStateChanged();
    if (arrivals.count == 0)
        return;
    followArrivals(m_dmList, arrivals, &MainWindowController::scrollDmToBottom);
}

void MainWindowController::scrollToBottom()
{
    m_channelList->resetState();
    m_channelList->scrollToPresent(MotionPolicy::reduceMotion());
}

void MainWindowController::scrollDmToBottom()
{
    m_dmList->resetState();
    m_dmList->scrollToPresent(MotionPolicy::reduceMotion());
}

void MainWindowController::scrollVcToBottom()
{
    if (!m_mounted)
        return;
    const Life l = life();
    frames().afterFrame([this, l] {
        if (alive(l) && m_sideChatList->isAttached())
            m_sideChatList->scrollToPresent(MotionPolicy::reduceMotion(), true);
    });
}

void MainWindowController::toggleVoiceChat(const QString &channelId)
{
    if (!m_mounted)
        return;
    m_isVoiceChatOpen = !m_isVoiceChatOpen;
    emit changed();
    bool ok = false;
    const qint64 id = channelId.toLongLong(&ok);
    if (m_isVoiceChatOpen && ok && id > 0 && !m_messageProvider->hasLoadedChannel(id) && !m_messageProvider->isLoading(id))
        startDetached(m_messageProvider->fetchMessages(id));
}

void MainWindowController::closeVoiceChat()
{
    if (!m_isVoiceChatOpen)
        return;
    m_isVoiceChatOpen = false;
    emit changed();
}

// ---- Jumps and the highlight.

void MainWindowController::jumpToMessage(const QString &messageId)
{
    bool ok = false;
    const qint64 id = messageId.toLongLong(&ok);
    if (ok && m_mounted)
        startDetached(jumpToMessageTask(id));
}

QCoro::Task<void> MainWindowController::jumpToMessageTask(qint64 messageId)
{
    const std::optional<Channel> channel = m_mounted ? m_channelProvider->selectedChannel() : std::nullopt;
    if (!channel)
        co_return;
    const qint64 channelId = channel->id;
    MessageProvider *store = m_messageProvider;
    MessageJumpSearch::Pager pager;
    pager.messages = [store, channelId] { return store->getMessages(channelId); };
    pager.mayHaveOlder = [store, channelId] { return store->hasMore(channelId); };
    pager.loadOlder = [store, channelId] { return store->loadMore(channelId); };
    // The open side chat takes the jump; else the channel list on screen.
    std::function<ChatListFollower *()> pickList = [this]() -> ChatListFollower * {
        switch (MessageListRules::jumpList(m_isVoiceChatOpen, m_sideChatList->isAttached(), m_channelList->isAttached())) {
        case MessageListRules::JumpList::SideChat:
            return m_sideChatList;
        case MessageListRules::JumpList::Channel:
            return m_channelList;
        case MessageListRules::JumpList::None:
            break;
        }
        return nullptr;
    };
    co_await jumpAndHighlight(std::move(pager), messageId, std::move(pickList));
}

void MainWindowController::jumpToDmMessage(const QString &messageId)
{
    bool ok = false;
    const qint64 id = messageId.toLongLong(&ok);
    if (ok && m_mounted)
        startDetached(jumpToDmMessageTask(id));
}

QCoro::Task<void> MainWindowController::jumpToDmMessageTask(qint64 messageId)
{
    const std::optional<qint64> partner = m_mounted ? openPartnerId() : std::nullopt;
    if (!partner)
        co_return;
    const qint64 partnerId = *partner;
    DmProvider *store = m_dmProvider;
    MessageJumpSearch::Pager pager;
    pager.messages = [store, partnerId] { return store->getMessages(partnerId); };
    // The store answers no older page while it knows nothing.
    pager.mayHaveOlder = [store, partnerId] { return store->hasMore(partnerId); };
    pager.loadOlder = [store, partnerId] { return store->loadMore(partnerId); };
    std::function<ChatListFollower *()> pickList = [this]() -> ChatListFollower * {
        return m_dmList->isAttached() ? m_dmList : nullptr;
    };
    co_await jumpAndHighlight(std::move(pager), messageId, std::move(pickList));
}

QCoro::Task<void> MainWindowController::jumpAndHighlight(MessageJumpSearch::Pager pager, qint64 messageId,
                                                         std::function<ChatListFollower *()> pickList)
{
    const Life l = life();
    pager.alive = [l] { return alive(l); };
    const std::function<QList<MessagePtr>()> messagesNow = pager.messages;
    const std::function<bool()> hasMoreNow = pager.mayHaveOlder;
    const MessageJumpSearch::Result result = co_await MessageJumpSearch::locate(std::move(pager), messageId);
    if (result.abandoned || !alive(l))
        co_return;
    if (result.index) {
        if (ChatListFollower *list = pickList()) {
            QList<MessagePtr> messages = messagesNow();
            const bool hasMore = hasMoreNow();
            const int index = *result.index;
            co_await animateToIndex(list, std::move(messages), index, hasMore);
            if (!alive(l))
                co_return;
        }
    }
    m_highlight->trigger(messageId);
}

QCoro::Task<void> MainWindowController::animateToIndex(ChatListFollower *list, QList<MessagePtr> messages, int index, bool hasMore)
{
    if (!list->isAttached())
        co_return;
    const Life l = life();
    const double estimate = MessageListRules::estimateOffsetToIndex(messages, index, hasMore);
    const double unclamped = MessageListRules::jumpTarget(estimate, list->viewportHeight());
    const bool reduce = MotionPolicy::reduceMotion();
    list->scrollTo(MessageListRules::clampToExtent(unclamped, list->maxExtent()), reduce ? 0 : MessageListRules::jumpScrollMs);
    if (!reduce)
        co_await timer().wait(MessageListRules::jumpScrollMs);
    if (!alive(l) || !list->isAttached())
        co_return;
    if (const auto corrected = MessageListRules::jumpCorrection(unclamped, list->maxExtent(), list->pixels()))
        list->scrollTo(*corrected, reduce ? 0 : MessageListRules::correctionScrollMs);
}

void MainWindowController::jumpToMessageInChannel(const QString &channelId, const QString &messageId)
{
    bool ok = false;
    const qint64 channel = channelId.toLongLong(&ok);
    if (!ok || !m_mounted)
        return;
    const std::optional<Channel> &selected = m_channelProvider->selectedChannel();
    if (selected && selected->id == channel) {
        jumpToMessage(messageId);
        return;
    }
    // Opening a channel by id belongs to the navigation still to come; a known one opens here.
    if (const std::optional<Channel> target = m_channelProvider->getChannelById(channel))
        startDetached(openChannelAndJump(*target, messageId.toLongLong()));
}

QCoro::Task<void> MainWindowController::openChannelAndJump(Channel channel, qint64 messageId)
{
    if (!m_mounted)
        co_return;
    const Life l = life();
    const qint64 channelId = channel.id;
    selectChannel(channel);
    // The selection started the first page; a running load is shared, so this waits for it.
    MessageProvider *store = m_messageProvider;
    if (!store->hasLoadedChannel(channelId))
        co_await store->fetchMessages(channelId);
    const std::optional<Channel> &selected = alive(l) ? m_channelProvider->selectedChannel() : std::nullopt;
    if (selected && selected->id == channelId)
        co_await jumpToMessageTask(messageId);
}

void MainWindowController::triggerMessageHighlight(const QString &messageId)
{
    m_highlight->trigger(messageId);
}

// ---- Reply and inline edit.

void MainWindowController::clearEditState()
{
    m_composer->clearEditState();
    emit composerChanged();
}

void MainWindowController::startReply(const QVariant &message)
{
    if (const std::optional<Message> m = messageFrom(message))
        m_composer->startReply(*m);
}

void MainWindowController::cancelReply()
{
    m_composer->cancelReply();
}

void MainWindowController::startEdit(const QVariant &message)
{
    if (const std::optional<Message> m = messageFrom(message))
        m_composer->startEdit(*m);
}

void MainWindowController::cancelEdit()
{
    m_composer->cancelEdit();
}

void MainWindowController::saveEdit(const QString &text)
{
    startDetached([](QCoro::Task<MessageComposerState::SaveOutcome> t) -> QCoro::Task<void> {
        co_await std::move(t);
    }(saveEditTask(text)));
}

QCoro::Task<MessageComposerState::SaveOutcome> MainWindowController::saveEditTask(QString text)
{
    if (!m_mounted)
        co_return MessageComposerState::SaveOutcome::Ignored;
    m_composer->setEditText(text);
    const QPointer<MessageProvider> messages = m_messageProvider;
    const QPointer<DmProvider> dms = m_dmProvider;
    const bool dmMode = m_isDmMode;
    MessageComposerState::EditSender send = [messages, dms, dmMode](qint64 id, QString content) -> QCoro::Task<bool> {
        if (dmMode && dms)
            co_return co_await dms->editMessage(id, content);
        if (!dmMode && messages)
            co_return co_await messages->editMessage(id, content);
        co_return false;
    };
    co_return co_await m_composer->saveEdit(std::move(send));
}

// ---- Drafts and staged files.

void MainWindowController::setDraft(const QString &key, const QString &text)
{
    if (text.trimmed().isEmpty()) {
        if (m_drafts.remove(key) == 0)
            return;
    } else {
        if (m_drafts.value(key) == text)
            return;
        m_drafts.insert(key, text);
    }
    emit composerChanged();
}

void MainWindowController::prefillComposer(const QString &text)
{
    m_composerPrefill = text;
    ++m_composerPrefillRequest;
    emit composerChanged();
}

void MainWindowController::stageLocalFiles(const QString &key, const QVariant &urls, bool isTempFiles)
{
    QVariant v = urls;
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    QStringList files;
    const QVariantList list = v.canConvert<QVariantList>() && v.metaType() != QMetaType::fromType<QString>()
                                  ? v.toList()
                                  : QVariantList{v};
    for (const QVariant &entry : list) {
        const QUrl url = entry.toUrl();
        const QString path = url.isLocalFile() ? url.toLocalFile() : entry.toString();
        if (!path.isEmpty())
            files.append(path);
    }
    if (m_mounted)
        startDetached(stageLocalFilesTask(key, files, isTempFiles));
}

QCoro::Task<void> MainWindowController::stageLocalFilesTask(QString key, QStringList files, bool isTempFiles)
{
    const std::optional<qint64> channelId = stagingChannelOfKey(key);
    co_await m_staging->stageLocalFiles(key, files, channelId, isTempFiles);
}

namespace {
QCoro::Task<void> pickIntoStaging(QPointer<StagedAttachments> staging, QString key, std::shared_ptr<AttachmentPickWindowHost> host,
                                  std::optional<qint64> channelId)
{
    if (staging)
        co_await staging->pickPendingAttachment(key, *host, channelId);
}
} // namespace

void MainWindowController::pickPendingAttachment(const QString &key, QQuickItem *context)
{
    QQuickItem *anchor = context ? context : qobject_cast<QQuickItem *>(parent());
    if (!m_mounted || key.isEmpty() || !anchor || !anchor->window())
        return;
    // The host outlives the picker and upload; the staging store drops results of an ended session.
    auto host = std::make_shared<AttachmentPickWindowHost>(anchor);
    startDetached(pickIntoStaging(m_staging, key, host, stagingChannelOfKey(key)));
}

// ---- Sends and deletes.

MainWindowController::ComposerSend MainWindowController::composerSend(const QString &key) const
{
    ComposerSend send;
    send.key = key;
    send.replyTo = m_composer->replyingTo();
    send.replyId = send.replyTo ? std::optional<qint64>(send.replyTo->id) : std::nullopt;
    send.draftBefore = m_drafts.value(key);
    for (const StagedAttachments::Staged &staged : m_staging->staged(key)) {
        send.attachments.append(staged.record);
        send.sentIds.append(staged.localId);
    }
    return send;
}

void MainWindowController::settleComposerSend(const ComposerSend &send)
{
    // Text typed while the send ran stays as the unsent text; files staged meanwhile stay staged.
    if (m_drafts.value(send.key) == send.draftBefore && m_drafts.remove(send.key) > 0)
        emit composerChanged();
    m_staging->consumeSent(send.key, send.sentIds);
}

QCoro::Task<bool> MainWindowController::sendMessageTask(QString text)
{
    const std::optional<Channel> channel = m_mounted ? m_channelProvider->selectedChannel() : std::nullopt;
    if (!channel)
        co_return false;
    const Life l = life();
    const qint64 channelId = channel->id;
    const ComposerSend send = composerSend(StagedAttachments::channelKey(channelId));
    MessageProvider *store = m_messageProvider;
    const std::optional<Message> sent = co_await store->sendMessage(channelId, text, send.replyTo, send.replyId, send.attachments);
    if (!alive(l))
        co_return sent.has_value();
    if (!sent) {
        failureToast(store->error());
        co_return false;
    }
    settleComposerSend(send);
    if (send.replyId)
        m_composer->finishReplyAfterSend(*send.replyId);
    co_return true;
}

void MainWindowController::sendMessage(const QString &text)
{
    startDetached([](QCoro::Task<bool> t) -> QCoro::Task<void> { co_await std::move(t); }(sendMessageTask(text)));
}

KlipyGif MainWindowController::gifFrom(const QVariant &gif, QString *query)
{
    QVariant v = gif;
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    if (v.metaType() == QMetaType::fromType<KlipyGif>())
        return v.value<KlipyGif>();
    const QJsonObject json = QJsonObject::fromVariantMap(v.toMap());
    *query = json.value(QStringLiteral("query")).toString();
    return json.contains(QStringLiteral("slug")) || json.contains(QStringLiteral("id")) ? KlipyGif::fromJson(json, *query)
                                                                                         : KlipyGif::fromUrl(v.toString());
}

void MainWindowController::sendGif(const QVariant &gif)
{
    QString query;
    const KlipyGif record = gifFrom(gif, &query);
    const QJsonObject attachment = record.toAttachmentMap().toJsonObject();
    startDetached([](QCoro::Task<bool> t) -> QCoro::Task<void> { co_await std::move(t); }(
        sendGifTask(attachment, record.slug, query)));
}

QCoro::Task<bool> MainWindowController::sendGifTask(QJsonObject attachment, QString slug, QString query)
{
    const std::optional<Channel> channel = m_mounted ? m_channelProvider->selectedChannel() : std::nullopt;
    if (!channel)
        co_return false;
    const Life l = life();
    const std::optional<Message> replyTo = m_composer->replyingTo();
    const std::optional<qint64> replyId = replyTo ? std::optional<qint64>(replyTo->id) : std::nullopt;
    const QJsonArray attachments{attachment};
    const qint64 channelId = channel->id;
    const QString empty;
    MessageProvider *store = m_messageProvider;
    const std::optional<Message> sent = co_await store->sendMessage(channelId, empty, replyTo, replyId, attachments);
    if (sent)
        KlipyService::registerShare(slug, query);
    co_return alive(l) ? settleMediaSend(sent.has_value(), store->error(), replyId) : sent.has_value();
}

bool MainWindowController::settleMediaSend(bool sent, const std::optional<QString> &storeError, std::optional<qint64> replyId)
{
    if (!sent) {
        failureToast(storeError);
        return false;
    }
    if (replyId)
        m_composer->finishReplyAfterSend(*replyId);
    return true;
}

void MainWindowController::sendSticker(const QString &stickerCode)
{
    startDetached([](QCoro::Task<bool> t) -> QCoro::Task<void> { co_await std::move(t); }(sendStickerTask(stickerCode)));
}

QCoro::Task<bool> MainWindowController::sendStickerTask(QString stickerCode)
{
    const std::optional<Channel> channel = m_mounted ? m_channelProvider->selectedChannel() : std::nullopt;
    if (!channel)
        co_return false;
    const Life l = life();
    const std::optional<Message> replyTo = m_composer->replyingTo();
    const std::optional<qint64> replyId = replyTo ? std::optional<qint64>(replyTo->id) : std::nullopt;
    const qint64 channelId = channel->id;
    const QJsonArray noAttachments;
    MessageProvider *store = m_messageProvider;
    const std::optional<Message> sent = co_await store->sendMessage(channelId, stickerCode, replyTo, replyId, noAttachments);
    co_return alive(l) ? settleMediaSend(sent.has_value(), store->error(), replyId) : sent.has_value();
}

void MainWindowController::deleteMessage(const QVariant &message)
{
    const std::optional<qint64> id = message.metaType() == QMetaType::fromType<Message>()
                                         ? std::optional<qint64>(message.value<Message>().id)
                                         : messageIdFrom(message);
    if (id && m_mounted)
        startDetached([](QCoro::Task<bool> t) -> QCoro::Task<void> { co_await std::move(t); }(deleteMessageTask(*id)));
}

QCoro::Task<bool> MainWindowController::deleteMessageTask(qint64 messageId)
{
    if (!m_mounted)
        co_return false;
    const Life l = life();
    MessageProvider *store = m_messageProvider;
    // The store names every refusal (offline, or the server's reason).
    const bool ok = co_await store->deleteMessage(messageId);
    if (!ok && alive(l))
        failureToast(store->error());
    co_return ok;
}

QVariant MainWindowController::replyingTo() const
{
    const auto &m = m_composer->replyingTo();
    return m ? QVariant::fromValue(*m) : QVariant();
}

QVariant MainWindowController::editingMessage() const
{
    const auto &m = m_composer->editingMessage();
    return m ? QVariant::fromValue(*m) : QVariant();
}

// ---- The open conversation's sends.

QCoro::Task<bool> MainWindowController::sendDmMessageTask(QString text)
{
    const std::optional<qint64> partner = m_mounted ? openPartnerId() : std::nullopt;
    if (!partner)
        co_return false;
    const Life l = life();
    const qint64 partnerId = *partner;
    const ComposerSend send = composerSend(StagedAttachments::dmKey(partnerId));
    DmProvider *store = m_dmProvider;
    const std::optional<Message> sent = co_await store->sendMessage(partnerId, text, send.replyTo, send.replyId, send.attachments);
    if (!alive(l))
        co_return sent.has_value();
    if (!sent) {
        failureToast(store->error());
        co_return false;
    }
    settleComposerSend(send);
    settleDmSend(partnerId, send.replyId);
    co_return true;
}

void MainWindowController::settleDmSend(qint64 partnerId, std::optional<qint64> replyId)
{
    // A send that ends after the user moved to another conversation leaves that one alone.
    if (openPartnerId() != partnerId)
        return;
    if (replyId)
        m_composer->finishReplyAfterSend(*replyId);
    scrollDmToBottom();
}

void MainWindowController::sendDmMessage(const QString &text)
{
    startDetached([](QCoro::Task<bool> t) -> QCoro::Task<void> { co_await std::move(t); }(sendDmMessageTask(text)));
}

void MainWindowController::sendDmGif(const QVariant &gif)
{
    QString query;
    const KlipyGif record = gifFrom(gif, &query);
    const QJsonObject attachment = record.toAttachmentMap().toJsonObject();
    startDetached([](QCoro::Task<bool> t) -> QCoro::Task<void> { co_await std::move(t); }(
        sendDmGifTask(attachment, record.slug, query)));
}

QCoro::Task<bool> MainWindowController::sendDmGifTask(QJsonObject attachment, QString slug, QString query)
{
    const QJsonArray attachments{attachment};
    const QString empty;
    const bool sent = co_await sendDmMedia(empty, attachments);
    if (sent)
        KlipyService::registerShare(slug, query);
    co_return sent;
}

void MainWindowController::sendDmSticker(const QString &stickerCode)
{
    startDetached([](QCoro::Task<bool> t) -> QCoro::Task<void> { co_await std::move(t); }(sendDmStickerTask(stickerCode)));
}

QCoro::Task<bool> MainWindowController::sendDmStickerTask(QString stickerCode)
{
    const QJsonArray noAttachments;
    co_return co_await sendDmMedia(stickerCode, noAttachments);
}

QCoro::Task<bool> MainWindowController::sendDmMedia(QString content, QJsonArray attachments)
{
    const std::optional<qint64> partner = m_mounted ? openPartnerId() : std::nullopt;
    if (!partner)
        co_return false;
    const Life l = life();
    const qint64 partnerId = *partner;
    const std::optional<Message> replyTo = m_composer->replyingTo();
    const std::optional<qint64> replyId = replyTo ? std::optional<qint64>(replyTo->id) : std::nullopt;
    DmProvider *store = m_dmProvider;
    const std::optional<Message> sent = co_await store->sendMessage(partnerId, content, replyTo, replyId, attachments);
    if (!alive(l))
        co_return sent.has_value();
    if (!sent) {
        // A GIF or sticker that failed without a reason says nothing.
        if (store->error() && !store->error()->trimmed().isEmpty())
            showToast(*store->error(), ToastType::error);
        co_return false;
    }
    settleDmSend(partnerId, replyId);
    co_return true;
}

void MainWindowController::deleteDmMessage(const QVariant &message)
{
    const std::optional<qint64> id = message.metaType() == QMetaType::fromType<Message>()
                                         ? std::optional<qint64>(message.value<Message>().id)
                                         : messageIdFrom(message);
    if (id && m_mounted)
        startDetached([](QCoro::Task<bool> t) -> QCoro::Task<void> { co_await std::move(t); }(m_dmProvider->deleteMessage(*id)));
}
