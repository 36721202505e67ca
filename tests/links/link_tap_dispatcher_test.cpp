#include "utils/app_settings.h"
#include "views/chat/link_tap_dispatcher.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Every action and handler call as one line, so a table row names the whole outcome.
class RecordingLinkTapActions final : public LinkTapActions {
public:
    QStringList calls;
    QSet<qint64> memberOf;
    QHash<QString, QVariantMap> invites;

    void openVoiceInvite(const VoiceChannelInvite &invite) override
    {
        calls << QStringLiteral("voice %1 %2 %3").arg(invite.academyId).arg(invite.channelId).arg(invite.inviteText());
    }
    void openAcademy(qint64 academyId) override { calls << QStringLiteral("academy %1").arg(academyId); }
    bool isAcademyMember(qint64 academyId) const override { return memberOf.contains(academyId); }
    std::optional<QVariantMap> cachedInvite(const QString &code) const override
    {
        return invites.contains(code) ? std::optional<QVariantMap>(invites.value(code)) : std::nullopt;
    }
    void handleRawLink(const QString &text) override { calls << QStringLiteral("raw ") + text; }
    void handleUri(const QString &uri) override { calls << QStringLiteral("uri ") + uri; }
    void showEventDetails(qint64 eventId) override { calls << QStringLiteral("event %1").arg(eventId); }
    void showInviteDialog(std::optional<qint64> academyId, const QString &code) override
    {
        calls << QStringLiteral("inviteDialog %1 %2").arg(academyId ? QString::number(*academyId) : QStringLiteral("-"), code);
    }
    void showTimestampDetails(qint64 seconds, const QString &style) override
    {
        calls << QStringLiteral("timestamp %1 %2").arg(seconds).arg(style);
    }
    void showRecurringTimeDetails(const QString &timeText, const QString &style) override
    {
        calls << QStringLiteral("daily %1 %2").arg(timeText, style);
    }
    void openExternal(const QString &target) override { calls << QStringLiteral("external ") + target; }
};

LinkTapHandlers recordingHandlers(QStringList &calls, bool withChannel, bool withPost, bool withMessage, bool withMention)
{
    LinkTapHandlers handlers;
    if (withChannel)
        handlers.onChannelTap = [&calls](qint64 id) { calls << QStringLiteral("onChannel %1").arg(id); };
    if (withPost)
        handlers.onForumPostTap = [&calls](qint64 channelId, qint64 postId, std::optional<qint64> replyId) {
            calls << QStringLiteral("onPost %1 %2 %3").arg(channelId).arg(postId).arg(replyId ? QString::number(*replyId) : QStringLiteral("-"));
        };
    if (withMessage)
        handlers.onMessageLinkTap = [&calls](qint64 channelId, qint64 messageId) {
            calls << QStringLiteral("onMessage %1 %2").arg(channelId).arg(messageId);
        };
    if (withMention)
        handlers.onMentionTap = [&calls](const QString &text) { calls << QStringLiteral("onMention ") + text; };
    return handlers;
}

class LinkTapDispatch : public ::testing::Test {
protected:
    AppSettings::Scope settings;
    void SetUp() override
    {
        AppSettings::setPublicWebOrigin(QUrl(QStringLiteral("https://korvel.uz")));
        AppSettings::setServiceHosts({QStringLiteral("korvel.uz")});
    }
};

