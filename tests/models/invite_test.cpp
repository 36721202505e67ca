#include "models/audit_log.h"
#include "models/invite.h"
#include "record_test_support.h"

#include <gtest/gtest.h>

namespace {
class InviteTest : public FixedClockTest {};
} // namespace

TEST_F(InviteTest, ReadsCodesAndExpiry)
{
    const Invite open = Invite::fromJson(json(R"({"id": 1800000000000000001, "code": "ABC", "max_uses": 10, "uses": 2,
        "academy_id": "1", "creator": {}})"));
    EXPECT_EQ(open.id, 1800000000000000001LL);
    EXPECT_EQ(open.code, QStringLiteral("ABC"));
    EXPECT_EQ(open.maxUses, 10);
    EXPECT_EQ(open.uses, 2);
    EXPECT_FALSE(open.expiresAt);
    EXPECT_FALSE(open.isExpired());
    EXPECT_EQ(open.toJson().toJson(), QByteArray(R"({"id":1800000000000000001,"code":"ABC","max_uses":10,"uses":2,"expires_at":null})"));

    const Invite dated = Invite::fromJson(json(R"({"code": 5, "expires_at": "2025-12-31T23:59:59Z"})"));
    EXPECT_EQ(dated.code, QString());
    EXPECT_TRUE(dated.isExpired()); // one second before now
    advanceMs(-1000);
    EXPECT_FALSE(dated.isExpired()); // exactly now is not after
    EXPECT_EQ(Invite::fromJson(dated.toJson().toJsonObject()).expiresAt, dated.expiresAt);
}

TEST_F(InviteTest, ReadsAuditEntries)
{
    const AuditLog a = AuditLog::fromJson(json(R"({"id": 1900000000000000001, "user_id": 1200000000000000001,
        "user": {"id": 1200000000000000001, "username": "me"}, "action": "CHANNEL_CREATE", "target_name": "general",
        "target_id": "x", "reason": 5, "created_at": "2025-03-01T08:00:00.123456Z"})"));
    EXPECT_EQ(a.userId, 1200000000000000001LL);
    ASSERT_TRUE(a.user);
    EXPECT_EQ(a.action, QStringLiteral("CHANNEL_CREATE"));
    EXPECT_EQ(a.targetName, QStringLiteral("general"));
    EXPECT_EQ(a.createdAt.toIsoString(), QStringLiteral("2025-03-01T08:00:00.123456Z"));
    EXPECT_EQ(AuditLog::fromJson(a.toJson().toJsonObject()).createdAt, a.createdAt);

    const AuditLog bare = AuditLog::fromJson(json(R"({"user": 3, "action": null, "created_at": "garbage"})"));
    EXPECT_FALSE(bare.user);
    EXPECT_EQ(bare.action, QString());
    EXPECT_EQ(bare.createdAt.millis(), nowMs());
}
