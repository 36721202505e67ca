#include "views/home/open_by_id_rules.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace open_by_id_rules_test {
using namespace OpenByIdRules;

TEST(OpenByIdRules, JoinPathEncodesTheCodeAsOneSegment)
{
    const struct {
        qint64 academy;
        QString code;
        std::optional<QString> path;
    } cases[] = {
        {5, QString(), QStringLiteral("/api/v1/academies/5/members")},
        {5, QStringLiteral("   "), QStringLiteral("/api/v1/academies/5/members")},
        {0, QStringLiteral(" \t"), std::nullopt},
        {0, QString(), std::nullopt},
        {5, QStringLiteral("Ab12"), QStringLiteral("/api/v1/invites/Ab12/accept")},
        {0, QStringLiteral(" Ab12 "), QStringLiteral("/api/v1/invites/Ab12/accept")},
        // Reserved characters never split the path or add a query.
        {5, QStringLiteral("c++/x?y=1#z"), QStringLiteral("/api/v1/invites/c%2B%2B%2Fx%3Fy%3D1%23z/accept")},
        {5, QStringLiteral("../admin"), QStringLiteral("/api/v1/invites/..%2Fadmin/accept")},
        {5, QStringLiteral("a b%20"), QStringLiteral("/api/v1/invites/a%20b%2520/accept")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(academyJoinPath(c.academy, c.code), c.path) << c.code.toStdString();
}

TEST(OpenByIdRules, JoinOutcomeByStatus)
{
    const std::pair<int, JoinOutcome> cases[] = {
        {200, JoinOutcome::joined},  {201, JoinOutcome::joined},  {204, JoinOutcome::joined},  {409, JoinOutcome::joined},
        {403, JoinOutcome::refused}, {404, JoinOutcome::refused}, {410, JoinOutcome::refused}, {400, JoinOutcome::failed},
        {401, JoinOutcome::failed},  {429, JoinOutcome::failed},  {500, JoinOutcome::failed},  {503, JoinOutcome::failed},
        {0, JoinOutcome::failed},
    };
    for (const auto &[status, outcome] : cases)
        EXPECT_EQ(joinOutcome(status), outcome) << status;
}

TEST(OpenByIdRules, ChannelAnswerAcademyIdIsReadExactly)
{
    const std::pair<const char *, qint64> cases[] = {
        {R"({"academy_id": 1100000000000000001})", 1100000000000000001},
        {R"({"academy_id": "1100000000000000001"})", 1100000000000000001},
        {R"({"academy": {"id": 1100000000000000002}})", 1100000000000000002},
        {R"({"academy": {"id": "1100000000000000002"}})", 1100000000000000002},
        {R"({"academy_id": 0, "academy": {"id": 7}})", 7},
        {R"({})", 0},
        {R"({"academy_id": null})", 0},
        {R"({"academy_id": 1.5})", 0},
        {R"({"academy_id": "12a"})", 0},
        {R"({"academy_id": " 12"})", 0},
        {R"({"academy_id": "+12"})", 0},
        {R"({"academy_id": "-12"})", 0},
        {R"({"academy_id": "1e3"})", 0},
        {R"({"academy_id": ""})", 0},
        {R"({"academy_id": "99999999999999999999"})", 0},
        {R"({"academy_id": true})", 0},
        {R"({"academy_id": -4})", 0},
    };
    for (const auto &[json, id] : cases)
        EXPECT_EQ(channelAnswerAcademyId(QJsonDocument::fromJson(json).object()), id) << json;
}

} // namespace open_by_id_rules_test
