#include "../services/upload_test_support.h"
#include "media_routes.h"
#include "recent_media_merge.h"
#include "services/file_upload_service.h"
#include "services/academy_media_service.h"
#include "services/emoji_descriptor.h"
#include "services/klipy_service.h"
#include "services/media_preferences.h"
#include "services/media_settings.h"
#include "services/moderation_service.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

// The client's media services against the devserver's routes, end to end.
class MediaDevServerTest : public BackendFixture {
protected:
    void SetUp() override
    {
        BackendFixture::SetUp();
        MediaPreferences::setOverride(&preferences);
        AcademyMediaService::instance().setUser(std::nullopt);
        EmojiDescriptor::clearCache();
    }
    void TearDown() override
    {
        AcademyMediaService::instance().setUser(std::nullopt);
        QCoro::waitFor(ModerationService::instance().bindAccount(std::nullopt));
        MediaPreferences::setOverride(nullptr);
        MediaSettings::reset();
        KlipyService::resetForTests();
        BackendFixture::TearDown();
    }

    MemoryMediaPreferences preferences;
};

} // namespace

TEST_F(MediaDevServerTest, SampleEmojiAndStickersLoadAndResolve)
{
    AcademyMediaService &media = AcademyMediaService::instance();
    media.setUser(1200000000000000001);
    QCoro::waitFor(media.loadMyMedia());
    ASSERT_TRUE(media.isLoaded());
    EXPECT_EQ(media.getEmojiByName("kvl_fire")->id, 1600000000000000002);
    EXPECT_TRUE(media.getEmojiById(1600000000000000002)->isAnimated);
    EXPECT_EQ(media.myStickerGroups().value(0).stickers.value(0).id, 1610000000000000001);
    // Pictures are served by the devserver itself.
    EXPECT_TRUE(media.getEmojiById(1600000000000000001)->assetUrl.contains("/media/emoji/"));
    const auto details = QCoro::waitFor(EmojiDescriptor::fetchDetails(1600000000000000003));
    ASSERT_TRUE(details);
    EXPECT_EQ(details->academyName, "Olympiad Maths Academy");
    EXPECT_FALSE(QCoro::waitFor(EmojiDescriptor::fetchDetails(1600000000000000999)));
    EXPECT_EQ(EmojiDescriptor::resolve("<:brain:1600000000000000003>").academyName, QString("Olympiad Maths Academy"));
}

TEST_F(MediaDevServerTest, BlockAndReport)
{
    ModerationService &moderation = ModerationService::instance();
    QCoro::waitFor(moderation.bindAccount(1200000000000000001));
    EXPECT_TRUE(QCoro::waitFor(moderation.blockUser(1200000000000000007, std::nullopt, QString("Guli"))));
    EXPECT_TRUE(moderation.isBlocked(1200000000000000007));
    EXPECT_TRUE(QCoro::waitFor(moderation.unblockUser(1200000000000000007)));
    ReportRequest report;
    report.targetId = 1200000000000000007;
    report.reason = "spam";
    EXPECT_TRUE(QCoro::waitFor(moderation.submitReport(report)).success);
}

TEST_F(MediaDevServerTest, GifSearchAgainstTheStandIn)
{
    QUrl gifBase = server.baseUrl();
    gifBase.setPath("/gif-service");
    MediaSettings::setGifServiceUrl(gifBase);
    MediaSettings::setGifServiceKey(QString::fromLatin1(MediaRoutes::kGifKey));
    const KlipyResult page = QCoro::waitFor(KlipyService::search("cats", 2, 5));
    ASSERT_TRUE(page.ok()) << page.error.toStdString();
    EXPECT_EQ(page.page->gifs.size(), 5);
    EXPECT_EQ(page.page->currentPage, 2);
    EXPECT_TRUE(page.page->hasNext);
    MediaSettings::setGifServiceKey("wrong");
    EXPECT_FALSE(QCoro::waitFor(KlipyService::getTrending(1)).ok());
}

TEST_F(MediaDevServerTest, PresignedUploadPutsThroughTheSignedAddressAndServesTheFileBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("notes.pdf");
    QByteArray content(300000, '\0');
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 7 + i / 251);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    FileUploadTarget target;
    target.purpose = "document";
    const auto result = QCoro::waitFor(FileUploadService::uploadFileWithPresignOrDirect(path, "notes.pdf", content.size(),
                                                                                         "application/pdf", target, {}));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->keys(), (QStringList{"content_type", "filename", "size", "url"})); // the presigned form
    const QStringList paths = requestedPaths();
    EXPECT_TRUE(paths.contains("/api/v1/upload/presign"));
    EXPECT_FALSE(paths.contains("/api/v1/upload")) << "no fallback to the direct upload";
    const Reply back = send(QUrl(result->value("url").toString()), "GET");
    EXPECT_EQ(back.status, 200);
    EXPECT_EQ(back.body, content);
    EXPECT_TRUE(back.headers.value("content-disposition").startsWith("attachment"));
}

