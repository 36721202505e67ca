#include "embed_backend.h"

#include "l10n/app_localizations.h"
#include "views/chat/embeds/invite_embed_card.h"

#include <QSignalSpy>

namespace {

class InviteEmbedCardTest : public EmbedBackend {
protected:
    void SetUp() override
    {
        EmbedBackend::SetUp();
        InviteEmbedCard::clearCache();
    }
    void TearDown() override
    {
        InviteEmbedCard::clearCache();
        EmbedBackend::TearDown();
    }

    std::unique_ptr<InviteEmbedCard> card(const QString &code, std::optional<qint64> academyId = std::nullopt, bool prominent = false)
    {
        auto out = std::make_unique<InviteEmbedCard>();
        out->setAcademyProvider(nullptr);
        out->setProminent(prominent);
        out->setInputs(code, academyId);
        return out;
    }
    bool loaded(const InviteEmbedCard &c) { return settle([&] { return !c.loading(); }); }
};

TEST_F(InviteEmbedCardTest, LoadsOnceAndShowsTheCachedPreviewToTheNextCard)
{
    auto first = card(QStringLiteral("EnglishClub"));
    EXPECT_EQ(first->face(), QStringLiteral("skeleton"));
    ASSERT_TRUE(loaded(*first));
    EXPECT_EQ(first->face(), QStringLiteral("preview"));
    EXPECT_EQ(first->faceKey(), QStringLiteral("invite_loaded_1100000000000000002"));
    EXPECT_EQ(first->name(), QStringLiteral("English Speaking Club"));
    EXPECT_EQ(first->initials(), QStringLiteral("ES"));

    auto second = card(QStringLiteral("EnglishClub"));
    EXPECT_EQ(second->face(), QStringLiteral("preview")); // at once, no skeleton
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/invites/EnglishClub")), 1);
    EXPECT_TRUE(InviteEmbedCard::getCached(QStringLiteral("EnglishClub")));
}

TEST_F(InviteEmbedCardTest, CodesThatAreNotPlainCodesSendNothing)
{
    for (const QString &code : {QStringLiteral("../academies/1100000000000000016"), QStringLiteral("x?invite=1"),
                                QStringLiteral("a b"), QString(200, u'a')}) {
        auto c = card(code);
        EXPECT_EQ(c->face(), QStringLiteral("invalid")) << code.toStdString();
        c->join();
        EXPECT_FALSE(c->joining());
    }
    auto nothing = card(QString());
    EXPECT_EQ(nothing->face(), QStringLiteral("invalid"));
    QTest::qWait(50);
    const QJsonArray log = QJsonDocument::fromJson(http(QStringLiteral("/__test__/requests"), "GET")).array();
    for (const QJsonValue &entry : log)
        EXPECT_FALSE(entry.toObject().value(QStringLiteral("path")).toString().startsWith(QLatin1String("/api/v1/")))
            << entry.toObject().value(QStringLiteral("path")).toString().toStdString();
}

TEST_F(InviteEmbedCardTest, RefusedInviteShowsTheServersTextAndIsNotRetried)
{
    auto c = card(QStringLiteral("OldInvite"));
    ASSERT_TRUE(loaded(*c));
    EXPECT_EQ(c->face(), QStringLiteral("invalid"));
    EXPECT_EQ(c->faceKey(), QStringLiteral("invite_error"));
    EXPECT_FALSE(c->errorText().isEmpty());
    EXPECT_FALSE(c->reconnectRegistered());
    EXPECT_FALSE(InviteEmbedCard::getCached(QStringLiteral("OldInvite")));
}

TEST_F(InviteEmbedCardTest, TransientFailuresWaitWithTheRightWording)
{
    const struct {
        int status;
        bool serverTrouble;
    } cases[] = {{502, true}, {503, true}, {408, false}};
    for (const auto &c : cases) {
        InviteEmbedCard::clearCache();
        fault(QStringLiteral("status"), QStringLiteral("/api/v1/invites/EnglishClub"), c.status, 3); // every attempt
        auto waiting = card(QStringLiteral("EnglishClub"));
        ASSERT_TRUE(loaded(*waiting));
        EXPECT_EQ(waiting->face(), QStringLiteral("waiting")) << c.status;
        EXPECT_EQ(waiting->serverTrouble(), c.serverTrouble) << c.status;
        EXPECT_TRUE(waiting->reconnectRegistered());
        control(QStringLiteral("reset"));
    }
}

TEST_F(InviteEmbedCardTest, AWaitingCardRecoversWhenTheNetworkReturnsAndLetsGo)
{
    fault(QStringLiteral("status"), QStringLiteral("/api/v1/invites/EnglishClub"), 503, 3);
    auto c = card(QStringLiteral("EnglishClub"));
    ASSERT_TRUE(loaded(*c));
    ASSERT_EQ(c->face(), QStringLiteral("waiting"));
    // A plain card never retries on a timer.
    timer.advance(60000);
    QTest::qWait(50);
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/invites/EnglishClub")), 3);

    networkReturns();
    ASSERT_TRUE(settle([&] { return c->face() == QLatin1String("preview"); }));
    EXPECT_FALSE(c->reconnectRegistered());
}

TEST_F(InviteEmbedCardTest, AProminentCardRetriesTenTimesOnItsTimerThenWaits)
{
    // Each load makes 4 attempts (3 transient retries); 1 load and 10 timed retries all fail.
    fault(QStringLiteral("status"), QStringLiteral("/api/v1/invites/EnglishClub"), 503, 44);
    auto c = card(QStringLiteral("EnglishClub"), std::nullopt, true);
    ASSERT_TRUE(settle([&] { return c->autoRetryCount() == 10 && !c->loading(); }, 1000));
    EXPECT_EQ(c->face(), QStringLiteral("waiting"));
    timer.advance(60000);
    QTest::qWait(50);
    EXPECT_EQ(c->autoRetryCount(), 10);
    EXPECT_EQ(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/invites/EnglishClub")), 44);
    EXPECT_TRUE(c->reconnectRegistered()); // still waits for the network

    c->retry(); // "Try again" restarts the count and, the faults used up, loads
    ASSERT_TRUE(settle([&] { return c->face() == QLatin1String("preview"); }));
    EXPECT_EQ(c->autoRetryCount(), 0);
}

TEST_F(InviteEmbedCardTest, JoiningByCodeChangesMembershipAndAskesToOpen)
{
    auto c = card(QStringLiteral("ChessClub"));
    ASSERT_TRUE(loaded(*c));
    QSignalSpy joined(c.get(), &InviteEmbedCard::joined);
    QSignalSpy open(c.get(), &InviteEmbedCard::openAcademyRequested);
    QSignalSpy toasts(c.get(), &InviteEmbedCard::toastRequested);
    c->join();
    EXPECT_TRUE(c->joining());
    ASSERT_TRUE(settle([&] { return open.count() == 1; }));
    EXPECT_EQ(joined.count(), 1);
    EXPECT_TRUE(c->member());
    EXPECT_EQ(open.at(0).at(0).toString(), QStringLiteral("1100000000000000014"));
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), QStringLiteral("success"));
    EXPECT_EQ(toasts.at(0).at(1).toString(), AppLocalizations::current().joinedAcademy(QStringLiteral("Chess Club Tashkent")));
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/invites/ChessClub/accept")), 1);

