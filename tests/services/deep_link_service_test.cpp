#include "services/deep_link_service.h"
#include "utils/app_settings.h"

#include <gtest/gtest.h>

namespace {

using Kind = ParsedLink::Kind;

ParsedLink coded(Kind kind, const char *code)
{
    ParsedLink p;
    p.kind = kind;
    p.code = QString::fromUtf8(code);
    return p;
}

ParsedLink withId(Kind kind, qint64 id)
{
    ParsedLink p;
    p.kind = kind;
    p.id = id;
    return p;
}

ParsedLink group(qint64 id, const char *code)
{
    ParsedLink p;
    p.kind = Kind::group;
    p.group = GroupLink{id, QString::fromUtf8(code)};
    return p;
}

ParsedLink message(qint64 channel, qint64 id)
{
    ParsedLink p;
    p.kind = Kind::message;
    p.message = MessageLink{channel, id};
    return p;
}

ParsedLink post(qint64 channel, qint64 id, std::optional<qint64> reply)
{
    ParsedLink p;
    p.kind = Kind::forumPost;
    p.forumPost = ForumPostLink{channel, id, reply};
    return p;
}

ParsedLink teaching(TeachingLink link)
{
    ParsedLink p;
    p.kind = Kind::teaching;
    p.teaching = link;
    return p;
}

ParsedLink voice(qint64 academy, qint64 channel)
{
    ParsedLink p;
    p.kind = Kind::voiceInvite;
    p.voiceInvite.academyId = academy;
    p.voiceInvite.channelId = channel;
    return p;
}

ParsedLink kindOnly(Kind kind)
{
    ParsedLink p;
    p.kind = kind;
    return p;
}

struct LinkCase {
    QString text;
    ParsedLink expected;
};

class DeepLinkGrammar : public ::testing::Test {
protected:
    AppSettings::Scope settings;
    void SetUp() override
    {
        AppSettings::setPublicWebOrigin(QUrl(QStringLiteral("https://korvel.uz")));
        AppSettings::setServiceHosts({QStringLiteral("korvel.uz")});
        AppSettings::setLinkHosts({QStringLiteral("korvel.app")}, {QStringLiteral("demra.uz")},
                                  {QStringLiteral("korvel.ru")});
    }
};

} // namespace

TEST_F(DeepLinkGrammar, EveryKindByItsFirstAcceptingRule)
{
    const QString letters129(129, u'a');
    const QString letters70(70, u'b');
    const TeachingLink roster{7, std::nullopt, 3, 2, false, std::nullopt};
    const TeachingLink academyFeedback{7, 9, std::nullopt, 0, true, std::nullopt};
    const TeachingLink eventFeedback{0, 5, std::nullopt, 0, true, 2};
    const TeachingLink personalReview{0, std::nullopt, std::nullopt, 2, false, std::nullopt};
    const TeachingLink personalHomework{0, std::nullopt, std::nullopt, 1, false, std::nullopt};
    const std::vector<LinkCase> cases{
        // The app's own scheme.
        {"korvel://invite/Ab_9-x", coded(Kind::academyInvite, "Ab_9-x")},
        {"korvel://invite/group/xyz", group(0, "xyz")},
        {"korvel://Ab12", coded(Kind::academyInvite, "ab12")},
        {"korvel://wallet", {}},
        {"korvel://events", {}},
        {"KORVEL://gift/abc", coded(Kind::gift, "abc")},
        {"korvel://join/Pal_1", coded(Kind::userInvite, "Pal_1")},
        {"korvel://events/5", withId(Kind::event, 5)},
        {"korvel://academy/4", withId(Kind::academy, 4)},
        {"korvel://auth?code=x", kindOnly(Kind::signInCallback)},
        // Sign-in answers are never invites.
        {"https://korvel.uz/oauth/callback?code=abc&state=s", kindOnly(Kind::signInCallback)},
        {"https://korvel.uz/x?code=abc&state=s", {}},
        {"https://korvel.uz/invite?code=abc&state=s", coded(Kind::academyInvite, "abc")},
        {"https://korvel.uz/x?invite_code=q1", coded(Kind::academyInvite, "q1")},
        // Codes: safe, and gifts 3 to 64 long.
        {"invite/" + letters129, {}},
        {"gift/" + letters70, coded(Kind::gift, QString(64, u'b').toUtf8().constData())},
        {"gift/ab", {}},
        {"'invite/abc'", coded(Kind::academyInvite, "abc")},
        {"see invite/abc", coded(Kind::academyInvite, "abc")},
        {"xinvite/abc", {}},
        {"invite/a<b", coded(Kind::academyInvite, "a")},
        // Channels, messages and posts.
        {"channels/12/messages/34", message(12, 34)},
        {"channels/12/34", message(12, 34)},
        {"msg://12/34", message(12, 34)},
        {"channels/12/posts/34?reply=5", post(12, 34, 5)},
        {"post://12/34?x=1&reply=0", post(12, 34, std::nullopt)},
        {"channels/12", withId(Kind::channel, 12)},
        {"hi <#12> there", withId(Kind::channel, 12)},
        {"channels/0", {}},
        // Teaching precedes events and academies.
        {"academy/7/teaching?tab=roster&group_id=3", teaching(roster)},
        {"academy/7/feedback?event_id=9", teaching(academyFeedback)},
        {"academy/7/channels/8", voice(7, 8)},
        {"teaching?tab=review", teaching(personalReview)},
        {"homework", teaching(personalHomework)},
        {"events/5/feedback?session=2", teaching(eventFeedback)},
        {"<event:5>", withId(Kind::event, 5)},
        // Groups.
        {"groups/3?ref=x&invite=ABC", group(3, "ABC")},
        {"groups/3?invite=", group(3, "")},
        {"<group:8>", group(8, "")},
        {"group-invite/XYZ", group(0, "XYZ")},
        // Ids fit 64 bits.
        {"events/99999999999999999999", {}},
        {"events/9223372036854775807", withId(Kind::event, 9223372036854775807LL)},
        // URI rules accept any host; text forms only the link hosts of their group.
        {"https://elsewhere.example/academy/4", withId(Kind::academy, 4)},
        {"elsewhere.example/academy/4", {}},
        {"korvel.app/invite/abc", coded(Kind::academyInvite, "abc")},
        {"demra.uz/invite/abc", {}},
        {"demra.uz/channels/5", withId(Kind::channel, 5)},
        {"app.korvel.ru/academy/4", withId(Kind::academy, 4)},
        {"app.korvel.ru/invite/abc", {}},
        // A backslash in the authority is read as a browser reads it.
        {"https://evil.example\\@korvel.uz/academy/12/channels/34", {}},
        {"", {}},
        {"   ", {}},
    };
    for (const LinkCase &c : cases) {
        const ParsedLink got = DeepLinkService::classify(c.text);
        EXPECT_EQ(int(got.kind), int(c.expected.kind)) << c.text.toStdString();
        EXPECT_TRUE(got == c.expected) << c.text.toStdString();
    }
}

