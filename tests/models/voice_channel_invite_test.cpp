#include "utils/app_settings.h"
#include "models/voice_channel_invite.h"
#include "record_test_support.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

struct Expect {
    qint64 academyId;
    qint64 channelId;
    std::optional<QString> type;
    std::optional<QString> role;
    std::optional<QString> invite;
};

std::optional<QString> t(const char *s) { return QString::fromUtf8(s); }
constexpr std::nullopt_t none = std::nullopt;

VoiceChannelInvite invite(qint64 a, qint64 c, std::optional<QString> type, std::optional<QString> role,
                          std::optional<QString> code)
{
    return VoiceChannelInvite{a, c, std::move(type), std::move(role), std::move(code)};
}

class VoiceInviteTest : public ::testing::Test {
protected:
    AppSettings::Scope settings; // the defaults, whatever the environment says
    void SetUp() override
    {
        AppSettings::setPublicWebOrigin(QUrl(QStringLiteral("https://korvel.uz")));
        AppSettings::setServiceHosts({QStringLiteral("korvel.uz"), QStringLiteral("app.korvel.uz")});
    }
};

} // namespace

TEST_F(VoiceInviteTest, ReadsTagsAndServiceLinks)
{
    struct Case {
        const char *text;
        Expect expected;
    } cases[] = {
        {"see <vc_invite:12:34:stage:speaker> now", {12, 34, t("stage"), t("speaker"), none}},
        {"<vc_invite:12:34:voice:member:ABC>", {12, 34, t("voice"), none, t("ABC")}},
        {"<vc_invite:0:34> and <vc_invite:5:6>", {}}, // only the first tag counts
        {"<vc_invite:1:2:a b>", {}},
        {"korvel://academy/12/channels/34?type=queue", {12, 34, t("queue"), none, none}},
        {"korvel://academy/12/34", {12, 34, none, none, none}},
        {"korvel://academies/12/x/channel/34?role=member", {12, 34, none, t("member"), none}},
        {"  'korvel://academy/12/channels/34?invite=ABC).' ", {12, 34, none, none, t("ABC).")}},
        {"academy/12/channels/34?invite=ABC).", {12, 34, none, none, t("ABC")}},
        {"https://korvel.uz/academy/12/channels/34?type=stage&role=speaker&invite=a%20b+c", {12, 34, t("stage"), t("speaker"), t("a b c")}},
        {"https://WWW.Korvel.UZ/academies/7/channel/8?type=voice&type=queue", {7, 8, t("queue"), none, none}},
        {"https://app.korvel.uz:443/x/academy/7/y/channels/8/z", {7, 8, none, none, none}},
        {"join me: https://korvel.uz/academy/12/channels/34?type=voice!", {12, 34, t("voice"), none, none}},
        {"(korvel.uz/academy/12/channels/34)", {12, 34, none, none, none}},
        {"**www.korvel.uz/Academy/12/Channels/34?invite=%zz**", {12, 34, none, none, none}},
        {"go korvel://academy/9/channels/10?invite=X%E2%82", {9, 10, none, none, none}},
    };
    for (const Case &c : cases) {
        const auto parsed = VoiceChannelInvite::tryParse(QString::fromUtf8(c.text));
        if (c.expected.academyId == 0) {
            EXPECT_FALSE(parsed) << c.text;
            continue;
        }
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, invite(c.expected.academyId, c.expected.channelId, c.expected.type, c.expected.role,
                                  c.expected.invite))
            << c.text << " -> " << parsed->toTag().toStdString() << " invite=" << parsed->inviteText().toStdString();
    }
}

TEST_F(VoiceInviteTest, LinksToOtherHostsStayPlainLinks)
{
    for (const char *text : {
             "https://evil.com/academy/12/channels/34",
             "https://evil.com/x?next=academy/12/channels/34",
             "evil.com/academy/12/channels/34",
             "https://korvel.uz.evil.com/academy/12/channels/34",
             "https://korvel.uz@evil.com/academy/12/channels/34",
             "https://evil.com\\@korvel.uz/academy/12/channels/34",
             "https://evil.com\\\\@korvel.uz/academy/12/channels/34",
             "https://evilkorvel.uz/academy/12/channels/34",
             "https://academy/12/channels/34",
             "http://academies/12/34",
             "ftp://korvel.uz/academy/12/channels/34",
             "see https://evil.com/_academy/12/channels/34 now",
             "C:/academy/12/channels/34",
             "academy/0/channels/34",
             "academy/99999999999999999999/channels/34",
             "",
         }) {
        EXPECT_FALSE(VoiceChannelInvite::tryParse(QString::fromUtf8(text))) << text;
    }

    // A service host from the settings counts, and the web origin's host always does.
    AppSettings::setServiceHosts({QStringLiteral("school.example")});
    EXPECT_TRUE(VoiceChannelInvite::tryParse(QStringLiteral("https://school.example/academy/1/channels/2")));
    EXPECT_TRUE(VoiceChannelInvite::tryParse(QStringLiteral("https://korvel.uz/academy/1/channels/2")));
    EXPECT_FALSE(VoiceChannelInvite::tryParse(QStringLiteral("https://app.korvel.uz/academy/1/channels/2")));
    // Host names from settings are text, not pattern.
    AppSettings::setServiceHosts({QStringLiteral("a.b")});
    EXPECT_FALSE(VoiceChannelInvite::tryParse(QStringLiteral("https://axb/academy/1/channels/2")));
}

