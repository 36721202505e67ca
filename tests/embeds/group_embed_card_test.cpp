#include "embed_backend.h"

#include "l10n/app_localizations.h"
#include "providers/group_provider.h"
#include "test_languages.h"
#include "views/chat/embeds/group_embed_card.h"

#include <QSignalSpy>

namespace {

constexpr qint64 kOpen = 1600000000000000011;
constexpr qint64 kInviteOnly = 1600000000000000012;
constexpr qint64 kMonthly = 1600000000000000013;
constexpr qint64 kOnce = 1600000000000000014;
constexpr qint64 kFull = 1600000000000000015;

class GroupEmbedCardTest : public EmbedBackend {
protected:
    void SetUp() override
    {
        EmbedBackend::SetUp();
        GroupEmbedCard::clearCache();
    }
    void TearDown() override
    {
        GroupEmbedCard::clearCache();
        EmbedBackend::TearDown();
    }

    std::unique_ptr<GroupEmbedCard> card(qint64 id, const QString &code = QString())
    {
        auto out = std::make_unique<GroupEmbedCard>();
        out->setGroupProvider(&groups);
        out->setAcademyProvider(nullptr);
        out->setInputs(id, code);
        return out;
    }
    bool loaded(const GroupEmbedCard &c) { return settle([&] { return !c.loading(); }); }

    GroupProvider groups;
};

TEST_F(GroupEmbedCardTest, FacesAndActionsForEachJoinRule)
{
    const struct {
        qint64 id;
        QString code;
        QString action;
        QString label;
    } cases[] = {
        {kOpen, QString(), QStringLiteral("join"), QStringLiteral("Join group")},
        {kInviteOnly, QStringLiteral("StudyInvite"), QStringLiteral("join"), QStringLiteral("Join group")},
        {kMonthly, QString(), QStringLiteral("join"), QStringLiteral("150 / mo")},
        {kOnce, QString(), QStringLiteral("join"), QStringLiteral("900")},
        {kFull, QString(), QStringLiteral("full"), QStringLiteral("Join group")},
    };
    for (const auto &c : cases) {
        auto shown = card(c.id, c.code);
        ASSERT_TRUE(loaded(*shown)) << c.id;
        EXPECT_EQ(shown->face(), QStringLiteral("group")) << c.id;
        EXPECT_EQ(shown->faceKey(), QStringLiteral("group_embed_") + QString::number(c.id));
        EXPECT_EQ(shown->action(), c.action) << c.id;
        EXPECT_EQ(shown->joinLabel(), c.label) << c.id;
    }
    auto full = card(kFull);
    ASSERT_TRUE(loaded(*full));
    EXPECT_EQ(full->capacityLabel(), QStringLiteral("2 / 2"));
    EXPECT_TRUE(full->full());
    // An invite-only group without the code is not even shown by the server.
    auto hidden = card(kInviteOnly);
    ASSERT_TRUE(loaded(*hidden));
    EXPECT_EQ(hidden->face(), QStringLiteral("error"));
}

TEST_F(GroupEmbedCardTest, AnInviteLinkIsCachedUnderItsCodeAndTheGroupsId)
{
    auto byCode = card(0, QStringLiteral("StudyInvite"));
    ASSERT_TRUE(loaded(*byCode));
    EXPECT_EQ(byCode->face(), QStringLiteral("group"));
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/group-invites/StudyInvite")), 1);
    EXPECT_EQ(GroupEmbedCard::cache().keys(),
              (QStringList{QStringLiteral("g:0:StudyInvite"), QStringLiteral("g:1600000000000000012:StudyInvite")}));
    auto again = card(kInviteOnly, QStringLiteral("  StudyInvite "));
    EXPECT_EQ(again->face(), QStringLiteral("group")); // from the cache, no skeleton
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/groups/1600000000000000012")), 0);
}

TEST_F(GroupEmbedCardTest, CodesThatAreNotPlainCodesSendNothing)
{
    for (const QString &code : {QStringLiteral("x/../../1600000000000000011/join"), QStringLiteral("a?b=c"), QStringLiteral("a b")}) {
        auto c = card(0, code);
        EXPECT_EQ(c->face(), QStringLiteral("error")) << code.toStdString();
        auto withId = card(kOpen, code);
        EXPECT_EQ(withId->face(), QStringLiteral("error")) << code.toStdString();
    }
    QTest::qWait(50);
    const QJsonArray log = QJsonDocument::fromJson(http(QStringLiteral("/__test__/requests"), "GET")).array();
    for (const QJsonValue &entry : log)
        EXPECT_FALSE(entry.toObject().value(QStringLiteral("path")).toString().startsWith(QLatin1String("/api/v1/")));
}

TEST_F(GroupEmbedCardTest, JoiningAnOpenGroupShowsJoinedFromItsOwnCopy)
{
    auto c = card(kOpen);
    ASSERT_TRUE(loaded(*c));
    QSignalSpy toasts(c.get(), &GroupEmbedCard::toastRequested);
    c->join();
    EXPECT_TRUE(c->joining());
    ASSERT_TRUE(settle([&] { return !c->joining(); }));
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/groups/1600000000000000011/join")), 1);
    EXPECT_EQ(c->action(), QStringLiteral("joined"));
    EXPECT_EQ(c->capacityLabel(), QStringLiteral("8"));
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts.at(0).at(1).toString(), AppLocalizations::current().groupEmbedJoined());

