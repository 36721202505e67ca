#include "media_backend.h"
#include "services/moderation_service.h"

namespace {

class ModerationTest : public MediaBackend {
protected:
    void SetUp() override
    {
        MediaBackend::SetUp();
        QCoro::waitFor(moderation().bindAccount(std::nullopt));
        route("GET /api/v1/friends",
              QJsonArray{QJsonObject{{"status", "blocked"}, {"user_id", 1}, {"friend_id", 5},
                                     {"friend", QJsonObject{{"id", 5}, {"username", "eve"}}}},
                         QJsonObject{{"status", "blocked"}, {"user_id", 9}, {"friend_id", 1}},
                         QJsonObject{{"status", "accepted"}, {"user_id", 1}, {"friend_id", 6}},
                         QJsonObject{{"status", "blocked"}, {"user_id", 1}, {"friend_id", 7}},
                         QJsonObject{{"status", "blocked"}, {"user_id", 1}},
                         3});
        route("POST /api/v1/users/8/block", QJsonObject{}, 204);
        route("DELETE /api/v1/users/5/block", QJsonObject{}, 204);
    }
    void TearDown() override
    {
        QCoro::waitFor(moderation().bindAccount(std::nullopt));
        MediaBackend::TearDown();
    }
    static ModerationService &moderation() { return ModerationService::instance(); }
};

} // namespace

TEST_F(ModerationTest, StoredListFirstThenTheServers)
{
    preferences.values.insert(ModerationService::storageKey(1),
                              R"([{"id":3,"username":"old"},4,{"id":0},{"username":"x"},"7",-2])");
    routes.insert("GET /api/v1/friends", [](const SeenRequest &) { return Answer{Answer::hold}; });
    auto bind = moderation().bindAccount(1);
    // The stored list is there before the server answers.
    EXPECT_EQ(moderation().blockedIds(), (QList<qint64>{3, 4}));
    EXPECT_TRUE(moderation().isReady());
}

TEST_F(ModerationTest, RefreshTakesOnlyTheAccountsOwnBlocks)
{
    QCoro::waitFor(moderation().bindAccount(1));
    EXPECT_EQ(moderation().blockedIds(), (QList<qint64>{5, 7}));
    EXPECT_TRUE(moderation().isBlocked(5));
    EXPECT_FALSE(moderation().isBlocked(9));
    const auto list = moderation().getBlockedUsersList();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].value("display_name").toString(), "eve");
    EXPECT_EQ(list[1].value("username").toString(), "");
    // Stored for the account.
    const QJsonArray stored = QJsonDocument::fromJson(preferences.values.value(ModerationService::storageKey(1)).toUtf8()).array();
    EXPECT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[1].toObject(), (QJsonObject{{"id", 7}}));
}

TEST_F(ModerationTest, BlockAndUnblockGuards)
{
    EXPECT_FALSE(QCoro::waitFor(moderation().blockUser(8))); // no account
    QCoro::waitFor(moderation().bindAccount(1));
    const int before = server.count();
    EXPECT_FALSE(QCoro::waitFor(moderation().blockUser(1)));
    EXPECT_FALSE(QCoro::waitFor(moderation().blockUser(0)));
    EXPECT_FALSE(QCoro::waitFor(moderation().unblockUser(42)));
    EXPECT_EQ(server.count(), before);

    EXPECT_TRUE(QCoro::waitFor(moderation().blockUser(8, std::nullopt, std::nullopt, QString("mallory"))));
    EXPECT_TRUE(moderation().isBlocked(8));
    const auto list = moderation().getBlockedUsersList();
    EXPECT_EQ(list.last().value("display_name").toString(), "mallory");
    EXPECT_FALSE(list.last().value("blocked_at").toString().isEmpty());

    EXPECT_TRUE(QCoro::waitFor(moderation().unblockUser(5)));
    EXPECT_FALSE(moderation().isBlocked(5));

    route("POST /api/v1/users/9/block", QJsonObject{{"error", "nope"}}, 403);
    EXPECT_FALSE(QCoro::waitFor(moderation().blockUser(9)));
    EXPECT_FALSE(moderation().isBlocked(9));
}

TEST_F(ModerationTest, BlockAnsweredAfterARefreshStartedStillCounts)
{
    QCoro::waitFor(moderation().bindAccount(1));
    auto block = moderation().blockUser(8);
    auto refresh = moderation().refreshBlocklist();
    QCoro::waitFor(refresh);
    // The server blocked the user: that is reported as done.
    EXPECT_TRUE(QCoro::waitFor(block));
    EXPECT_TRUE(moderation().isBlocked(8));
}

TEST_F(ModerationTest, BlockOfAnEarlierAccountIsDropped)
{
    QCoro::waitFor(moderation().bindAccount(1));
    auto block = moderation().blockUser(8);
    auto rebind = moderation().bindAccount(2);
    EXPECT_FALSE(QCoro::waitFor(block));
    QCoro::waitFor(rebind);
    EXPECT_FALSE(moderation().isBlocked(8));
}

TEST_F(ModerationTest, Reports)
{
    ReportRequest report;
    report.targetType = ReportTargetType::message;
    report.targetId = 77;
    report.targetName = "msg";
    report.reason = "spam";
    report.academyId = 3;
    const QJsonObject body = report.toJson();
    EXPECT_FALSE(body.contains("channel_id"));
    EXPECT_FALSE(body.contains("academy_name"));
    EXPECT_FALSE(body.contains("custom_reason"));
    EXPECT_TRUE(body.value("target_avatar").isNull());
    EXPECT_EQ(body.value("academy_id").toInteger(), 3);
    EXPECT_EQ(body.value("target_type").toString(), "message");

    struct ReportCase {
        int status;
        QJsonObject answer;
        ReportSubmissionResult expected;
    };
    const QList<ReportCase> cases = {
        {201, {}, {true, false, std::nullopt}},
        {204, {}, {true, false, std::nullopt}},
        {429, {{"error", "slow down"}}, {false, true, std::nullopt}},
        {400, {{"error", "bad reason"}}, {false, false, QString("bad reason")}},
        {500, {}, {false, false, std::nullopt}},
    };
    for (const auto &c : cases) {
        route("POST /api/v1/reports", c.answer, c.status);
        EXPECT_EQ(QCoro::waitFor(moderation().submitReport(report)), c.expected) << c.status;
    }
}
