#include "embed_backend.h"

#include "l10n/app_localizations.h"
#include "providers/event_provider.h"
#include "providers/teaching_provider.h"
#include "views/chat/embeds/event_embed_card.h"

#include <QSignalSpy>

namespace {

constexpr qint64 kLive = 1500000000000000002;
constexpr qint64 kCancelled = 1500000000000000003;
constexpr qint64 kCompleted = 1500000000000000004;
constexpr qint64 kWrapped = 1500000000000000001;
constexpr qint64 kTeacher = 1200000000000000002;

class EventEmbedCardTest : public EmbedBackend {
protected:
    void SetUp() override
    {
        EmbedBackend::SetUp();
        EventEmbedCard::clearCache();
    }
    void TearDown() override
    {
        EventEmbedCard::clearCache();
        EmbedBackend::TearDown();
    }
    std::unique_ptr<EventEmbedCard> card(qint64 id, EventProvider *store = nullptr, bool feedback = false,
                                         std::optional<qint64> session = std::nullopt, std::optional<qint64> viewer = std::nullopt)
    {
        auto out = std::make_unique<EventEmbedCard>();
        out->setEventProvider(store);
        out->setTeachingProvider(&teaching);
        out->setViewerId(viewer);
        out->setInputs({id, feedback, session, std::nullopt, true});
        return out;
    }
    bool loaded(const EventEmbedCard &c) { return settle([&] { return !c.loading(); }); }
    int loads(qint64 id) { return requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/events/") + QString::number(id)); }

    TeachingProvider teaching;
};

TEST_F(EventEmbedCardTest, EachStatusHasItsFaceKeyAndLabel)
{
    const struct {
        qint64 id;
        QString status;
        QString label;
    } cases[] = {
        {kLive, QStringLiteral("live"), QStringLiteral("Live")},
        {kCancelled, QStringLiteral("cancelled"), QStringLiteral("Cancelled")},
        {kCompleted, QStringLiteral("completed"), QStringLiteral("Completed")},
        {kWrapped, QStringLiteral("scheduled"), QStringLiteral("Upcoming")},
    };
    for (const auto &c : cases) {
        auto e = card(c.id);
        ASSERT_TRUE(loaded(*e)) << c.id;
        EXPECT_EQ(e->face(), QStringLiteral("event")) << c.id;
        EXPECT_EQ(e->faceKey(), QStringLiteral("event_embed_") + QString::number(c.id) + u'_' + c.status);
        EXPECT_EQ(e->statusLabel(), c.label) << c.id;
    }
    auto live = card(kLive);
    EXPECT_EQ(live->face(), QStringLiteral("event")); // from the cache at once
    EXPECT_EQ(loads(kLive), 1);
    EXPECT_EQ(live->buttonLabel(), QStringLiteral("Join live"));
    QStringList chips;
    for (const QVariant &chip : live->chips())
        chips.append(chip.toMap().value(QStringLiteral("label")).toString());
    EXPECT_TRUE(chips.contains(QStringLiteral("2/6 held")));
    EXPECT_TRUE(chips.contains(QStringLiteral("3 in a row")));
    EXPECT_TRUE(chips.contains(QStringLiteral("8/10")));
    EXPECT_TRUE(chips.contains(QStringLiteral("Study hall")));
}

TEST_F(EventEmbedCardTest, NotFoundShowsTheServersTextAndWaitingRecoversWithThreeRetries)
{
    auto missing = card(1500000000000000099);
    ASSERT_TRUE(loaded(*missing));
    EXPECT_EQ(missing->face(), QStringLiteral("notFound"));
    EXPECT_EQ(missing->faceKey(), QStringLiteral("event_embed_error"));
    EXPECT_FALSE(missing->errorText().isEmpty());
    EXPECT_FALSE(missing->reconnectRegistered());

    // A first load makes 3 attempts (2 retries); the reload when the network returns makes 4.
    fault(QStringLiteral("status"), QStringLiteral("/api/v1/events/1500000000000000002"), 503, 6);
    auto waiting = card(kLive);
    ASSERT_TRUE(loaded(*waiting));
    EXPECT_EQ(waiting->face(), QStringLiteral("waiting"));
    EXPECT_EQ(waiting->faceKey(), QStringLiteral("event_embed_network_error"));
    EXPECT_EQ(loads(kLive), 3);
    networkReturns();
    ASSERT_TRUE(settle([&] { return waiting->face() == QLatin1String("event"); }));
    EXPECT_EQ(loads(kLive), 7);
    EXPECT_FALSE(waiting->reconnectRegistered());
}

TEST_F(EventEmbedCardTest, TheStoreShowsAtOnceAndItsDeletionTurnsEveryCardToNotFound)
{
    EventProvider store;
    store.storeEventJson(kCancelled, QJsonObject{{QStringLiteral("id"), kCancelled}, {QStringLiteral("title"), QStringLiteral("Held")}});
    auto a = card(kCancelled, &store);
    auto b = card(kCancelled, &store);
    EXPECT_EQ(a->face(), QStringLiteral("event"));
    EXPECT_EQ(a->title(), QStringLiteral("Held"));
    EXPECT_EQ(EventEmbedCard::listenerCount(kCancelled), 2);
    store.removeEvent(kCancelled);
    EXPECT_EQ(a->face(), QStringLiteral("notFound"));
    EXPECT_EQ(b->face(), QStringLiteral("notFound"));
    QTest::qWait(50);
    EXPECT_EQ(loads(kCancelled), 0); // a deleted event is not reloaded
    b.reset();
    EXPECT_EQ(EventEmbedCard::listenerCount(kCancelled), 1);
}

TEST_F(EventEmbedCardTest, InvalidateReloadsLiveAndADamagedEntryIsDropped)
{
    auto c = card(kCompleted);
    ASSERT_TRUE(loaded(*c));
    EventEmbedCard::invalidate(kCompleted);
    EXPECT_TRUE(c->loading());
    ASSERT_TRUE(loaded(*c));
    EXPECT_EQ(loads(kCompleted), 2);

    EventEmbedCard::setCache(kWrapped, QJsonObject{{QStringLiteral("title"), QStringLiteral("no id")}});
    auto damaged = card(kWrapped);
    EXPECT_TRUE(damaged->loading());
    ASSERT_TRUE(loaded(*damaged));
    EXPECT_EQ(damaged->face(), QStringLiteral("event"));
}

TEST_F(EventEmbedCardTest, FeedbackLinksLoadTheBoardAndTellWhoReviewed)
{
    auto reviewed = card(kLive, nullptr, true, 501, 1200000000000000001);
    ASSERT_TRUE(settle([&] { return !reviewed->loading() && reviewed->board().has_value(); }));
    EXPECT_EQ(reviewed->buttonLabel(), QStringLiteral("4★ · Reviewed"));
    EXPECT_EQ(reviewed->buttonTint(), QStringLiteral("success"));
    EXPECT_EQ(reviewed->statusLabel(), QStringLiteral("Session Feedback"));

    auto pending = card(kLive, nullptr, true, 502, 1200000000000000001);
    ASSERT_TRUE(settle([&] { return !pending->loading() && pending->board().has_value(); }));
    EXPECT_EQ(pending->buttonLabel(), QStringLiteral("Leave feedback"));

    auto host = card(kLive, nullptr, true, 501, kTeacher);
    ASSERT_TRUE(loaded(*host));
    EXPECT_TRUE(host->isHost());
    EXPECT_EQ(host->buttonLabel(), QStringLiteral("View reviews (5)"));
}

TEST_F(EventEmbedCardTest, AStillPreviewOpensNothingAndOnlyItsLookChanges)
{
    EventProvider store;
    AcademyEvent held;
    held.id = kLive;
    held.title = QStringLiteral("Shared");
    held.status = QStringLiteral("live");
    auto preview = std::make_unique<EventEmbedCard>();
    preview->setEventProvider(&store);
    preview->setInputs({kLive, false, std::nullopt, held, false});
    EXPECT_EQ(preview->faceKey(), QStringLiteral("event_embed_1500000000000000002_live_preview"));
    QSignalSpy details(preview.get(), &EventEmbedCard::detailsRequested);
    preview->openDetails();
    EXPECT_EQ(details.count(), 0);
    preview->setInteractive(true);
    preview->openDetails();
    EXPECT_EQ(details.count(), 1);
    QTest::qWait(50);
    EXPECT_EQ(loads(kLive), 0);
}

} // namespace