    // The server now counts the user: a second card's join is refused with the server's text.
    GroupEmbedCard::clearCache();
    auto again = card(kOpen);
    ASSERT_TRUE(loaded(*again));
    QSignalSpy againToasts(again.get(), &GroupEmbedCard::toastRequested);
    again->join();
    ASSERT_TRUE(settle([&] { return againToasts.count() == 1; }));
    EXPECT_EQ(againToasts.at(0).at(0).toString(), QStringLiteral("error"));
    EXPECT_FALSE(againToasts.at(0).at(1).toString().isEmpty());
}

TEST_F(GroupEmbedCardTest, FullPaidAndInviteOnlyGroupsNeverJoinFromTheCard)
{
    auto full = card(kFull);
    ASSERT_TRUE(loaded(*full));
    QSignalSpy fullToasts(full.get(), &GroupEmbedCard::toastRequested);
    full->join();
    ASSERT_EQ(fullToasts.count(), 1);
    EXPECT_EQ(fullToasts.at(0).at(1).toString(), AppLocalizations::current().groupEmbedCapacityReached());

    auto paid = card(kMonthly);
    ASSERT_TRUE(loaded(*paid));
    QSignalSpy details(paid.get(), &GroupEmbedCard::detailsRequested);
    paid->join();
    EXPECT_EQ(details.count(), 1);
    QTest::qWait(50);
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/groups/1600000000000000015/join")), 0);
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/groups/1600000000000000013/join")), 0);
}

TEST_F(GroupEmbedCardTest, AnInviteLinkJoinsByAcceptingTheInvite)
{
    auto c = card(kInviteOnly, QStringLiteral("StudyInvite"));
    ASSERT_TRUE(loaded(*c));
    c->join();
    ASSERT_TRUE(settle([&] { return !c->joining() && c->action() == QLatin1String("joined"); }));
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/group-invites/StudyInvite/accept")), 1);
}

TEST_F(GroupEmbedCardTest, ADeletedGroupTurnsIntoNotFoundWithoutRetry)
{
    auto c = card(kOpen);
    ASSERT_TRUE(loaded(*c));
    const int before = c->rebuilds();
    groups.markGroupDeleted(kOpen);
    EXPECT_EQ(c->face(), QStringLiteral("error"));
    EXPECT_TRUE(c->deleted());
    EXPECT_EQ(c->errorText(), AppLocalizations::current().groupEmbedNotFound());
    EXPECT_EQ(c->rebuilds(), before + 1);
    EXPECT_FALSE(GroupEmbedCard::getCached(kOpen));
    // Notices that change nothing the card shows do not rebuild it.
    emit groups.changed();
    EXPECT_EQ(c->rebuilds(), before + 1);
}

