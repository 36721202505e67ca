#include "media_backend.h"
#include "models/ws_event.h"
#include "services/academy_media_service.h"
#include "services/emoji_descriptor.h"
#include "utils/app_clock.h"

namespace {

QJsonObject mediaEmoji(qint64 id, const QString &name, qint64 academy = 7, const QString &asset = "https://m/e.png")
{
    return {{"id", id}, {"academy_id", academy}, {"name", name}, {"asset_url", asset}, {"is_animated", false}};
}

class AcademyMediaTest : public MediaBackend {
protected:
    void SetUp() override
    {
        MediaBackend::SetUp();
        media().setUser(std::nullopt);
        EmojiDescriptor::clearCache();
        now = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
        AppClock::setOverride([this] { return now; });
        route("GET /api/v1/users/@me/emojis",
              QJsonArray{QJsonObject{{"academy_id", 7}, {"academy_name", "Maths"},
                                     {"emojis", QJsonArray{mediaEmoji(11, "Smile"), mediaEmoji(12, "wave"), 5}}},
                         QJsonObject{{"academy_id", 8}, {"academy_name", "Art"},
                                     {"emojis", QJsonArray{mediaEmoji(21, "smile", 8), mediaEmoji(22, "party", 8)}}}});
        route("GET /api/v1/users/@me/stickers",
              QJsonArray{QJsonObject{{"academy_id", 7}, {"academy_name", "Maths"},
                                     {"stickers", QJsonArray{QJsonObject{{"id", 31}, {"name", "Cat"}, {"tags", "kitty"},
                                                                         {"description", "a cat"}, {"asset_url", "https://m/s.webp"}}}}}});
    }
    void TearDown() override
    {
        media().setUser(std::nullopt);
        AppClock::setOverride({});
        MediaBackend::TearDown();
    }
    static AcademyMediaService &media() { return AcademyMediaService::instance(); }
    void signIn(qint64 user = 1)
    {
        media().setUser(user);
        QCoro::waitFor(media().loadMyMedia());
    }

    QDateTime now;
};

} // namespace

TEST_F(AcademyMediaTest, NothingWithoutAccount)
{
    QCoro::waitFor(media().loadMyMedia());
    EXPECT_EQ(server.count(), 0);
}

TEST_F(AcademyMediaTest, LoadIndexesFirstNameWinsAndSearches)
{
    const int before = media().mediaRevision();
    signIn();
    EXPECT_TRUE(media().isLoaded());
    EXPECT_GT(media().mediaRevision(), before);
    EXPECT_EQ(media().getEmojiByName("SMILE")->id, 11);
    EXPECT_EQ(media().getEmojiById(21)->name, "smile");
    EXPECT_EQ(media().getEmojiById(12)->academyName, QString("Maths"));
    EXPECT_EQ(media().myEmojiGroups().size(), 2);
    EXPECT_EQ(media().myEmojiGroups()[0].emojis.size(), 2); // the bare number is skipped
    EXPECT_TRUE(media().searchEmojis("").isEmpty());
    EXPECT_EQ(media().searchEmojis("   ").size(), 4);
    EXPECT_EQ(media().searchEmojis(" SMI").size(), 2);
    EXPECT_EQ(media().searchStickers("KITTY").size(), 1);
    EXPECT_EQ(media().searchStickers("a cat").size(), 1);
    // Loaded already: an unforced load sends nothing more.
    const int requests = server.count();
    QCoro::waitFor(media().loadMyMedia());
    EXPECT_EQ(server.count(), requests);
}

TEST_F(AcademyMediaTest, ForcedLoadsDuringALoadCauseOneMore)
{
    media().setUser(1);
    auto first = media().loadMyMedia();
    auto a = media().loadMyMedia(true);
    auto b = media().loadMyMedia(true);
    auto c = media().loadMyMedia(true);
    QCoro::waitFor(first);
    QCoro::waitFor(a);
    QCoro::waitFor(b);
    QCoro::waitFor(c);
    QCoreApplication::processEvents();
    EXPECT_EQ(countOf("GET", "/api/v1/users/@me/emojis"), 2);
}

TEST_F(AcademyMediaTest, FailedHalfKeepsPreviousAndRetries)
{
    signIn();
    route("GET /api/v1/users/@me/stickers", QJsonObject{{"error", "boom"}}, 500);
    route("GET /api/v1/users/@me/emojis", QJsonArray{});
    QCoro::waitFor(media().loadMyMedia(true));
    EXPECT_FALSE(media().isLoaded());
    EXPECT_TRUE(media().myEmojiGroups().isEmpty());
    EXPECT_EQ(media().myStickerGroups().size(), 1); // the sticker side kept what it had
}

TEST_F(AcademyMediaTest, CacheCustomEmojiRenamesAndCountsRealChanges)
{
    signIn();
    const int rev = media().mediaRevision();
    CustomEmoji same = *media().getEmojiById(12);
    media().cacheCustomEmoji(same);
    EXPECT_EQ(media().mediaRevision(), rev);
    same.assetUrl = "https://m/other.png";
    media().cacheCustomEmoji(same);
    EXPECT_EQ(media().mediaRevision(), rev + 1);
    CustomEmoji renamed = same;
    renamed.name = "hello";
    media().cacheCustomEmoji(renamed);
    EXPECT_FALSE(media().getEmojiByName("wave"));
    EXPECT_EQ(media().getEmojiByName("HELLO")->id, 12);
    CustomEmoji zero;
    media().cacheCustomEmoji(zero);
    EXPECT_FALSE(media().getEmojiById(0));
}

