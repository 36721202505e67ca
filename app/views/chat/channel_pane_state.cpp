#include "views/chat/channel_pane_state.h"
#include "views/chat/store_follow.h"

#include "models/academy_permission.h"
#include "views/chat/staged_attachments.h"

#include <algorithm>

namespace {

QString channelPaneContentName(ChannelPaneRules::Content content)
{
    using C = ChannelPaneRules::Content;
    switch (content) {
    case C::Loading: return QStringLiteral("loading");
    case C::NoAcademy: return QStringLiteral("noAcademy");
    case C::NoneSelected: return QStringLiteral("noneSelected");
    case C::VoiceSearch: return QStringLiteral("voiceSearch");
    case C::Stage: return QStringLiteral("stage");
    case C::Queue: return QStringLiteral("queue");
    case C::Voice: return QStringLiteral("voice");
    case C::Column: return QStringLiteral("column");
    }
    return QString();
}

QString channelPaneListName(ChannelPaneRules::List list)
{
    using L = ChannelPaneRules::List;
    switch (list) {
    case L::Loading: return QStringLiteral("loading");
    case L::Empty: return QStringLiteral("empty");
    case L::Messages: return QStringLiteral("messages");
    }
    return QString();
}

QString channelPaneTypingName(ChannelPaneRules::Typing typing)
{
    using T = ChannelPaneRules::Typing;
    switch (typing) {
    case T::Idle: return QStringLiteral("idle");
    case T::One: return QStringLiteral("one");
    case T::Two: return QStringLiteral("two");
    case T::Several: return QStringLiteral("several");
    }
    return QString();
}

} // namespace

ChannelPaneState::ChannelPaneState(QObject *parent) : QObject(parent)
{
    refresh();
}

template <typename T> void ChannelPaneState::watch(QPointer<T> &field, T *provider)
{
    if (!followStore(this, field, provider, &ChannelPaneState::refresh))
        return;
    emit inputsChanged();
    refresh();
}

void ChannelPaneState::setAcademyProvider(AcademyProvider *provider) { watch(m_academies, provider); }
void ChannelPaneState::setChannelProvider(ChannelProvider *provider) { watch(m_channels, provider); }
void ChannelPaneState::setMemberProvider(MemberProvider *provider) { watch(m_members, provider); }
void ChannelPaneState::setAuthProvider(AuthProvider *provider) { watch(m_auth, provider); }

void ChannelPaneState::setMessageProvider(MessageProvider *provider)
{
    if (m_messages == provider)
        return;
    disconnect(m_typingConnection);
    if (provider)
        m_typingConnection = connect(provider->typingSignal(), &ChannelTypingSignal::changed, this, &ChannelPaneState::refreshTyping);
    watch(m_messages, provider);
}

void ChannelPaneState::setEmbedded(bool embedded)
{
    if (m_embedded == embedded)
        return;
    m_embedded = embedded;
    emit inputsChanged();
    refresh();
}

void ChannelPaneState::setSearchOpen(bool open)
{
    if (m_searchOpen == open)
        return;
    m_searchOpen = open;
    emit inputsChanged();
    refresh();
}

