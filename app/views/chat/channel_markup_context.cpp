#include "views/chat/channel_markup_context.h"
#include "views/chat/store_follow.h"

#include "utils/markup/in_app_link.h"
#include "utils/markup/message_formatter.h"

namespace {

template <typename T> QVariantList channelMarkupVariants(const QList<T> &items)
{
    QVariantList out;
    out.reserve(items.size());
    for (const T &item : items)
        out.append(QVariant::fromValue(item));
    return out;
}

bool channelMarkupSameUser(const std::optional<User> &a, const std::optional<User> &b)
{
    if (a.has_value() != b.has_value())
        return false;
    return !a || (a->id == b->id && a->username == b->username && a->displayName == b->displayName);
}

} // namespace

ChannelMarkupContext::ChannelMarkupContext(QObject *parent) : QObject(parent) {}

template <typename T> void ChannelMarkupContext::watch(QPointer<T> &field, T *provider)
{
    if (!followStore(this, field, provider, &ChannelMarkupContext::refresh))
        return;
    emit inputsChanged();
    refresh();
}

void ChannelMarkupContext::setChannelProviderObject(QObject *object) { watch(m_channels, qobject_cast<ChannelProvider *>(object)); }
void ChannelMarkupContext::setMemberProviderObject(QObject *object) { watch(m_members, qobject_cast<MemberProvider *>(object)); }
void ChannelMarkupContext::setAuthProviderObject(QObject *object) { watch(m_auth, qobject_cast<AuthProvider *>(object)); }

QVariantList ChannelMarkupContext::members() const { return channelMarkupVariants(m_context.members); }
QVariantList ChannelMarkupContext::channels() const { return channelMarkupVariants(m_context.channels); }

void ChannelMarkupContext::refresh()
{
    const QList<Channel> channels = m_channels ? m_channels->allChannels() : QList<Channel>();
    const std::optional<qint64> academyId = m_channels ? m_channels->selectedAcademyId() : std::nullopt;
    const QList<Member> members = m_members && academyId ? m_members->getMembers(*academyId) : QList<Member>();
    const std::optional<User> self = m_auth ? m_auth->currentUser() : std::nullopt;
    // The stores hand out their own lists: an unchanged list is the same data.
    const bool same = channels.constData() == m_context.channels.constData() && channels.size() == m_context.channels.size()
        && members.constData() == m_context.members.constData() && members.size() == m_context.members.size()
        && m_context.academyId == academyId.value_or(0) && channelMarkupSameUser(self, m_context.currentUser);
    if (same)
        return;
    m_context.channels = channels;
    m_context.members = members;
    m_context.academyId = academyId.value_or(0);
    m_context.currentUser = self;
    ++m_revision;
    emit changed();
}

QString ChannelMarkupContext::formatted(const QString &messageId, const QString &content) const
{
    MessageFormatContext context = m_context;
    context.messageId = messageId.toLongLong();
    return MessageFormatter::formatMentions(InAppLink::sanitizeUtf16(content), context);
}