TEST_F(AcademyMediaTest, FetchByIdSharesOneRequestAndRemembersMisses)
{
    signIn();
    route("GET /api/v1/emojis/1600000000000000001", mediaEmoji(1600000000000000001, "kitty", 9));
    auto one = media().fetchEmojiById(1600000000000000001);
    auto two = media().fetchEmojiById(1600000000000000001);
    EXPECT_EQ(QCoro::waitFor(one)->name, "kitty");
    EXPECT_EQ(QCoro::waitFor(two)->name, "kitty");
    EXPECT_EQ(countOf("GET", "/api/v1/emojis/1600000000000000001"), 1);
    EXPECT_FALSE(QCoro::waitFor(media().fetchEmojiById(0)));

    // 404: not asked again for 60 s, asked again after.
    EXPECT_FALSE(QCoro::waitFor(media().fetchEmojiById(404)));
    EXPECT_FALSE(QCoro::waitFor(media().fetchEmojiById(404)));
    EXPECT_EQ(countOf("GET", "/api/v1/emojis/404"), 1);
    now = now.addSecs(61);
    EXPECT_FALSE(QCoro::waitFor(media().fetchEmojiById(404)));
    EXPECT_EQ(countOf("GET", "/api/v1/emojis/404"), 2);

    // A 500 leaves no trace; an answer for another id is refused.
    route("GET /api/v1/emojis/500", QJsonObject{}, 500);
    QCoro::waitFor(media().fetchEmojiById(500));
    QCoro::waitFor(media().fetchEmojiById(500));
    EXPECT_EQ(countOf("GET", "/api/v1/emojis/500"), 2);
    route("GET /api/v1/emojis/77", mediaEmoji(78, "imposter"));
    EXPECT_FALSE(QCoro::waitFor(media().fetchEmojiById(77)));
    EXPECT_FALSE(media().getEmojiById(78));
}

TEST_F(AcademyMediaTest, NegativeCacheDropsOldestPast512)
{
    signIn();
    for (int id = 1000; id < 1000 + 513; ++id)
        QCoro::waitFor(media().fetchEmojiById(id));
    EXPECT_EQ(media().negativeCacheSize(), 512);
    QCoro::waitFor(media().fetchEmojiById(1000)); // the oldest was dropped: asked again
    EXPECT_EQ(countOf("GET", "/api/v1/emojis/1000"), 2);
    QCoro::waitFor(media().fetchEmojiById(1512));
    EXPECT_EQ(countOf("GET", "/api/v1/emojis/1512"), 1);
}

TEST_F(AcademyMediaTest, AnswersOfAnEarlierAccountChangeNothing)
{
    media().setUser(1);
    auto load = media().loadMyMedia();
    auto fetch = media().fetchEmojiById(12);
    media().setUser(2);
    QCoro::waitFor(load);
    QCoro::waitFor(fetch);
    EXPECT_FALSE(media().getEmojiById(11));
    EXPECT_TRUE(media().myEmojiGroups().isEmpty());
    EXPECT_FALSE(media().isLoading());
}

TEST_F(AcademyMediaTest, SocketEvents)
{
    signIn(1);
    const int loads = countOf("GET", "/api/v1/users/@me/emojis");
    media().handleSocketEvent(WsEvent{"MEMBER_JOIN", QJsonObject{{"user_id", 2}}, 0});
    media().handleSocketEvent(WsEvent{"MESSAGE_CREATE", QJsonObject{}, 0});
    QCoreApplication::processEvents();
    media().handleSocketEvent(WsEvent{"ACADEMY_EMOJIS_UPDATE", QJsonObject{{"action", "delete"}, {"emoji_id", 12}}, 0});
    // Removed at once, before the reload answers.
    EXPECT_FALSE(media().getEmojiById(12));
    EXPECT_FALSE(media().getEmojiByName("wave"));
    QCoro::waitFor(media().loadMyMedia());
    media().handleSocketEvent(WsEvent{"MEMBER_LEAVE", QJsonObject{}, 0});
    QCoro::waitFor(media().loadMyMedia());
    EXPECT_EQ(countOf("GET", "/api/v1/users/@me/emojis"), loads + 2);
}

TEST_F(AcademyMediaTest, Administration)
{
    signIn();
    routes.insert("POST /api/v1/upload", [](const SeenRequest &r) {
        EXPECT_TRUE(r.target.contains("purpose=custom_emoji"));
        EXPECT_TRUE(r.target.contains("academy_id=7"));
        return json(QJsonObject{{"url", "https://m/new.png"}});
    });
    routes.insert("POST /api/v1/academies/7/emojis", [](const SeenRequest &r) {
        const QJsonObject body = QJsonDocument::fromJson(r.body).object();
        EXPECT_EQ(body.value("name").toString(), "star");
        EXPECT_EQ(body.value("asset_url").toString(), "https://m/new.png");
        return json(mediaEmoji(40, "star"));
    });
    const auto created = QCoro::waitFor(media().createAcademyEmoji(7, "png", "star.png", false, "  star "));
    ASSERT_TRUE(created);
    EXPECT_EQ(media().getEmojiById(40)->name, "star");

    route("PATCH /api/v1/academies/7/emojis/12", mediaEmoji(12, "hi"));
    EXPECT_EQ(QCoro::waitFor(media().updateAcademyEmoji(7, 12, " hi "))->name, "hi");

    route("DELETE /api/v1/academies/7/emojis/11", QJsonObject{});
    EXPECT_TRUE(QCoro::waitFor(media().deleteAcademyEmoji(7, 11)));
    EXPECT_FALSE(media().getEmojiById(11));
    EXPECT_FALSE(QCoro::waitFor(media().deleteAcademyEmoji(7, 999)));

    route("POST /api/v1/upload", QJsonObject{{"error", "too big"}}, 413);
    EXPECT_FALSE(QCoro::waitFor(media().createAcademySticker(7, "x", "d", "s.webp", "webp", false, "s", "t")));
}