    // The academy now counts the sample user: a second accept answers 409, still a join.
    InviteEmbedCard::clearCache();
    auto again = card(QStringLiteral("ChessClub"));
    ASSERT_TRUE(loaded(*again));
    QSignalSpy againJoined(again.get(), &InviteEmbedCard::joined);
    again->join();
    ASSERT_TRUE(settle([&] { return againJoined.count() == 1; }));
    EXPECT_TRUE(again->member());
}

TEST_F(InviteEmbedCardTest, AnAcademyLinkJoinsThroughItsMembers)
{
    auto c = card(QString(), qint64(1100000000000000013));
    ASSERT_TRUE(loaded(*c));
    EXPECT_EQ(c->face(), QStringLiteral("preview"));
    EXPECT_EQ(c->cacheKey(), QStringLiteral("academy_1100000000000000013"));
    QSignalSpy open(c.get(), &InviteEmbedCard::openAcademyRequested);
    c->join();
    ASSERT_TRUE(settle([&] { return open.count() == 1; }));
    EXPECT_EQ(requestsTo(QStringLiteral("POST"), QStringLiteral("/api/v1/academies/1100000000000000013/members")), 1);
}

TEST(InviteEmbedCardRules, InitialsAndResolvedIds)
{
    const struct {
        QString name;
        QString initials;
    } names[] = {
        {QStringLiteral("English Speaking Club"), QStringLiteral("ES")},
        {QStringLiteral("  chess  "), QStringLiteral("C")},
        {QStringLiteral("école normale"), QStringLiteral("ÉN")},
        {QString(), QString()},
    };
    for (const auto &n : names)
        EXPECT_EQ(InviteEmbedCard::initialsOf(n.name), n.initials) << n.name.toStdString();

    const auto id = [](const char *json, std::optional<qint64> fallback) {
        return InviteEmbedCard::resolveAcademyId(QJsonDocument::fromJson(json).object(), fallback);
    };
    EXPECT_EQ(id(R"({"academy_id":"7","academy":{"id":8}})", 9), 7);
    EXPECT_EQ(id(R"({"academy":{"id":8.9}})", 9), 8);
    EXPECT_EQ(id(R"({"academy_id":true})", 9), 9);
    EXPECT_EQ(id(R"({})", std::nullopt), std::nullopt);
}

} // namespace