TEST_F(VoiceInviteTest, WritesTagsAndLinks)
{
    struct Case {
        VoiceChannelInvite invite;
        const char *tag;
        const char *url;
    } cases[] = {
        {invite(12, 34, none, none, none), "<vc_invite:12:34>", "https://korvel.uz/academy/12/channels/34"},
        {invite(12, 34, t("stage"), none, none), "<vc_invite:12:34:stage>",
         "https://korvel.uz/academy/12/channels/34?type=stage"},
        {invite(12, 34, none, t("speaker"), none), "<vc_invite:12:34:voice:speaker>",
         "https://korvel.uz/academy/12/channels/34?role=speaker"},
        {invite(12, 34, t(""), t(""), t("ABC")), "<vc_invite:12:34:voice:member:ABC>",
         "https://korvel.uz/academy/12/channels/34?invite=ABC"},
        {invite(1, 2, t("queue"), t("speaker"), t("a b&c+é")), "<vc_invite:1:2:queue:speaker:a b&c+é>",
         "https://korvel.uz/academy/1/channels/2?type=queue&role=speaker&invite=a+b%26c%2B%C3%A9"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.invite.toTag(), QString::fromUtf8(c.tag));
        EXPECT_EQ(c.invite.toUrl(), QString::fromUtf8(c.url));
    }

    // A link reads back as the invite it came from (a tag drops the role "member").
    const VoiceChannelInvite full = invite(1100000000000000001, 1300000000000000004, t("stage"), t("speaker"), t("a b&c+é"));
    EXPECT_EQ(VoiceChannelInvite::tryParse(full.toUrl()), full);
    EXPECT_EQ(VoiceChannelInvite::tryParse(full.toTag().replace(QStringLiteral("a b&c+é"), QStringLiteral("ABC"))),
              invite(1100000000000000001, 1300000000000000004, t("stage"), t("speaker"), t("ABC")));
    EXPECT_NE(VoiceChannelInvite::tryParse(QStringLiteral("korvel://academy/1/channels/2?role=member")),
              VoiceChannelInvite::tryParse(QStringLiteral("<vc_invite:1:2:voice:member>")));

    AppSettings::setPublicWebOrigin(QUrl(QStringLiteral("http://127.0.0.1:8080/")));
    EXPECT_EQ(invite(1, 2, none, none, none).toUrl(), QStringLiteral("http://127.0.0.1:8080/academy/1/channels/2"));
    EXPECT_TRUE(VoiceChannelInvite::tryParse(QStringLiteral("http://127.0.0.1:8080/academy/1/channels/2")));
}

TEST_F(VoiceInviteTest, FlagsEqualityAndHashCompareEveryField)
{
    const VoiceChannelInvite a = invite(1, 2, t("stage"), t("speaker"), none);
    EXPECT_TRUE(a.isStage());
    EXPECT_TRUE(a.isSpeaker());
    EXPECT_FALSE(a.isQueue());
    EXPECT_FALSE(invite(1, 2, t("Queue"), none, none).isQueue());
    EXPECT_NE(invite(1, 2, t(""), none, none), invite(1, 2, none, none, none));
    QSet<VoiceChannelInvite> set{a, a, invite(1, 2, t("stage"), t("speaker"), t(""))};
    EXPECT_EQ(set.size(), 2);
}

TEST_F(VoiceInviteTest, TryParseReturnsOnArbitraryText)
{
    const QList<QByteArray> seeds = {
        "<vc_invite:12:34:stage:speaker:ABC>", "korvel://academy/12/channels/34?type=queue&invite=%E2%82%AC",
        "https://korvel.uz/academy/1/channels/2?x=1", "academy/1/channel/2?type=)]).",
        QByteArray("https://korvel.uz/") + QByteArray(3000, 'a') + "/academy/1/channels/2",
        QByteArray(4000, '/') + "academy/1/channels/2", QByteArray(2000, '%'),
    };
    for (const QByteArray &bytes : garbledInputs(seeds, 3000)) {
        const auto parsed = VoiceChannelInvite::tryParse(QString::fromUtf8(bytes));
        if (parsed) {
            EXPECT_GT(parsed->academyId, 0);
            EXPECT_GT(parsed->channelId, 0);
        }
    }
}