TEST_F(MediaDevServerTest, PresignedAddressTakesOnePutOfTheSignedSize)
{
    const Reply avatar = rest("POST", "/api/v1/upload/presign",
                              {{"filename", "me.png"}, {"size", 3}, {"content_type", "image/png"}, {"purpose", "avatar"}}, validToken);
    EXPECT_EQ(avatar.status, 400) << "direct-only purposes get no presigned address";
    EXPECT_EQ(rest("POST", "/api/v1/upload/presign", {{"filename", "a.txt"}, {"size", 3}, {"content_type", "text/plain"}}).status, 401);

    const Reply presign = rest("POST", "/api/v1/upload/presign",
                               {{"filename", "../../a b.txt"}, {"size", 3}, {"content_type", "text/plain"}, {"purpose", "chat"}},
                               validToken);
    ASSERT_EQ(presign.status, 200) << presign.body.toStdString();
    const QUrl signedUrl(presign.text("upload_url"));
    EXPECT_TRUE(signedUrl.path().endsWith("-a_b.txt")) << "the stored name keeps only the file's own name";
    QUrl unsigned_ = signedUrl;
    unsigned_.setQuery("signature=forged");
    const struct {
        const char *label;
        QUrl url;
        QByteArray body;
        int status;
    } steps[] = {
        {"forged signature", unsigned_, "abc", 403},
        {"longer than signed", signedUrl, "abcd", 400},
        {"as signed", signedUrl, "abc", 200},
        {"used twice", signedUrl, "xyz", 403},
    };
    for (const auto &step : steps)
        EXPECT_EQ(send(step.url, "PUT", step.body, {{"Content-Type", "text/plain"}}).status, step.status) << step.label;
    EXPECT_EQ(send(QUrl(presign.text("url")), "GET").body, "abc");
}

TEST_F(MediaDevServerTest, RecentMediaMergeKeepsSentUsesOnTop)
{
    const auto patch = [&](const QJsonObject &body) { return rest("PATCH", "/api/v1/users/@me", body, validToken); };
    const qint64 me = rest("GET", "/api/v1/users/@me", {}, validToken).json().value("id").toInteger();
    ASSERT_EQ(patch({{"merge_recent_media", true}, {"recent_media_user_id", me}, {"recent_emojis", QJsonArray{"🔥", "<:wave:16>"}}}).status, 200);
    const Reply merged = patch({{"merge_recent_media", true},
                                {"recent_media_user_id", me},
                                {"recent_emojis", QJsonArray{"<:hello:16>", "👍"}},
                                {"recent_stickers", QJsonArray{QJsonObject{{"id", 7}, {"asset_url", "https://x/7.png"}}}}});
    ASSERT_EQ(merged.status, 200) << merged.body.toStdString();
    // Sent uses on top, then the stored list; one custom emoji under two names is one use.
    EXPECT_EQ(merged.json().value("recent_emojis").toArray(),
              (QJsonArray{"<:hello:16>", "👍", "🔥", "🎉", "<:wave:1600000000000000001>", "😂"}));
    EXPECT_EQ(merged.json().value("recent_stickers").toArray().first().toObject().value("id").toInteger(), 7);
    EXPECT_FALSE(merged.json().contains("merge_recent_media"));
    EXPECT_EQ(patch({{"merge_recent_media", true}, {"recent_media_user_id", me + 1}, {"recent_gifs", QJsonArray{"https://g/1.gif"}}}).status, 400)
        << "another account's lists are refused";

    QJsonArray many;
    for (int i = 0; i < 40; ++i)
        many.append(QString::number(i));
    EXPECT_EQ(patch({{"merge_recent_media", true}, {"recent_media_user_id", me}, {"recent_gifs", many}}).json().value("recent_gifs").toArray().size(),
              RecentMediaMerge::kListLimit);
}

TEST_F(MediaDevServerTest, SampleMediaAreServedByTheServerItself)
{
    const QString media = server.baseUrl().toString() + "/media/";
    const QJsonObject me = rest("GET", "/api/v1/users/@me", {}, validToken).json();
    EXPECT_TRUE(me.value("avatar_url").toString().startsWith(media)) << me.value("avatar_url").toString().toStdString();
    for (const QString &path : {QString("/api/v1/friends"), QString("/api/v1/channels/1300000000000000002/messages")}) {
        const Reply answer = rest("GET", path, {}, validToken);
        EXPECT_FALSE(answer.body.contains("https://cdn.korvel.uz")) << path.toStdString();
        EXPECT_TRUE(answer.body.contains(media.toUtf8())) << path.toStdString();
    }

    const struct {
        const char *path;
        int status;
        QByteArray type;
        QSize size; // of a picture
    } cases[] = {
        {"avatars/1200000000000000004.webp", 200, "", {128, 128}}, // WebP, or PNG without the plugin
        {"banners/1200000000000000001.webp", 200, "", {600, 200}},
        {"attachments/1300000000000000002/mind-map.jpg", 200, "image/jpeg", {640, 400}},
        {"attachments/1300000000000000002/lecture-slides.pdf", 200, "application/pdf", {}},
        {"attachments/1300000000000000002/.hidden", 404, "", {}},
        {"secrets/a.png", 404, "", {}},
    };
    for (const auto &c : cases) {
        const Reply reply = send(QUrl(media + c.path), "GET");
        EXPECT_EQ(reply.status, c.status) << c.path;
        if (!c.type.isEmpty())
            EXPECT_EQ(reply.headers.value("content-type"), c.type) << c.path;
        if (c.size.isValid())
            EXPECT_EQ(QImage::fromData(reply.body).size(), c.size) << c.path;
    }
    const Reply pdf = send(QUrl(media + "attachments/1300000000000000002/lecture-slides.pdf"), "GET");
    EXPECT_TRUE(pdf.body.startsWith("%PDF-"));
    EXPECT_TRUE(pdf.headers.value("content-disposition").startsWith("attachment"));
    // The same name draws the same picture; another name another one.
    EXPECT_EQ(send(QUrl(media + "avatars/1.png"), "GET").body, send(QUrl(media + "avatars/1.png"), "GET").body);
    EXPECT_NE(send(QUrl(media + "avatars/1.png"), "GET").body, send(QUrl(media + "avatars/2.png"), "GET").body);
}