TEST_F(LinkTapDispatch, EachFormEndsInOneAction)
{
    struct TapCase {
        const char *target;
        bool handlers; // every view handler given, else none
        const char *expected; // "" when nothing happens
    };
    const TapCase cases[] = {
        {"", true, ""},
        {"channel://12", true, "onChannel 12"},
        {"channel://12", false, ""}, // no channel handler and no mention handler either
        {"channel://abc", true, "external channel://abc"},
        {"<vc_invite:5:9>", true, "voice 5 9 "},
        {"time://clock?val=09:05&style=daily", true, "daily 09:05 daily"},
        {"time://clock?val=09:05&style=R", true, "daily 09:05 R"},
        {"time://1700000000", true, "timestamp 1700000000 f"},
        {"time://1700000000?style=R", true, "timestamp 1700000000 R"},
        {"time://soon", true, "external time://soon"},
        {"mention://Ann%20Lee", true, "onMention Ann Lee"},
        {"mention://%E0%A4%A", true, "onMention %E0%A4%A"},
        {"mention://%C3%28", true, "onMention %C3%28"},
        {"mention://ann", false, ""},
        {"msg://5/6", true, "onMessage 5 6"},
        {"msg://5/6", false, "external msg://5/6"},
        {"post://5/6?reply=7", true, "onPost 5 6 7"},
        {"post://5/6", false, "uri post://5/6"},
        {"event://12", true, "event 12"},
        {"event://12/3", true, "event 12"},
        {"https://korvel.uz/events/1750000000000000001", true, "event 1750000000000000001"},
        {"groups/12?invite=abc", true, "uri korvel://groups/12?invite=abc"},
        {"korvel://groups/12?invite=abc", true, "uri korvel://groups/12?invite=abc"},
        {"https://example.com/page", true, "external https://example.com/page"},
        {"javascript:alert(1)", true, "external javascript:alert(1)"},
    };
    for (const TapCase &c : cases) {
        RecordingLinkTapActions actions;
        QStringList calls;
        const LinkTapHandlers handlers = c.handlers ? recordingHandlers(calls, true, true, true, true) : LinkTapHandlers{};
        LinkTapDispatcher::handleLinkTap(QString::fromUtf8(c.target), handlers, actions);
        calls += actions.calls;
        EXPECT_EQ(calls.join(u'|'), QString::fromUtf8(c.expected)) << c.target;
    }
}

TEST_F(LinkTapDispatch, ChannelWithoutItsHandlerGoesToTheMentionHandler)
{
    RecordingLinkTapActions actions;
    QStringList calls;
    LinkTapDispatcher::handleLinkTap(QStringLiteral("channel://12"), recordingHandlers(calls, false, false, false, true), actions);
    EXPECT_EQ(calls, QStringList{QStringLiteral("onMention #12")});
}

TEST_F(LinkTapDispatch, InviteLinksOpenTheAcademyOnlyForAKnownMembership)
{
    struct InviteCase {
        QVariantMap cached; // empty: not cached
        bool member;
        const char *expected;
    };
    const QVariantMap byId{{QStringLiteral("academy_id"), qint64(7)}};
    const QVariantMap byObject{{QStringLiteral("academy"), QVariantMap{{QStringLiteral("id"), QStringLiteral("7")}}}};
    const QVariantMap byDouble{{QStringLiteral("academy_id"), 7.9}};
    const InviteCase cases[] = {
        {byId, true, "academy 7"},
        {byObject, true, "academy 7"},
        {byDouble, true, "academy 7"},
        {byId, false, "inviteDialog - abc"},
        {{}, true, "inviteDialog - abc"},
    };
    for (const InviteCase &c : cases) {
        RecordingLinkTapActions actions;
        if (c.member)
            actions.memberOf.insert(7);
        if (!c.cached.isEmpty())
            actions.invites.insert(QStringLiteral("abc"), c.cached);
        QStringList calls;
        LinkTapDispatcher::handleLinkTap(QStringLiteral("https://korvel.uz/invite/abc"), recordingHandlers(calls, true, true, true, true), actions);
        EXPECT_EQ(actions.calls.join(u'|'), QString::fromUtf8(c.expected));
    }
}

TEST_F(LinkTapDispatch, AcademyLinksAskToJoinUnlessAMember)
{
    RecordingLinkTapActions actions;
    LinkTapDispatcher::handleLinkTap(QStringLiteral("https://korvel.uz/academies/5"), {}, actions);
    actions.memberOf.insert(5);
    LinkTapDispatcher::handleLinkTap(QStringLiteral("https://korvel.uz/academies/5"), {}, actions);
    EXPECT_EQ(actions.calls, (QStringList{QStringLiteral("inviteDialog 5 "), QStringLiteral("academy 5")}));
}

} // namespace
