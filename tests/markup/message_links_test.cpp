#include "services/deep_link_service.h"
#include "utils/app_settings.h"
#include "utils/markup/embed_links.h"
#include "utils/markup/mention_format_cache.h"
#include "utils/markup/message_view_links.h"

#include <gtest/gtest.h>

namespace {

enum class MessageLinkKind { Message, ForumPost, Academy, Invite, Event, Group };

QString messageLinkText(const std::optional<MessageLink> &l)
{
    return l ? QStringLiteral("%1/%2").arg(l->channelId).arg(l->messageId) : QString();
}

QString forumPostText(const std::optional<ForumPostLink> &l)
{
    if (!l)
        return {};
    return QStringLiteral("%1/%2").arg(l->channelId).arg(l->postId) + (l->replyId ? QStringLiteral("?%1").arg(*l->replyId) : QString());
}

template <typename T>
QString firstOf(const QList<T> &list, const std::function<QString(const T &)> &text)
{
    return list.isEmpty() ? QString() : text(list.first());
}

// What the message view reads of a text, for one kind of link.
QString messageViewReading(MessageLinkKind kind, const QString &text)
{
    switch (kind) {
    case MessageLinkKind::Message:
        return messageLinkText(MessageViewLinks::readMessageLink(text));
    case MessageLinkKind::ForumPost:
        return forumPostText(MessageViewLinks::readForumPostLink(text));
    case MessageLinkKind::Academy:
        return firstOf<qint64>(EmbedLinks::extractAcademyIds(text), [](qint64 id) { return QString::number(id); });
    case MessageLinkKind::Invite:
        return firstOf<QString>(EmbedLinks::extractInviteCodes(text), [](const QString &c) { return c; });
    case MessageLinkKind::Event:
        return firstOf<EventEmbedLink>(EmbedLinks::extractEventLinks(text), [](const EventEmbedLink &e) { return QString::number(e.eventId); });
    case MessageLinkKind::Group:
        return firstOf<GroupLink>(EmbedLinks::extractGroupLinks(text), [](const GroupLink &g) {
            return QStringLiteral("%1 %2").arg(g.groupId).arg(g.inviteCode);
        });
    }
    return {};
}

// What the link handler reads of the same text.
QString linkHandlerReading(MessageLinkKind kind, const QString &text)
{
    switch (kind) {
    case MessageLinkKind::Message:
        return messageLinkText(DeepLinkService::parseMessageLinkFromString(text));
    case MessageLinkKind::ForumPost:
        return forumPostText(DeepLinkService::parseForumPostLinkFromString(text));
    case MessageLinkKind::Academy: {
        const auto id = DeepLinkService::parseAcademyIdFromString(text);
        return id ? QString::number(*id) : QString();
    }
    case MessageLinkKind::Invite:
        return DeepLinkService::parseInviteCodeFromString(text).value_or(QString());
    case MessageLinkKind::Event: {
        const auto id = DeepLinkService::parseEventIdFromString(text);
        return id ? QString::number(*id) : QString();
    }
    case MessageLinkKind::Group: {
        const auto g = DeepLinkService::parseGroupLinkFromString(text);
        return g ? QStringLiteral("%1 %2").arg(g->groupId).arg(g->inviteCode) : QString();
    }
    }
    return {};
}

class MessageLinksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings::setPublicWebOrigin(QUrl(QStringLiteral("https://korvel.example")));
        AppSettings::setLinkHosts({QStringLiteral("alt.example")}, {QStringLiteral("signin.example")}, {QStringLiteral("further.example")});
        MentionFormatCache::clear();
    }
    void TearDown() override { MentionFormatCache::clear(); }
    AppSettings::Scope scope;
};

} // namespace

// One table of the link forms, read by the message view and by the link handler; where the
// two readers differ on purpose, the row says so.
TEST_F(MessageLinksTest, OneTableOfFormsAgainstBothReaders)
{
    using K = MessageLinkKind;
    const struct {
        K kind;
        const char *text, *view, *handler;
    } cases[] = {
        {K::Message, "https://korvel.example/channels/1/messages/9", "1/9", "1/9"},
        {K::Message, "see www.alt.example/channels/1/messages/9 now", "1/9", "1/9"},
        {K::Message, "msg://1/9", "1/9", "1/9"},
        {K::Message, "x/channels/1/messages/9", "1/9", "1/9"}, // bare form counts anywhere
        // The handler never reads a forum post link as a message link.
        {K::Message, "https://korvel.example/channels/1/messages/9/posts", "1/9", ""},
        // "channel/" and the short form are the handler's only.
        {K::Message, "channel/1/messages/9", "", "1/9"},
        {K::Message, "channels/1/9", "", "1/9"},
        {K::ForumPost, "https://korvel.example/channels/1/posts/2?a=b&reply=3", "1/2?3", "1/2?3"},
        {K::ForumPost, "post://1/2?reply=0", "1/2", "1/2"},
        {K::ForumPost, "https://app.further.example/channels/1/posts/2", "1/2", "1/2"},
        {K::ForumPost, "https://korvel.example/channel/1/posts/2", "", "1/2"},
        {K::Academy, "https://korvel.example/academy/4", "4", "4"},
        {K::Academy, "korvel://academies/4", "4", "4"},
        {K::Academy, "https://korvel.example/academy/4/channels/9", "", ""},
        {K::Academy, "academy/0", "", ""},
        {K::Invite, "https://korvel.example/invite/Ab_1", "Ab_1", "Ab_1"},
        {K::Invite, "invite/group/abc", "", ""},
        {K::Event, "https://korvel.example/events/5", "5", "5"},
        {K::Event, "korvel://event/5/feedback?session=2", "5", "5"},
        {K::Group, "https://korvel.example/groups/7?invite=x", "7 x", "7 x"},
        {K::Group, "group-invite/y", "0 y", "0 y"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(messageViewReading(c.kind, text), QString::fromUtf8(c.view)) << "view: " << c.text;
        EXPECT_EQ(linkHandlerReading(c.kind, text), QString::fromUtf8(c.handler)) << "handler: " << c.text;
    }
}
