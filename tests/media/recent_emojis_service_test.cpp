#include "media_backend.h"
#include "services/recent_emojis_service.h"
#include "utils/manual_app_timer.h"

#include <QElapsedTimer>

namespace {

User recentUser(qint64 id, const QString &updatedAt, const QStringList &emojis = {})
{
    QJsonObject json{{"id", id}, {"username", "u"}, {"created_at", "2024-01-01T00:00:00Z"}, {"updated_at", updatedAt}};
    json.insert("recent_emojis", QJsonArray::fromStringList(emojis));
    return User::fromJson(json);
}

class RecentEmojisTest : public MediaBackend {
protected:
    void SetUp() override
    {
        MediaBackend::SetUp();
        RecentEmojisService::reset();
        routes.insert("PATCH /api/v1/users/@me", [this](const SeenRequest &r) {
            patches.append(QJsonDocument::fromJson(r.body).object());
            if (patchStatus != 200)
                return json(QJsonObject{{"error", "no"}}, patchStatus);
            QJsonObject user{{"id", 1}, {"username", "u"}, {"created_at", "2024-01-01T00:00:00Z"},
                             {"updated_at", "2024-01-02T00:00:00Z"}};
            for (const QString &key : {"recent_emojis", "recent_reactions", "recent_gifs"})
                if (patches.last().contains(key))
                    user.insert(key, patches.last().value(key));
            return json(user);
        });
    }
    void TearDown() override
    {
        RecentEmojisService::reset();
        MediaBackend::TearDown();
    }
    void waitForPatches(int n)
    {
        QElapsedTimer waited;
        waited.start();
        // Until the server has the request and the client has its answer.
        while ((patches.size() < n || RecentEmojisService::isSyncInFlight()) && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    ManualAppTimer timer;
    QList<QJsonObject> patches;
    int patchStatus = 200;
};

} // namespace

TEST(RecentEmojisRules, CleaningAndIdentity)
{
    const QString thumbs = u"\U0001F44D"_qs;
    EXPECT_EQ(RecentEmojisService::identityOf("<:hello:42>"), RecentEmojisService::identityOf("<:wave:42>"));
    EXPECT_EQ(RecentEmojisService::cleanTexts("recent_emojis", {" <:wave:42> ", "<:hello:42>", "", QString(513, u'a'), thumbs}),
              (QStringList{"<:wave:42>", thumbs}));
    EXPECT_EQ(RecentEmojisService::cleanTexts("recent_gifs", {"ftp://h/a.gif", "https:///a.gif", "", "https://h/a.gif",
                                                              "HTTP://h/b.gif", "https://h/a.gif"}),
              (QStringList{"https://h/a.gif", "HTTP://h/b.gif"}));
    QStringList many;
    for (int i = 0; i < 40; ++i)
        many.append(QStringLiteral("https://h/%1.gif").arg(i));
    EXPECT_EQ(RecentEmojisService::cleanTexts("recent_gifs", many).size(), 36);
    Sticker good;
    good.id = 3;
    good.assetUrl = "https://h/s.webp";
    Sticker noUrl;
    noUrl.id = 4;
    EXPECT_EQ(RecentEmojisService::cleanStickers({good, noUrl, good}).size(), 1);
}

TEST_F(RecentEmojisTest, SignedOutUsesStayInMemory)
{
    QCoro::waitFor(RecentEmojisService::recordEmoji(u"\U0001F44D"_qs));
    EXPECT_EQ(RecentEmojisService::recentEmojis().first(), u"\U0001F44D"_qs);
    EXPECT_EQ(RecentEmojisService::recentEmojis().size(), 24); // moved to the front, no duplicate
    timer.advance(5000);
    EXPECT_TRUE(patches.isEmpty());
    EXPECT_TRUE(preferences.values.isEmpty());
}

TEST_F(RecentEmojisTest, QuickReactionsAndReset)
{
    QCoro::waitFor(RecentEmojisService::recordReaction(u"\U0001F680"_qs));
    QCoro::waitFor(RecentEmojisService::recordReaction(u"\U0001F525"_qs));
    EXPECT_EQ(RecentEmojisService::quickReactions(),
              (QStringList{u"\U0001F525"_qs, u"\U0001F680"_qs, u"\u2764\uFE0F"_qs, u"\U0001F44D"_qs, u"\U0001F602"_qs}));
    RecentEmojisService::reset();
    EXPECT_EQ(RecentEmojisService::recentEmojis(), RecentEmojisService::defaultEmojis());
    EXPECT_EQ(RecentEmojisService::recentReactions(), RecentEmojisService::defaultReactions());
    EXPECT_TRUE(RecentEmojisService::recentGifs().isEmpty());
}

TEST_F(RecentEmojisTest, MergeAndOneBatchedPatch)
{
    QCoro::waitFor(RecentEmojisService::syncFromUser(recentUser(1, "2024-01-01T00:00:00Z", {u"\U0001F602"_qs, u"\U0001F525"_qs})));
    EXPECT_EQ(RecentEmojisService::recentEmojis(), (QStringList{u"\U0001F602"_qs, u"\U0001F525"_qs}));
    QCoro::waitFor(RecentEmojisService::recordEmoji(u"\U0001F44D"_qs));
    timer.advance(300);
    QCoro::waitFor(RecentEmojisService::recordGif("https://h/cat.gif"));
    timer.advance(799);
    EXPECT_TRUE(patches.isEmpty());
    timer.advance(1);
    waitForPatches(1);
    ASSERT_EQ(patches.size(), 1);
    EXPECT_EQ(patches[0].value("recent_media_user_id").toInteger(), 1);
    EXPECT_EQ(patches[0].value("recent_emojis").toArray().size(), 1);
    EXPECT_EQ(patches[0].value("recent_gifs").toArray().first().toString(), "https://h/cat.gif");
    EXPECT_FALSE(patches[0].contains("recent_reactions"));
    // Stored under the account's key.
    EXPECT_TRUE(preferences.values.contains(RecentEmojisService::storageKey(1)));
    // An older user record changes nothing.
    QCoro::waitFor(RecentEmojisService::syncFromUser(recentUser(1, "2023-01-01T00:00:00Z", {"x"})));
    EXPECT_FALSE(RecentEmojisService::recentEmojis().contains("x"));
}

TEST_F(RecentEmojisTest, FailedSyncBacksOffExceptOn401)
{
    QCoro::waitFor(RecentEmojisService::syncFromUser(recentUser(1, "2024-01-01T00:00:00Z")));
    patchStatus = 500;
    QCoro::waitFor(RecentEmojisService::recordEmoji(u"\U0001F44D"_qs));
    const QList<int> delays = {800, 2000, 4000, 8000, 16000, 32000, 32000};
    for (int i = 0; i < delays.size(); ++i) {
        timer.advance(delays[i] - 1);
        EXPECT_EQ(patches.size(), i) << i;
        timer.advance(1);
        waitForPatches(i + 1);
        EXPECT_EQ(patches.size(), i + 1) << i;
    }
    patchStatus = 401;
    timer.advance(32000);
    waitForPatches(8);
    EXPECT_EQ(patches.size(), 8);
    timer.advance(120000);
    EXPECT_EQ(patches.size(), 8);
}

TEST_F(RecentEmojisTest, PendingUsesOfAStoredEntryAreSentAfterSignIn)
{
    preferences.values.insert(RecentEmojisService::storageKey(1),
                              R"({"media":{"recent_emojis":["a"]},"pending":{"recent_reactions":["b"]},"updated_at":null})");
    QCoro::waitFor(RecentEmojisService::syncFromUser(recentUser(1, "2024-01-01T00:00:00Z")));
    EXPECT_EQ(RecentEmojisService::recentReactions().first(), "b");
    timer.advance(800);
    waitForPatches(1);
    ASSERT_EQ(patches.size(), 1);
    EXPECT_EQ(patches[0].value("recent_reactions").toArray(), QJsonArray{"b"});
}
