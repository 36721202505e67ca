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

} // namespace