TEST_F(DeepLinkGrammar, TextParsersStandAlone)
{
    // Views call the text parsers directly; each refuses the kinds that take precedence.
    EXPECT_FALSE(DeepLinkService::parseInviteCodeFromString(QStringLiteral("invite/group/xyz")));
    EXPECT_FALSE(DeepLinkService::parseInviteCodeFromString(QStringLiteral("https://korvel.uz/oauth/callback?code=abc")));
    EXPECT_FALSE(DeepLinkService::parseChannelIdFromString(QStringLiteral("channels/12/messages/34")));
    EXPECT_FALSE(DeepLinkService::parseMessageLinkFromString(QStringLiteral("channels/12/posts/34")));
    EXPECT_FALSE(DeepLinkService::parseAcademyIdFromString(QStringLiteral("academy/7/teaching")));
    EXPECT_EQ(DeepLinkService::parseEventIdFromString(QStringLiteral("events/5/feedback")), 5)
        << "the event parser alone still reads the id";
    EXPECT_EQ(DeepLinkService::parseAcademyIdFromString(QStringLiteral("academy/7 is great")), 7);
    EXPECT_EQ(DeepLinkService::parseAcademyIdFromString(QStringLiteral("academy/7/channelsX")), 7);
}

TEST_F(DeepLinkGrammar, LinkHostsFollowTheSettings)
{
    EXPECT_FALSE(DeepLinkService::parseInviteCodeFromString(QStringLiteral("school.example/invite/abc")));
    AppSettings::setPublicWebOrigin(QUrl(QStringLiteral("https://school.example")));
    EXPECT_EQ(DeepLinkService::parseInviteCodeFromString(QStringLiteral("school.example/invite/abc")), "abc");
    // A host is matched literally, never as a pattern.
    AppSettings::setLinkHosts({QStringLiteral("a.b")}, {}, {});
    EXPECT_FALSE(DeepLinkService::parseInviteCodeFromString(QStringLiteral("aXb/invite/abc")));
}

TEST_F(DeepLinkGrammar, CodesAndCleaning)
{
    EXPECT_TRUE(DeepLinkService::isSafeCode(QStringLiteral("  a_B-9 ")));
    EXPECT_TRUE(DeepLinkService::isSafeCode(QString(128, u'x')));
    for (const QString &bad : {QString(), QString(129, u'x'), QStringLiteral("a b"), QStringLiteral("é"),
                               QStringLiteral("a/b"), QStringLiteral("   ")})
        EXPECT_FALSE(DeepLinkService::isSafeCode(bad)) << bad.toStdString();
    EXPECT_FALSE(DeepLinkService::isSafeCode(std::nullopt));
    EXPECT_EQ(DeepLinkService::cleanNonEmpty(QStringLiteral("  x ")), "x");
    EXPECT_FALSE(DeepLinkService::cleanNonEmpty(QStringLiteral("  ")));
}
