// The readers skip their patterns when a text lacks what every form holds; these are the forms
// closest to those checks, which must still be read.
#include "services/deep_link_service.h"
#include "utils/app_settings.h"

#include <gtest/gtest.h>

namespace {

using Kind = ParsedLink::Kind;

TEST(LinkReaderPrechecks, FormsAtTheEdgeOfTheLiteralChecksAreStillRead)
{
    AppSettings::Scope settings;
    AppSettings::setPublicWebOrigin(QUrl(QStringLiteral("https://korvel.uz")));
    AppSettings::setServiceHosts({QStringLiteral("korvel.uz")});

    struct PrecheckCase {
        QString text;
        Kind kind;
        qint64 first;  // channel or academy
        qint64 second; // message or channel
    } cases[] = {
        // The message pattern ignores case; a caseless "s" also matches the long s.
        {QStringLiteral("CHANNELS/12/MESSAGES/34"), Kind::message, 12, 34},
        {QStringLiteral("see channel\u017F/12/34"), Kind::message, 12, 34},
        {QStringLiteral("Msg://12/34"), Kind::message, 12, 34},
        // Voice invites: the tag anywhere, the word "channel" in any case, or a scheme without it.
        {QStringLiteral("come <vc_invite:5:6:stage> now"), Kind::voiceInvite, 5, 6},
        {QStringLiteral("Academy/5/CHANNEL/6"), Kind::voiceInvite, 5, 6},
        {QStringLiteral("korvel://academy/5/6"), Kind::voiceInvite, 5, 6},
        {QStringLiteral("\"https://www.korvel.uz/academies/5/channels/6?type=queue\""), Kind::voiceInvite, 5, 6},
    };
    for (const PrecheckCase &c : cases) {
        const ParsedLink link = DeepLinkService::classify(c.text);
        EXPECT_EQ(link.kind, c.kind) << c.text.toStdString();
        if (c.kind == Kind::message)
            EXPECT_EQ(link.message, (MessageLink{c.first, c.second})) << c.text.toStdString();
        else
            EXPECT_EQ(std::pair(link.voiceInvite.academyId, link.voiceInvite.channelId), std::pair(c.first, c.second))
                << c.text.toStdString();
    }
}

// Links of plain characters are read by hand; those beside them (escapes, ports, capitals,
// international names, the long s) are read the full way. Both must give the same answers.
TEST(LinkReaderPrechecks, LinksBesideThePlainFormsReadAlike)
{
    AppSettings::Scope settings;
    AppSettings::setPublicWebOrigin(QUrl(QStringLiteral("https://korvel.uz")));
    AppSettings::setServiceHosts({QStringLiteral("korvel.uz")});

    struct PlainFormCase {
        QString text;
        bool invite;
        QString type; // the invite's type, "" when it has none
    } voice[] = {
        {QStringLiteral("https://korvel.uz/academy/5/channels/6?type=stage"), true, QStringLiteral("stage")},
        {QStringLiteral("https://KORVEL.UZ/academy/5/channels/6?type=st%61ge"), true, QStringLiteral("stage")},
        {QStringLiteral("https://korvel.uz:443/academy/5/channels/6?type=a+b"), true, QStringLiteral("a b")},
        {QStringLiteral("https://www.korvel.uz/academy/5/channels/6?type"), true, QString()},
        {QStringLiteral("https://korvel.uz/academy/5/%63hannels/6"), true, QString()},
        {QStringLiteral("https://korvel.uz./academy/5/channels/6"), false, QString()},
        {QStringLiteral("https://xn--korvel-uz/academy/5/channels/6"), false, QString()},
    };
    for (const PlainFormCase &c : voice) {
        const auto invite = VoiceChannelInvite::tryParse(c.text);
        ASSERT_EQ(bool(invite), c.invite) << c.text.toStdString();
        if (invite)
            EXPECT_EQ(invite->type.value_or(QString()), c.type) << c.text.toStdString();
    }

    struct TeachingCase {
        QString text;
        int tab;
        qint64 group;
    } teaching[] = {
        {QStringLiteral("academy/7/teaching?tab=roster&group_id=3"), 2, 3},
        {QStringLiteral("academy/7/teaching?tab=r%6Fster&group_id=%33"), 2, 3},
        {QStringLiteral("academy/7/teaching?&&tab=grades&group_id=3&group_id=4"), 3, 3},
        {QStringLiteral("see korvel.app/academy/7/teaching?tab=review#x, thanks"), 1, 0},
    };
    AppSettings::setLinkHosts({QStringLiteral("korvel.app")}, {}, {});
    for (const TeachingCase &c : teaching) {
        const auto link = DeepLinkService::parseTeachingLinkFromString(c.text);
        ASSERT_TRUE(link) << c.text.toStdString();
        EXPECT_EQ(link->academyId, 7) << c.text.toStdString();
        EXPECT_EQ(link->tab, c.tab) << c.text.toStdString();
        EXPECT_EQ(link->groupId.value_or(0), c.group) << c.text.toStdString();
    }
    // The global hub form is found in any case, the long s standing for an "s".
    for (const QString &text : {QStringLiteral("A\u017FSIGNMENTS"), QStringLiteral("korvel://Homework?tab=review")})
        EXPECT_TRUE(DeepLinkService::parseTeachingLinkFromString(text)) << text.toStdString();
    EXPECT_FALSE(DeepLinkService::parseTeachingLinkFromString(QStringLiteral("Bugungi dars soat 5 da")));
}

// Links at a text's start are read by hand where only one reading is possible; next to them the
// readings the patterns make differently (later matches, query edges, caseless letters).
TEST(LinkReaderPrechecks, LinksAtTheStartReadAsTheirPatternsReadThem)
{
    AppSettings::Scope settings;
    struct StartFormCase {
        QString text;
        QString stored; // the kept link of the kind found; empty for none
    } cases[] = {
        {QStringLiteral("groups/5?x?invite=Ab#invite=zz"), QStringLiteral("korvel://groups/5?invite=Ab")},
        {QStringLiteral("groups/5?x&invite=a&invite=b"), QStringLiteral("korvel://groups/5?invite=b")},
        {QStringLiteral("groups/5?a b&invite=c"), QStringLiteral("korvel://groups/5")},
        {QStringLiteral("GROUP/5?INVITE=\u212A\u212A"), QStringLiteral("korvel://groups/5")},
        {QStringLiteral("groups/0?invite=a"), QString()},
        {QStringLiteral("channels/1/posts/2?a&reply=x&reply=4"), QStringLiteral("korvel://channels/1/posts/2?reply=4")},
        {QStringLiteral("channels/1/posts/2?reply=&reply=5"), QStringLiteral("korvel://channels/1/posts/2?reply=5")},
        {QStringLiteral("channels/1/posts/2?x&reply=3&reply=4"), QStringLiteral("korvel://channels/1/posts/2?reply=4")},
        {QStringLiteral("channels/1/posts/2?x reply=5"), QStringLiteral("korvel://channels/1/posts/2")},
        {QStringLiteral("channels/1/po\u017Fts/2"), QString()},
        {QStringLiteral("channels/1/2/posts"), QStringLiteral("korvel://channels/1")},
        {QStringLiteral("channels/1/me\u017F\u017Fages/2"), QStringLiteral("korvel://channels/1/messages/2")},
        {QStringLiteral("gift/ab gift/abc"), QStringLiteral("korvel://gift/abc")},
        {QStringLiteral("gift/\u212A\u212Aabc"), QString()},
        {QStringLiteral("gift/") + QString(64, u'b') + u'!', QStringLiteral("korvel://gift/") + QString(64, u'b')},
        {QStringLiteral("<event:x> event/5"), QStringLiteral("korvel://events/5")},
        {QStringLiteral("<EVENT:00>"), QString()},
        {QStringLiteral("academy/7/teaching/?tab=review"), QStringLiteral("korvel://academies/7/teaching?tab=review")},
        {QStringLiteral("academy/7/teaching/x academy/8/gradebook"), QStringLiteral("korvel://academies/8/teaching")},
        {QStringLiteral("academy/7/teaching//"), QString()},
        // "invite/" read by hand only at a word start (after ASCII white space), with a code.
        {QStringLiteral("see\tinvite/abc"), QStringLiteral("korvel://invite/abc")},
        {QStringLiteral("see\u00a0invite/abc"), QString()},
        {QStringLiteral("invite/ invite/abc"), QStringLiteral("korvel://invite/abc")},
        {QStringLiteral("invite/invite/abc"), QStringLiteral("korvel://invite/invite")},
        // A chat line is a link only with a hub word, the long s standing for an "s".
        {QStringLiteral("dars jadvali"), QString()},
        {QStringLiteral("a\u017Fsignments"), QStringLiteral("korvel://teaching")},
    };
    for (const StartFormCase &c : cases)
        EXPECT_EQ(DeepLinkService::storedLinkFor(DeepLinkService::classify(c.text)), c.stored) << c.text.toStdString();
}

// A link host that begins where "invite/" does makes the host's form match there first.
TEST(LinkReaderPrechecks, HostBeginningAtTheInviteWordIsReadAsTheHostsForm)
{
    AppSettings::Scope settings;
    AppSettings::setLinkHosts({QStringLiteral("invite")}, {}, {});
    EXPECT_EQ(DeepLinkService::storedLinkFor(DeepLinkService::classify(QStringLiteral("invite/invite/abc"))),
              QStringLiteral("korvel://invite/abc"));
}

} // namespace
