#include "models/academy.h"
#include "record_test_support.h"
#include "sample_data.h"

#include <gtest/gtest.h>

namespace {
class AcademyTest : public FixedClockTest {};
} // namespace

TEST_F(AcademyTest, ReadsDefaultsAlternatesAndClamps)
{
    const Academy bare = Academy::fromJson(json(R"({"id":42.9})"));
    EXPECT_EQ(bare.id, 42);
    EXPECT_TRUE(bare.isPublic && bare.feedbackEnabled && bare.newMemberBadgeEnabled);
    EXPECT_EQ(bare.category, "study-groups");
    EXPECT_EQ(bare.maxMembers, 5000);
    EXPECT_EQ(bare.shopCommissionPercent, 10);
    EXPECT_EQ(bare.newMemberDays, 7);
    EXPECT_EQ(bare.owner, std::nullopt);
    EXPECT_EQ(bare.createdAt.millis(), nowMs());
    EXPECT_EQ(bare.updatedAt.millis(), nowMs());

    struct Case {
        const char *json;
        qint64 id, emeralds, pending, days;
        const char *badge;
    } cases[] = {
        {R"({"emeralds":null,"active_emeralds":30})", 0, 30, 0, 7, ""},
        {R"({"id":"5","balance":12})", 0, 12, 0, 7, ""},
        {R"({"id":null,"pending":5,"escrow_emeralds":9})", 0, 0, 5, 7, ""},
        {R"({"new_member_days":0})", 0, 0, 0, 1, ""},
        {R"({"new_member_days":45})", 0, 0, 0, 30, ""},
        {R"({"new_member_days":"3"})", 0, 0, 0, 7, ""},
        {R"({"verification_badge":"Official"})", 0, 0, 0, 7, "Official"},
        {R"({"custom_badge":"Mine","verification_badge":"Official"})", 0, 0, 0, 7, "Mine"},
    };
    for (const Case &c : cases) {
        const Academy a = Academy::fromJson(json(c.json));
        EXPECT_EQ(a.id, c.id) << c.json;
        EXPECT_EQ(a.emeralds, c.emeralds) << c.json;
        EXPECT_EQ(a.pendingEmeralds, c.pending) << c.json;
        EXPECT_EQ(a.newMemberDays, c.days) << c.json;
        EXPECT_EQ(a.customBadge, QString::fromUtf8(c.badge)) << c.json;
    }

    // Wrong kinds read as defaults; the reason takes any scalar as text.
    const Academy odd = Academy::fromJson(
        json(R"({"name":5,"is_public":"no","owner":"x","restriction_reason":3,"max_members":"9"})"));
    EXPECT_EQ(odd.name, QString());
    EXPECT_TRUE(odd.isPublic);
    EXPECT_EQ(odd.owner, std::nullopt);
    EXPECT_EQ(odd.restrictionReason, "3");
    EXPECT_EQ(odd.maxMembers, 5000);
}

TEST_F(AcademyTest, SampleMembershipsRoundTripThroughJson)
{
    const QJsonArray memberships = SampleData::array(QStringLiteral("academies.json"));
    ASSERT_GE(memberships.size(), 1);
    const Academy a = Academy::fromJson(memberships.at(0).toObject().value("academy").toObject());
    EXPECT_EQ(a.id, 1100000000000000001LL);
    EXPECT_EQ(a.ownerId, 1200000000000000001LL);
    EXPECT_EQ(a.tagList(), QStringList({"maths", "physics", "olympiad", "exam-prep"}));

    Academy withOwner = a;
    withOwner.owner = User::fromJson(SampleData::object(QStringLiteral("me.json")));
    withOwner.restrictedUntil = Timestamp::fromMicros(1'700'000'000'123'456LL);
    withOwner.restrictionReason = QStringLiteral("spam");
    const OrderedJson written = withOwner.toJson();
    const Academy back = Academy::fromJson(written.toJsonObject());
    EXPECT_EQ(back.toJson().toJson(), written.toJson());
    ASSERT_TRUE(back.owner);
    EXPECT_EQ(back.owner->id, 1200000000000000001LL);

    QStringList keys;
    const OrderedJson plain = a.toJson();
    for (const auto &[key, value] : *plain.objectItems())
        keys.append(key);
    EXPECT_FALSE(keys.contains("owner"));
    EXPECT_EQ(keys.mid(0, 12), QStringList({"id", "is_restricted", "restriction_id", "restriction_reason",
                                             "restricted_until", "created_at", "updated_at", "max_members",
                                             "online_count", "voice_count", "live_event_count",
                                             "upcoming_event_count"}));
    EXPECT_EQ(keys.size(), 35);
    EXPECT_EQ(keys.last(), "new_member_days");
}

TEST_F(AcademyTest, TagListInitialsAndCopy)
{
    Academy a = Academy::fromJson(json(R"({"id":1,"tags":",  ,maths, physics ,","name":"olympiad"})"));
    EXPECT_EQ(a.tagList(), QStringList({"maths", "physics"}));
    EXPECT_EQ(a.initials(), "O");
    a.name = QStringLiteral("𝔸lgebra");
    EXPECT_EQ(a.initials(), QString::fromUtf8("𝔸"));
    a.name = QStringLiteral(" x");
    EXPECT_EQ(a.initials(), " ");
    a.name.clear();
    EXPECT_EQ(a.initials(), "?");

    const Academy copy = a.copyWith({.name = QStringLiteral("New"), .newMemberDays = 90});
    EXPECT_EQ(copy.name, "New");
    EXPECT_EQ(copy.newMemberDays, 90);
    EXPECT_EQ(copy.tags, a.tags);
    EXPECT_EQ(copy.id, a.id);
}
