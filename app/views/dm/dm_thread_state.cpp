#include "views/dm/dm_thread_state.h"

#include "l10n/app_localizations.h"
#include "providers/auth_provider.h"
#include "providers/dm_provider.h"
#include "providers/friendship_provider.h"
#include "services/moderation_service.h"

DmThreadState::DmThreadState(QObject *parent) : QObject(parent) {}

QObject *DmThreadState::dmProviderObject() const
{
    return m_dms;
}

void DmThreadState::setDmProviderObject(QObject *value)
{
    auto *dms = qobject_cast<DmProvider *>(value);
    if (m_dms == dms)
        return;
    m_dms = dms;
    connectStores();
}

QObject *DmThreadState::friendshipProviderObject() const
{
    return m_friendships;
}

void DmThreadState::setFriendshipProviderObject(QObject *value)
{
    auto *friendships = qobject_cast<FriendshipProvider *>(value);
    if (m_friendships == friendships)
        return;
    m_friendships = friendships;
    connectStores();
}

QObject *DmThreadState::authProviderObject() const
{
    return m_auth;
}

void DmThreadState::setAuthProviderObject(QObject *value)
{
    auto *auth = qobject_cast<AuthProvider *>(value);
    if (m_auth == auth)
        return;
    m_auth = auth;
    connectStores();
}

void DmThreadState::setPartnerIdText(const QString &value)
{
    bool ok = false;
    const qint64 id = value.toLongLong(&ok);
    const qint64 partner = ok && id > 0 ? id : 0;
    if (partner == m_partnerId)
        return;
    m_partnerId = partner;
    emit inputsChanged();
    emit changed();
    emit typingChanged();
}

void DmThreadState::connectStores()
{
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    if (m_dms) {
        m_connections.append(connect(m_dms, &DmProvider::changed, this, &DmThreadState::changed));
        m_connections.append(connect(m_dms->typingSignal(), &DmTypingSignal::changed, this, &DmThreadState::typingChanged));
    }
    if (m_friendships)
        m_connections.append(connect(m_friendships, &FriendshipProvider::changed, this, &DmThreadState::changed));
    if (m_auth)
        m_connections.append(connect(m_auth, &AuthProvider::changed, this, &DmThreadState::changed));
    emit inputsChanged();
    emit changed();
    emit typingChanged();
}

QString DmThreadState::conversationKey() const
{
    return m_partnerId > 0 ? QStringLiteral("dm_") + QString::number(m_partnerId) : QString();
}

QString DmThreadState::selfId() const
{
    return m_auth && m_auth->currentUser() ? QString::number(m_auth->currentUser()->id) : QString();
}

std::optional<User> DmThreadState::partner() const
{
    if (m_partnerId <= 0)
        return std::nullopt;
    if (m_dms) {
        for (const DmConversation &c : m_dms->conversations())
            if (c.partnerId == m_partnerId && c.recipient)
                return c.recipient;
    }
    if (m_friendships) {
        const qint64 me = m_auth && m_auth->currentUser() ? m_auth->currentUser()->id : 0;
        for (const Friendship &f : m_friendships->friends()) {
            const std::optional<User> &other = f.userId == me || !f.user ? f.friendUser : f.user;
            if (other && other->id == m_partnerId)
                return other;
        }
    }
    return std::nullopt;
}

QString DmThreadState::partnerName() const
{
    const std::optional<User> p = partner();
    return p ? p->effectiveName() : AppLocalizations::current().someone();
}

QString DmThreadState::listState() const
{
    if (!m_dms || m_partnerId <= 0)
        return QStringLiteral("loading");
    const bool hasMessages = !m_dms->getMessages(m_partnerId).isEmpty();
    if (!hasMessages && (m_dms->isLoadingConversation(m_partnerId) || !m_dms->hasLoadedConversation(m_partnerId)))
        return QStringLiteral("loading");
    return hasMessages ? QStringLiteral("messages") : QStringLiteral("empty");
}

QString DmThreadState::listIdentity() const
{
    const QString state = listState();
    if (state == QLatin1String("loading"))
        return QStringLiteral("dm_chat_loading");
    return QStringLiteral("dm_chat_%1_%2").arg(m_partnerId).arg(state);
}

QString DmThreadState::readOnlyNotice() const
{
    const AppLocalizations table = AppLocalizations::current();
    const std::optional<User> p = partner();
    if (p && p->isDeleted)
        return table.dmDeletedAccountNotice();
    const bool blocked = m_partnerId > 0 && (isBlocked ? isBlocked(m_partnerId) : ModerationService::instance().isBlocked(m_partnerId));
    if (blocked)
        return table.dmBlockedUserNotice();
    if (m_auth && m_auth->currentUser() && m_auth->currentUser()->isRestricted)
        return table.restrictedReadOnlyNotice();
    return {};
}

bool DmThreadState::partnerTyping() const
{
    return m_dms && m_partnerId > 0 && m_dms->isUserTyping(m_partnerId);
}

std::optional<Message> DmThreadState::findMessage(qint64 id) const
{
    if (!m_dms || m_partnerId <= 0)
        return std::nullopt;
    for (const MessagePtr &m : m_dms->getMessages(m_partnerId))
        if (m->id == id)
            return *m;
    return std::nullopt;
}

QVariant DmThreadState::repliedMessageFor(const QString &messageId) const
{
    const std::optional<Message> message = findMessage(messageId.toLongLong());
    if (!message || !message->replyToId)
        return {};
    const std::optional<Message> replied = message->replyTo ? std::optional<Message>(*message->replyTo) : findMessage(*message->replyToId);
    if (!replied)
        return {};
    return QVariantMap{{QStringLiteral("id"), replied->idText()},
                       {QStringLiteral("authorName"), authorNameOf(*replied)},
                       {QStringLiteral("content"), replied->content}};
}

QString DmThreadState::replyNameFor(const QString &messageId) const
{
    const std::optional<Message> message = findMessage(messageId.toLongLong());
    return message ? authorNameOf(*message) : AppLocalizations::current().someone();
}

QString DmThreadState::authorNameOf(const Message &message) const
{
    std::optional<User> author;
    const qint64 me = m_auth && m_auth->currentUser() ? m_auth->currentUser()->id : 0;
    if (message.userId == me && m_auth)
        author = m_auth->currentUser();
    else if (message.userId == m_partnerId)
        author = partner();
    if (!author && message.user)
        author = *message.user;
    return author ? author->effectiveName() : AppLocalizations::current().someone();
}
