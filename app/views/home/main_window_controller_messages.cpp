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


double listNumber(const QQuickItem *list, const char *name)
{
    return list ? list->property(name).toDouble() : 0.0;
}

QEasingCurve listScrollCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.2, 0.8), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return curve;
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
    return MessageListRules::showsJumpPill(m_isAwayFromBottom, m_newBelowCount);
}

void MainWindowController::setNewBelowCount(int value)
{
    if (m_newBelowCount == value)
        return;
    m_newBelowCount = value;
    emit listStateChanged();
}

void MainWindowController::setAwayFromBottom(bool value)
{
    if (m_isAwayFromBottom == value)
        return;
    m_isAwayFromBottom = value;
    emit listStateChanged();
}

// ---- Attaching the list.

void MainWindowController::attachMessageScrollController(QQuickItem *listView, const QString &channelId)
{
    if (!listView)
        return;
    m_attachedLists.removeIf([listView](const AttachedList &entry) { return !entry.view || entry.view == listView; });
    m_attachedLists.append({listView, channelId.toLongLong()});
    followList(listView);
}

void MainWindowController::detachMessageScrollController(QQuickItem *listView)
{
    if (!listView)
        return;
    disconnect(listView, nullptr, this, nullptr);
    m_attachedLists.removeIf([listView](const AttachedList &entry) { return !entry.view || entry.view == listView; });
    if (listView != m_messageList)
        return;
    // The list that stays on screen (the other side of a cross-fade) takes over.
    followList(m_attachedLists.isEmpty() ? nullptr : m_attachedLists.constLast().view.data());
}

void MainWindowController::followList(QQuickItem *listView)
{
    if (listView == m_messageList)
        return;
    if (m_messageList)
        disconnect(m_messageList, nullptr, this, nullptr);
    if (m_listAnimation)
        m_listAnimation->stop();
    m_messageList = listView;
    if (listView)
        connect(listView, SIGNAL(contentYChanged()), this, SLOT(onScroll()));
}

double MainWindowController::listPixels() const
{
    const QQuickItem *list = m_messageList;
    return ReversedListGeometry::distanceFromNewest(listNumber(list, "contentY"), listNumber(list, "originY"),
                                                    listNumber(list, "contentHeight"), listNumber(list, "height"),
                                                    listNumber(list, "topMargin"), listNumber(list, "bottomMargin"));
}

double MainWindowController::listMaxExtent() const
{
    const QQuickItem *list = m_messageList;
    return ReversedListGeometry::maxScrollExtent(listNumber(list, "contentHeight"), listNumber(list, "height"),
                                                 listNumber(list, "topMargin"), listNumber(list, "bottomMargin"));
}