void ChannelPaneState::refresh()
{
    View next;
    const std::optional<Channel> channel = m_channels ? m_channels->selectedChannel() : std::nullopt;
    const std::optional<Academy> academy = m_academies ? m_academies->selectedAcademy() : std::nullopt;
    const std::optional<User> self = m_auth ? m_auth->currentUser() : std::nullopt;
    const qint64 selfId = self ? self->id : 0;

    ChannelPaneRules::ContentInputs in;
    in.hasChannel = channel.has_value();
    in.channelType = channel ? channel->type : QString();
    in.academiesFetched = m_academies && m_academies->hasLoaded();
    in.academiesLoading = m_academies && m_academies->isLoading();
    in.hasAcademy = academy.has_value();
    in.channelsLoading = m_channels && m_channels->isLoading();
    in.academyChannelsLoaded = academy && m_channels && m_channels->hasLoadedAcademy(academy->id);
    in.embedded = m_embedded;
    in.searchOpen = m_searchOpen;
    const ChannelPaneRules::Content content = ChannelPaneRules::content(in);
    const qint64 channelId = channel ? channel->id : 0;
    next.content = channelPaneContentName(content);
    next.contentIdentity = ChannelPaneRules::contentIdentity(content, channelId);
    next.selfId = selfId >= 1 ? QString::number(selfId) : QString();
    next.isRestricted = self && self->isRestricted;

    if (channel) {
        next.channel = QVariant::fromValue(*channel);
        next.channelId = channel->idText();
        next.channelName = channel->name;
        next.channelType = channel->type;
        next.academyId = channel->academyIdText();
        next.conversationKey = StagedAttachments::channelKey(channel->id);

        const bool isOwner = academy && selfId >= 1 && academy->ownerId == selfId;
        std::optional<Member> member;
        if (academy && selfId >= 1 && m_members)
            member = m_members->getMember(academy->id, selfId);
        const Member *memberPtr = member ? &*member : nullptr;
        next.canSend = channel->hasPermission(AcademyPermission::sendMessages, memberPtr, isOwner);
        next.canAttach = channel->hasPermission(AcademyPermission::attachFiles, memberPtr, isOwner);
        next.canManageMessages = channel->hasPermission(AcademyPermission::manageMessages, memberPtr, isOwner);
        next.isOwner = isOwner;
        next.slowmodeSeconds = int(std::clamp<qint64>(channel->slowmodeSeconds, 0, 21600 * 10));
        next.canBypassSlowmode = isOwner
            || channel->hasAnyPermission(AcademyPermission::administrator | AcademyPermission::manageChannels
                                             | AcademyPermission::manageMessages,
                                         memberPtr, isOwner);
        // Only a channel of an academy marks its owner's messages.
        if (academy && channel->academyId != 0)
            next.academyOwnerId = academy->ownerIdText();

        if (m_messages) {
            const ChannelPaneRules::List list = ChannelPaneRules::list(
                m_messages->isLoading(channelId), m_messages->hasLoadedChannel(channelId),
                m_messages->hasFetchedChannel(channelId), m_messages->model(channelId)->count());
            next.listState = channelPaneListName(list);
            next.listIdentity = ChannelPaneRules::listIdentity(list, channelId);
        } else {
            next.listState = channelPaneListName(ChannelPaneRules::List::Loading);
            next.listIdentity = ChannelPaneRules::listIdentity(ChannelPaneRules::List::Loading, channelId);
        }
    }

    const bool differs = !next.sameAs(m_view);
    m_view = next;
    if (differs)
        emit changed();
    refreshTyping();
}

QVariant ChannelPaneState::repliedMessageFor(const QString &messageId) const
{
    if (!m_messages)
        return {};
    const std::optional<Message> message = m_messages->findMessage(messageId.toLongLong());
    if (!message || !message->replyToId)
        return {};
    std::optional<Message> replied;
    if (message->replyTo)
        replied = *message->replyTo;
    else
        replied = m_messages->findMessage(*message->replyToId);
    if (!replied)
        return {};
    const QString author = replied->user ? replied->user->effectiveName() : QString();
    return QVariantMap{{QStringLiteral("id"), replied->idText()},
                       {QStringLiteral("authorName"), author},
                       {QStringLiteral("content"), replied->content}};
}

QString ChannelPaneState::replyNameFor(const QString &messageId) const
{
    if (!m_messages)
        return QString();
    const std::optional<Message> message = m_messages->findMessage(messageId.toLongLong());
    if (!message)
        return QString();
    const std::optional<Channel> channel = m_channels ? m_channels->selectedChannel() : std::nullopt;
    const qint64 academyId = channel ? channel->academyId : 0;
    if (m_members && academyId != 0) {
        if (const std::optional<Member> member = m_members->getMember(academyId, message->userId))
            return member->effectiveName();
    }
    const std::optional<User> self = m_auth ? m_auth->currentUser() : std::nullopt;
    if (self && self->id == message->userId)
        return self->effectiveName();
    return message->user ? message->user->effectiveName() : QString();
}

void ChannelPaneState::refreshTyping()
{
    QVariantList entries;
    QStringList signature; // the user records have no equality: ids and names decide a change
    const std::optional<Channel> channel = m_channels ? m_channels->selectedChannel() : std::nullopt;
    if (channel && m_messages) {
        const qint64 selfId = m_view.selfId.toLongLong();
        for (const qint64 id : ChannelPaneRules::otherTypists(m_messages->getTypingUsers(channel->id), selfId)) {
            const std::optional<Member> member = m_members ? m_members->getMember(channel->academyId, id) : std::nullopt;
            QVariantMap entry{{QStringLiteral("id"), QString::number(id)}, {QStringLiteral("name"), QString()}};
            if (member && member->user) {
                entry.insert(QStringLiteral("name"), member->user->effectiveName());
                entry.insert(QStringLiteral("user"), QVariant::fromValue(*member->user));
            }
            signature << entry.value(QStringLiteral("id")).toString() + u':' + entry.value(QStringLiteral("name")).toString();
            entries.append(entry);
        }
    }
    const QString form = channelPaneTypingName(ChannelPaneRules::typing(int(entries.size())));
    if (signature == m_typingSignature && form == m_typingForm)
        return;
    m_typingSignature = signature;
    m_typingEntries = entries;
    m_typingForm = form;
    emit typingChanged();
}
