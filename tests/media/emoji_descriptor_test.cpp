#include "l10n/app_localizations.h"
#include "media_backend.h"
#include "services/academy_media_service.h"
#include "services/emoji_descriptor.h"

namespace {

class EmojiDescriptorTest : public MediaBackend {
protected:
    void SetUp() override
    {
        MediaBackend::SetUp();
        AppLocalizations::load("en");
        EmojiDescriptor::clearCache();
        AcademyMediaService::instance().setUser(std::nullopt);
    }
    void TearDown() override
    {
        AcademyMediaService::instance().setUser(std::nullopt);
        AppLocalizations::load("uz");
        MediaBackend::TearDown();
    }
    static CustomEmojiDetails details(qint64 id, qint64 academy, const QString &academyName)
    {
        return *CustomEmojiDetails::fromJson({{"id", id}, {"academy_id", academy}, {"name", "x"}, {"academy_name", academyName}});
    }
};

} // namespace

TEST_F(EmojiDescriptorTest, ResolveRules)
{
    const ResolvedEmoji fire = EmojiDescriptor::resolve("  :fire: ");
    EXPECT_FALSE(fire.isCustom);
    EXPECT_EQ(fire.slug, "fire");
    EXPECT_EQ(fire.shortcode, ":fire:");
    EXPECT_EQ(fire.displayName, "Fire");
    EXPECT_EQ(EmojiDescriptor::resolve(":FIRE:").slug, "fire");

    const ResolvedEmoji study = EmojiDescriptor::resolve(":Study_Group:");
    EXPECT_EQ(study, (ResolvedEmoji{false, std::nullopt, ":Study_Group:", "Study_Group", "Study Group", std::nullopt, std::nullopt}));

    EXPECT_EQ(EmojiDescriptor::resolve("::").slug, "u_3a_3a");
    EXPECT_EQ(EmojiDescriptor::resolve(":").slug, "u_3a");
    EXPECT_EQ(EmojiDescriptor::shortcodeFor(u"\U0001F60E"_qs), ":sunglasses:");

    // An unknown tag: its own name, academy from the cached details when there are any.
    const ResolvedEmoji bare = EmojiDescriptor::resolve("<:kitty:55>");
    EXPECT_TRUE(bare.isCustom);
    EXPECT_EQ(bare.customEmojiId, 55);
    EXPECT_EQ(bare.shortcode, ":kitty:");
    EXPECT_FALSE(bare.academyId);
    EXPECT_FALSE(bare.academyName);
    EmojiDescriptor::cacheDetails(55, details(55, 9, "Physics"));
    const ResolvedEmoji withDetails = EmojiDescriptor::resolve("<:kitty:55>");
    EXPECT_EQ(withDetails.academyId, 9);
    EXPECT_EQ(withDetails.academyName, QString("Physics"));
}

TEST_F(EmojiDescriptorTest, AliasesComeBeforeCustomNames)
{
    route("GET /api/v1/users/@me/emojis",
          QJsonArray{QJsonObject{{"academy_id", 7}, {"academy_name", "Maths"},
                                 {"emojis", QJsonArray{QJsonObject{{"id", 5}, {"academy_id", 7}, {"name", "party"}},
                                                       QJsonObject{{"id", 6}, {"academy_id", 7}, {"name", "owl_pal"}},
                                                       QJsonObject{{"id", 8}, {"academy_id", 7}, {"name", ""}}}}}});
    route("GET /api/v1/users/@me/stickers", QJsonArray{});
    AcademyMediaService::instance().setUser(1);
    QCoro::waitFor(AcademyMediaService::instance().loadMyMedia());

    EXPECT_FALSE(EmojiDescriptor::resolve(":party:").isCustom);
    const ResolvedEmoji owl = EmojiDescriptor::resolve(":OWL_PAL:");
    EXPECT_TRUE(owl.isCustom);
    EXPECT_EQ(owl.customEmojiId, 6);
    EXPECT_EQ(owl.shortcode, ":owl_pal:");
    EXPECT_EQ(owl.academyName, QString("Maths"));
    // A known emoji with an empty name keeps the tag's name.
    EXPECT_EQ(EmojiDescriptor::resolve("<:named:8>").slug, "named");
}

TEST_F(EmojiDescriptorTest, FetchDetailsOnceAndLru)
{
    route("GET /api/v1/emojis/5", QJsonObject{{"id", 5}, {"name", "cat"}, {"academy_name", "Art"}, {"academy_member_count", 12.7},
                                             {"academy_accessible", true}, {"academy", QJsonObject{{"id", 3}}}});
    route("GET /api/v1/emojis/6", QJsonObject{{"id", 6}, {"academy_name", 5}});
    EXPECT_FALSE(QCoro::waitFor(EmojiDescriptor::fetchDetails(0)));
    auto a = EmojiDescriptor::fetchDetails(5);
    auto b = EmojiDescriptor::fetchDetails(5);
    const auto first = QCoro::waitFor(a);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->academyMemberCount, 12);
    EXPECT_TRUE(first->academyAccessible);
    EXPECT_EQ(first->academy->id, 3);
    EXPECT_TRUE(QCoro::waitFor(b));
    EXPECT_EQ(countOf("GET", "/api/v1/emojis/5"), 1);
    EXPECT_FALSE(QCoro::waitFor(EmojiDescriptor::fetchDetails(6))); // unreadable
    EXPECT_FALSE(QCoro::waitFor(EmojiDescriptor::fetchDetails(6)));
    EXPECT_EQ(countOf("GET", "/api/v1/emojis/6"), 2);

    EmojiDescriptor::clearCache();
    for (qint64 id = 1; id <= 128; ++id)
        EmojiDescriptor::cacheDetails(id, details(id, 1, "A"));
    EXPECT_TRUE(EmojiDescriptor::getCachedDetails(1)); // now the newest
    EmojiDescriptor::cacheDetails(129, details(129, 1, "A"));
    EXPECT_TRUE(EmojiDescriptor::getCachedDetails(1));
    EXPECT_FALSE(EmojiDescriptor::getCachedDetails(2));
    EXPECT_EQ(EmojiDescriptor::cachedDetailsCount(), 128);
}