void MainWindowController::scrollListTo(double distance, int durationMs)
{
    QQuickItem *list = m_messageList;
    if (!list)
        return;
    const double target = ReversedListGeometry::contentYForDistance(distance, listNumber(list, "originY"),
                                                                    listNumber(list, "contentHeight"), listNumber(list, "height"),
                                                                    listNumber(list, "topMargin"), listNumber(list, "bottomMargin"));
    if (m_listAnimation)
        m_listAnimation->stop();
    if (durationMs <= 0) {
        list->setProperty("contentY", target);
        return;
    }
    auto *animation = new QPropertyAnimation(list, "contentY", list);
    animation->setDuration(durationMs);
    animation->setEndValue(target);
    animation->setEasingCurve(listScrollCurve());
    m_listAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// ---- Scrolling and arrivals.

void MainWindowController::onScroll()
{
    if (!m_mounted || !m_messageList)
        return;
    const double pixels = listPixels();
    setAwayFromBottom(MessageListRules::nextAwayFromBottom(m_isAwayFromBottom, pixels));
    const std::optional<Channel> &channel = m_channelProvider->selectedChannel();
    const bool canPage = channel && m_messageProvider->hasMore(channel->id) && !m_messageProvider->isLoading(channel->id);
    const int unread = channel ? m_messageProvider->getUnreadCount(channel->id) : 0;
    const MessageListRules::ScrollActions actions =
        MessageListRules::onScroll(pixels, listMaxExtent(), canPage, m_newBelowCount, unread);
    if (actions.loadMore && channel)
        startDetached(m_messageProvider->loadMore(channel->id));
    if (actions.clearNewBelow)
        setNewBelowCount(0);
    if (actions.markRead && channel)
        m_messageProvider->markChannelRead(channel->id);
}

void MainWindowController::onListScrollUpdate(double delta)
{
    if (!m_mounted || !m_messageList)
        return;
    const std::optional<Channel> &channel = m_channelProvider->selectedChannel();
    if (channel && MessageListRules::pagesOnScrollUpdate(delta, listPixels(), listMaxExtent()))
        startDetached(m_messageProvider->loadMore(channel->id));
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
    switch (MessageListRules::arrivalAction(arrivals.own, m_messageList != nullptr, m_messageList ? listPixels() : 0)) {
    case MessageListRules::Arrival::ScrollToBottom:
        scrollToBottom();
        break;
    case MessageListRules::Arrival::CountBelow:
        setNewBelowCount(m_newBelowCount + arrivals.count);
        break;
    case MessageListRules::Arrival::Nothing:
        if (arrivals.own)
            scrollToBottom();
        break;
    }
}

void MainWindowController::scrollToBottom()
{
    m_newBelowCount = 0;
    m_isAwayFromBottom = false;
    emit listStateChanged();
    if (!m_messageList)
        return;
    const MessageListRules::PresentScroll plan = MessageListRules::presentScroll(listPixels(), MotionPolicy::reduceMotion());
    if (plan.jumpFirstTo)
        scrollListTo(*plan.jumpFirstTo, 0);
    scrollListTo(0, plan.durationMs);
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
    const Life l = life();
    const qint64 channelId = channel->id;
    MessageProvider *store = m_messageProvider;
    MessageJumpSearch::Pager pager;
    pager.messages = [store, channelId] { return store->getMessages(channelId); };
    pager.mayHaveOlder = [store, channelId] { return store->hasMore(channelId); };
    pager.loadOlder = [store, channelId] { return store->loadMore(channelId); };
    pager.alive = [l] { return alive(l); };
    const MessageJumpSearch::Result result = co_await MessageJumpSearch::locate(std::move(pager), messageId);
    if (result.abandoned || !alive(l))
        co_return;
    if (result.index && m_messageList) {
        QList<MessagePtr> messages = store->getMessages(channelId);
        const bool hasMore = store->hasMore(channelId);
        co_await animateToIndex(std::move(messages), *result.index, hasMore);
        if (!alive(l))
            co_return;
    }
    m_highlight->trigger(messageId);
}

QCoro::Task<void> MainWindowController::animateToIndex(QList<MessagePtr> messages, int index, bool hasMore)
{
    if (!m_messageList)
        co_return;
    const Life l = life();
    const double estimate = MessageListRules::estimateOffsetToIndex(messages, index, hasMore);
    const double unclamped = MessageListRules::jumpTarget(estimate, listNumber(m_messageList, "height"));
    const bool reduce = MotionPolicy::reduceMotion();
    scrollListTo(MessageListRules::clampToExtent(unclamped, listMaxExtent()), reduce ? 0 : MessageListRules::jumpScrollMs);
    if (!reduce)
        co_await timer().wait(MessageListRules::jumpScrollMs);
    if (!alive(l) || !m_messageList)
        co_return;
    if (const auto corrected = MessageListRules::jumpCorrection(unclamped, listMaxExtent(), listPixels()))
        scrollListTo(*corrected, reduce ? 0 : MessageListRules::correctionScrollMs);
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
    // Opening a channel by id belongs to the navigation still to come; a loaded one opens here.
    if (const std::optional<Channel> target = m_channelProvider->getChannelById(channel)) {
        selectChannel(*target);
        jumpToMessage(messageId);
    }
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

QCoro::Task<bool> MainWindowController::sendMessageTask(QString text)
{
    const std::optional<Channel> channel = m_mounted ? m_channelProvider->selectedChannel() : std::nullopt;
    if (!channel)
        co_return false;
    const Life l = life();
    const qint64 channelId = channel->id;
    const QString key = StagedAttachments::channelKey(channelId);
    const std::optional<Message> replyTo = m_composer->replyingTo();
    const std::optional<qint64> replyId = replyTo ? std::optional<qint64>(replyTo->id) : std::nullopt;
    const QString draftBefore = m_drafts.value(key);
    QJsonArray attachments;
    QList<quint64> sentIds;
    for (const StagedAttachments::Staged &staged : m_staging->staged(key)) {
        attachments.append(staged.record);
        sentIds.append(staged.localId);
    }
    MessageProvider *store = m_messageProvider;
    const std::optional<Message> sent = co_await store->sendMessage(channelId, text, replyTo, replyId, attachments);
    if (!alive(l))
        co_return sent.has_value();
    if (!sent) {
        failureToast(store->error());
        co_return false;
    }
    // Text typed while the send ran stays as the unsent text.
    if (m_drafts.value(key) == draftBefore && m_drafts.remove(key) > 0)
        emit composerChanged();
    m_staging->consumeSent(key, sentIds);
    if (replyId)
        m_composer->finishReplyAfterSend(*replyId);
    co_return true;
}

void MainWindowController::sendMessage(const QString &text)
{
    startDetached([](QCoro::Task<bool> t) -> QCoro::Task<void> { co_await std::move(t); }(sendMessageTask(text)));
}

void MainWindowController::sendGif(const QVariant &gif)
{
    QVariant v = gif;
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    KlipyGif record;
    QString query;
    if (v.metaType() == QMetaType::fromType<KlipyGif>()) {
        record = v.value<KlipyGif>();
    } else {
        const QJsonObject json = QJsonObject::fromVariantMap(v.toMap());
        query = json.value(QStringLiteral("query")).toString();
        record = json.contains(QStringLiteral("slug")) || json.contains(QStringLiteral("id")) ? KlipyGif::fromJson(json, query)
                                                                                               : KlipyGif::fromUrl(v.toString());
    }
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
    // The store names an offline refusal; a refused request it leaves unnamed, and an older
    // error must not stand in for it.
    if (!store->canMutate()) {
        failureToast(store->error());
        co_return false;
    }
    const std::optional<QString> errorBefore = store->error();
    const bool ok = co_await store->deleteMessage(messageId);
    if (!ok && alive(l))
        failureToast(store->error() != errorBefore ? store->error() : std::nullopt);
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
