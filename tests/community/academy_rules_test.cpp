#include "providers/academy_rules.h"

#include <gtest/gtest.h>

namespace {

Academy academyRuleRecord(qint64 id, const QString &name)
{
    Academy a;
    a.id = id;
    a.name = name;
    return a;
}

AcademyCategory academyRuleCategory(qint64 count)
{
    AcademyCategory c;
    c.academyCount = count;
    return c;
}

} // namespace

TEST(AcademyRulesTest, MembershipLimitRefusesOnlyNewMembershipsFromTheHundredth)
{
    EXPECT_FALSE(AcademyRules::membershipLimitReached(0));
    EXPECT_FALSE(AcademyRules::membershipLimitReached(99));
    EXPECT_TRUE(AcademyRules::membershipLimitReached(100));
    EXPECT_TRUE(AcademyRules::membershipLimitReached(140));
    EXPECT_FALSE(AcademyRules::membershipLimitReached(100, true));
}

TEST(AcademyRulesTest, AlreadyMemberAnswerNeeds400Or409AndAKnownWord)
{
    struct AcademyAlreadyCase {
        int status;
        const char *body;
        bool already;
    };
    const AcademyAlreadyCase cases[] = {
        {409, R"({"error":"You are ALREADY in this academy"})", true},
        {400, R"({"error":"Member exists"})", true},
        {409, R"({"error":"Siz allaqachon a'zo sifatida mavjudsiz"})", true},
        {400, R"({"error":"Akademiyaga qo'shilgansiz"})", true},
        {400, R"({"error":"qoshilgan"})", true},
        {409, R"({"error":"joined before"})", true},
        {409, R"({"error":"Academy is full"})", false},
        {403, R"({"error":"already a member"})", false},
        {500, R"({"error":"member"})", false},
        {200, "already", false},
    };
    for (const AcademyAlreadyCase &c : cases)
        EXPECT_EQ(AcademyRules::isAlreadyMemberAnswer(c.status, QString::fromUtf8(c.body)), c.already) << c.status << " " << c.body;
}

TEST(AcademyRulesTest, SelectionKeepsTheFreshRecordElseTheFirstElseNone)
{
    const QList<Academy> fresh{academyRuleRecord(1, QStringLiteral("One")), academyRuleRecord(2, QStringLiteral("Two (renamed)"))};
    // The selected academy comes back as its fresh record.
    const auto kept = AcademyRules::selectAfterLoad(fresh, academyRuleRecord(2, QStringLiteral("Two")));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->id, 2);
    EXPECT_EQ(kept->name, QStringLiteral("Two (renamed)"));
    // Gone from the list, or nothing selected: the first.
    EXPECT_EQ(AcademyRules::selectAfterLoad(fresh, academyRuleRecord(9, QString()))->id, 1);
    EXPECT_EQ(AcademyRules::selectAfterLoad(fresh, std::nullopt)->id, 1);
    EXPECT_FALSE(AcademyRules::selectAfterLoad({}, academyRuleRecord(2, QString())));
}

TEST(AcademyRulesTest, DiscoverKeyAndQueryFromTheThreeInputs)
{
    struct AcademyDiscoverCase {
        std::optional<QString> category;
        std::optional<QString> query;
        QString sort;
        QString key;
        ApiQueryParams params;
    };
    const auto L = [](const char *k, const char *v) { return std::pair<QString, QString>(QString::fromUtf8(k), QString::fromUtf8(v)); };
    const AcademyDiscoverCase cases[] = {
        {QStringLiteral("Math "), QStringLiteral(" Algebra"), QString(), QStringLiteral("Math|recommended|algebra|50"),
         {L("limit", "50"), L("q", "Algebra"), L("category", "Math")}},
        {QStringLiteral("ALL"), QStringLiteral(" Foo "), QString(), QStringLiteral("all|recommended|foo|50"),
         {L("limit", "50"), L("q", "Foo")}},
        {std::nullopt, std::nullopt, QStringLiteral(" newest "), QStringLiteral("all|newest||50"),
         {L("limit", "50"), L("sort", "newest")}},
        {QStringLiteral("  "), QStringLiteral("   "), QStringLiteral("  "), QStringLiteral("all|recommended||50"), {L("limit", "50")}},
        // A blank around "all" keeps it a category for the request while the key folds it.
        {QStringLiteral(" all"), std::nullopt, QString(), QStringLiteral("all|recommended||50"),
         {L("limit", "50"), L("category", "all")}},
        {QStringLiteral("languages"), QStringLiteral("C++ & Co"), QStringLiteral("members"),
         QStringLiteral("languages|members|c++ & co|50"),
         {L("limit", "50"), L("q", "C++ & Co"), L("category", "languages"), L("sort", "members")}},
    };
    for (const AcademyDiscoverCase &c : cases) {
        EXPECT_EQ(AcademyRules::discoverCacheKey(c.category, c.sort, c.query), c.key);
        EXPECT_EQ(AcademyRules::discoverQuery(c.category, c.query, c.sort), c.params) << c.key.toStdString();
    }
}

TEST(AcademyRulesTest, DiscoverQueryValuesReachTheWireWithPlusEncoded)
{
    const QString encoded = ApiAddress::encodeQuery(AcademyRules::discoverQuery(std::nullopt, QStringLiteral("c++ a&b=c"), QString()));
    EXPECT_EQ(encoded, QStringLiteral("limit=50&q=c%2B%2B+a%26b%3Dc"));
}

TEST(AcademyRulesTest, TotalComesFromTheHeaderElseTheSumOfCounts)
{
    const QList<AcademyCategory> categories{academyRuleCategory(3), academyRuleCategory(4)};
    EXPECT_EQ(AcademyRules::totalFromHeader(QStringLiteral("120"), categories), 120);
    EXPECT_EQ(AcademyRules::totalFromHeader(QStringLiteral(" 0 "), categories), 0);
    EXPECT_EQ(AcademyRules::totalFromHeader(QStringLiteral("many"), categories), 7);
    EXPECT_EQ(AcademyRules::totalFromHeader(QStringLiteral("12.5"), categories), 7);
    EXPECT_EQ(AcademyRules::totalFromHeader(std::nullopt, categories), 7);
    EXPECT_EQ(AcademyRules::totalFromHeader(std::nullopt, {}), 0);
}
