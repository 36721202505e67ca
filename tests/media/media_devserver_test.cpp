#include "../services/upload_test_support.h"
#include "media_routes.h"
#include "services/academy_media_service.h"
#include "services/emoji_descriptor.h"
#include "services/klipy_service.h"
#include "services/media_preferences.h"
#include "services/media_settings.h"
#include "services/moderation_service.h"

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