TEST_F(GroupEmbedCardTest, TransientFailuresWaitAndRecoverWhenTheNetworkReturns)
{
    fault(QStringLiteral("status"), QStringLiteral("/api/v1/groups/1600000000000000011"), 503, 3);
    auto c = card(kOpen);
    ASSERT_TRUE(loaded(*c));
    EXPECT_EQ(c->face(), QStringLiteral("error"));
    EXPECT_TRUE(c->waitingForConnection());
    EXPECT_EQ(c->errorText(), AppLocalizations::current().deepLinkWaitingForConnectionDesc());
    EXPECT_TRUE(c->reconnectRegistered());
    networkReturns();
    ASSERT_TRUE(settle([&] { return c->face() == QLatin1String("group"); }));
    EXPECT_FALSE(c->reconnectRegistered());
}

TEST(GroupEmbedCardCache, ExpiresAfterFiveMinutesOnItsClock)
{
    qint64 now = 0;
    GroupEmbedCard::cache().setClock([&now] { return now; });
    GroupEmbedCard::clearCache();
    GroupEmbedCard::setCache(12, QJsonObject{{QStringLiteral("id"), 12}});
    GroupEmbedCard::setCache(12, QJsonObject{{QStringLiteral("id"), 12}}, QStringLiteral("abc"));
    GroupEmbedCard::setCache(123, QJsonObject{{QStringLiteral("id"), 123}});
    now = 300000;
    EXPECT_TRUE(GroupEmbedCard::getCached(12));
    GroupEmbedCard::invalidate(12);
    EXPECT_EQ(GroupEmbedCard::cache().keys(), QStringList{QStringLiteral("g:123")});
    now = 301000;
    EXPECT_FALSE(GroupEmbedCard::getCached(123));
    EXPECT_EQ(GroupEmbedCard::cache().size(), 0);
    GroupEmbedCard::cache().setClock(AppClock::monotonicMsSource());
}

TEST(AcademyGroupRecord, ColoursCapacityAndPaidRules)
{
    const auto group = [](const char *json) { return AcademyGroup::fromJson(QJsonDocument::fromJson(json).object()); };
    EXPECT_EQ(group(R"({"color":"#ff0000"})").parsedColor(), QColor(QStringLiteral("#ff0000")));
    EXPECT_EQ(group(R"({"color":"red"})").parsedColor(), QColor(QStringLiteral("#10B981")));
    EXPECT_EQ(group(R"({"color":"#ff00001"})").parsedColor(), QColor(QStringLiteral("#10B981")));
    EXPECT_EQ(group(R"({"member_count":3})").capacityLabel(), QStringLiteral("3"));
    EXPECT_EQ(group(R"({"member_count":3,"max_members":0})").isFull(), false);
    EXPECT_EQ(group(R"({"member_count":3,"max_members":3})").isFull(), true);
    EXPECT_TRUE(group(R"({"join_mode":"paid","price_emeralds":5})").isPaidWithPrice());
    EXPECT_FALSE(group(R"({"is_paid":true,"price_emeralds":0})").isPaidWithPrice());
    EXPECT_EQ(group(R"({"id":"7","name":"x","creator":{"username":"u"}})").creatorName, QStringLiteral("u"));
    const AcademyGroup round = group(R"({"id":7,"name":"n","max_members":4,"member_count":2,"period_type":"monthly"})");
    EXPECT_EQ(AcademyGroup::fromJson(round.toJson()), round);
}

TEST(GroupEmbedTexts, InThreeLanguages)
{
    EXPECT_EQ(en.groupPerMonth(150), QStringLiteral("150 / mo"));
    EXPECT_EQ(ru.groupPerMonth(150), QStringLiteral("150 / мес"));
    EXPECT_EQ(uz.groupPerMonth(150), QStringLiteral("150 / oy"));
    for (const AppLocalizations *l : {&en, &ru, &uz}) {
        EXPECT_FALSE(l->groupEmbedNotFound().isEmpty());
        EXPECT_FALSE(l->groupEmbedInviteOnly().isEmpty());
    }
}

} // namespace
