#include "views/home/academy_rights.h"

#include <gtest/gtest.h>

namespace {

constexpr qint64 kMe = 10;
constexpr qint64 kOwner = 20;

Member rightsMember(qint64 bits)
{
    Member m;
    m.effectivePermissions = bits;
    return m;
}

TEST(AcademyRights, EachRightFollowsItsBits)
{
    // mayManageAcademy, mayManageGroups, mayCreateGroups, mayManageEvents, mayAccessSettings
    const struct {
        const char *who;
        std::optional<qint64> user;
        qint64 owner;
        std::optional<qint64> bits;
        bool manage, groups, create, events, settings;
    } cases[] = {
        {"owner without member", kMe, kMe, std::nullopt, true, true, true, true, true},
        {"signed out owner", std::nullopt, kMe, 0x80000000LL, false, false, false, false, false},
        {"no member", kMe, kOwner, std::nullopt, false, false, false, false, false},
        {"plain member", kMe, kOwner, 0x11F41, false, false, false, false, false},
        {"administrator", kMe, kOwner, 0x80000000LL, true, true, true, true, true},
        {"manage academy", kMe, kOwner, 0x8, true, true, true, true, true},
        {"all groups", kMe, kOwner, 0x100000000LL, false, true, true, false, true},
        {"hosts classes", kMe, kOwner, 0x40000, false, false, true, false, false},
        {"owns events", kMe, kOwner, 0x20000, false, false, true, false, false},
        {"all events", kMe, kOwner, 0x80000, false, false, false, true, false},
        {"roles", kMe, kOwner, 0x4, false, false, false, false, true},
        {"kick only", kMe, kOwner, 0x10, false, false, false, false, true},
        {"ban only", kMe, kOwner, 0x20, false, false, false, false, true},
        {"academy profile", kMe, kOwner, 0x100000, false, false, false, false, true},
        {"manage channels", kMe, kOwner, 0x2, false, false, false, false, false},
    };
    for (const auto &c : cases) {
        const std::optional<Member> member = c.bits ? std::optional<Member>(rightsMember(*c.bits)) : std::nullopt;
        const AcademyRights r = AcademyRights::compute(c.user, c.owner, member ? &*member : nullptr);
        EXPECT_EQ((std::array{r.mayManageAcademy, r.mayManageGroups, r.mayCreateGroups, r.mayManageEvents, r.mayAccessSettings}),
                  (std::array{c.manage, c.groups, c.create, c.events, c.settings}))
            << c.who;
    }
}

Channel pickChannel(qint64 id, const char *type, std::optional<qint64> category = std::nullopt)
{
    Channel c;
    c.id = id;
    c.type = QString::fromLatin1(type);
    c.categoryId = category;
    return c;
}

TEST(OnboardingChannelPick, StepsFindTheirChannelInStoreOrder)
{
    const QList<Channel> channels{pickChannel(1, "voice", 7), pickChannel(2, "stage", 8), pickChannel(3, "text", 7), pickChannel(4, "announcement"),
                                  pickChannel(5, "forum"), pickChannel(6, "queue", 8), pickChannel(9, "voice")};
    const auto connectable = [](const Channel &c) { return c.id == 6; };
    const auto writable = [](const Channel &c) { return c.id == 5; };
    const auto none = [](const Channel &) { return false; };
    const struct {
        const char *what;
        std::optional<qint64> channel;
        std::optional<qint64> category;
        const char *kind;
        bool mayAct;
        std::optional<qint64> expected;
    } cases[] = {
        {"named voice channel", 1, std::nullopt, "", true, 1},
        {"unknown id falls to the kind", 99, std::nullopt, "voice", true, 6},
        {"category prefers a non-call channel", std::nullopt, 7, "", true, 3},
        {"category of call channels gives its first", std::nullopt, 8, "", true, 2},
        {"empty category falls to the kind", std::nullopt, 42, "send_message", true, 5},
        {"voice: one the user may connect to", std::nullopt, std::nullopt, "voice", true, 6},
        {"voice: else the first call channel", std::nullopt, std::nullopt, "voice", false, 1},
        {"send_message: writable", std::nullopt, std::nullopt, "send_message", true, 5},
        {"send_message: else the first text or forum", std::nullopt, std::nullopt, "send_message", false, 3},
        {"other kinds: text, announcement or forum", std::nullopt, std::nullopt, "rules", true, 3},
    };
    for (const auto &c : cases) {
        const auto picked = OnboardingChannelPick::forStep(channels, c.channel, c.category, QString::fromLatin1(c.kind),
                                                           c.mayAct ? OnboardingChannelPick::Test(connectable) : none,
                                                           c.mayAct ? OnboardingChannelPick::Test(writable) : none);
        EXPECT_EQ(picked ? std::optional<qint64>(picked->id) : std::nullopt, c.expected) << c.what;
    }
    EXPECT_FALSE(OnboardingChannelPick::forStep({pickChannel(1, "voice")}, std::nullopt, std::nullopt, "send_message", writable, writable));
    EXPECT_EQ(OnboardingChannelPick::forVoice(channels, 3, connectable)->id, 3);
    EXPECT_EQ(OnboardingChannelPick::forVoice(channels, std::nullopt, connectable)->id, 6);
    EXPECT_EQ(OnboardingChannelPick::forVoice(channels, 0, none)->id, 1);
    EXPECT_FALSE(OnboardingChannelPick::forVoice({pickChannel(3, "text")}, std::nullopt, connectable));
}

} // namespace
