#include "config/app_theme.h"
#include "l10n/app_localizations.h"
#include "models/academy.h"
#include "models/user.h"
#include "record_test_support.h"
#include "sample_data.h"

#include <gtest/gtest.h>

namespace {

class UserTest : public FixedClockTest {
protected:
    void TearDown() override
    {
        AppLocalizations::load(QStringLiteral("uz"));
        FixedClockTest::TearDown();
    }
    Timestamp now() const { return Timestamp::fromMicros(nowMs() * 1000); }
};

} // namespace

TEST_F(UserTest, BareIdGivesEveryDefault)
{
    const User u = User::fromJson(json(R"({"id":7})"));
    EXPECT_EQ(u.id, 7);
    EXPECT_EQ(u.username, QString());
    EXPECT_EQ(u.displayName, QString());
    EXPECT_EQ(u.status, "offline");
    EXPECT_EQ(u.manualStatus, std::nullopt);
    EXPECT_EQ(u.theme, "emeraldDark");
    EXPECT_EQ(u.nameFont, "default");
    EXPECT_EQ(u.language, "uz");
    EXPECT_FALSE(u.demraLinked || u.googleLinked || u.appleLinked);
    EXPECT_EQ(u.emeralds + u.withdrawableEmeralds + u.pendingEmeralds, 0);
    EXPECT_TRUE(u.recentEmojis.isEmpty() && u.recentStickers.isEmpty() && u.socialLinks.isEmpty());
    EXPECT_EQ(u.createdAt, now());
    EXPECT_EQ(u.updatedAt, now());
    EXPECT_EQ(u.lastSeenAt, std::nullopt);
}

TEST_F(UserTest, WrongKindsReadAsDefaultsInsteadOfFailing)
{
    struct Case {
        const char *json;
        qint64 id;
        const char *username;
        const char *theme;
        qint64 emeralds;
    } cases[] = {
        {R"({"id":7.9})", 7, "", "emeraldDark", 0},
        {R"({"id":"7"})", 0, "", "emeraldDark", 0},
        {R"({"id":null,"username":"ali"})", 0, "ali", "emeraldDark", 0},
        {R"({"id":1e19})", 0, "", "emeraldDark", 0},
        {R"({"id":1200000000000000009})", 1200000000000000009LL, "", "emeraldDark", 0},
        {R"({"id":1,"username":5,"theme":["x"],"emeralds":"12"})", 1, "", "emeraldDark", 0},
        {R"({"id":1,"emeralds":null,"active_emeralds":null,"balance":40})", 1, "", "emeraldDark", 40},
        {R"({"id":1,"emeralds":12.7,"balance":40})", 1, "", "emeraldDark", 12},
    };
    for (const Case &c : cases) {
        const User u = User::fromJson(json(c.json));
        EXPECT_EQ(u.id, c.id) << c.json;
        EXPECT_EQ(u.username, QString::fromUtf8(c.username)) << c.json;
        EXPECT_EQ(u.theme, QString::fromUtf8(c.theme)) << c.json;
        EXPECT_EQ(u.emeralds, c.emeralds) << c.json;
    }
}

TEST_F(UserTest, ReadsFlagsLeniently)
{
    struct Case {
        const char *json;
        bool deleted;
    } cases[] = {
        {R"({"is_deleted":"Yes "})", true},
        {R"({"is_deleted":"2"})", false},
        {R"({"is_deleted":2})", true},
        {R"({"is_deleted":0.0})", false},
        {R"({"is_deleted":" T"})", true},
        {R"({"is_deleted":[true]})", false},
        {R"({"is_account_deleted":1})", true},
        {R"({"is_deleted":null,"is_account_deleted":"true"})", true},
        {R"({"is_deleted":false,"is_account_deleted":true})", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(User::fromJson(json(c.json)).isDeleted, c.deleted) << c.json;
}

TEST_F(UserTest, DerivesLinkedAccounts)
{
    struct Case {
        const char *json;
        const char *authSub;
        const char *demraId;
        bool demraLinked;
        const char *googleId;
        bool googleLinked;
        const char *appleId;
        bool appleLinked;
    } cases[] = {
        {R"({"auth_sub":"","demra_id":"55"})", "", "55", false, "", false, "", false},
        {R"({"auth_sub":"","demra_id":"55","demra_linked":"yes"})", "", "55", true, "", false, "", false},
        {R"({"auth_sub":"","demra_id":"55","demra_username":"ali"})", "", "55", true, "", false, "", false},
        {R"({"demra_id":" 55 "})", "55", "55", true, "", false, "", false},
        {R"({"google_sub":123})", "", "", false, "123", true, "", false},
        {R"({"google_sub":"","google_id":" g1 "})", "", "", false, "g1", false, "", false},
        {R"({"google_email":"a@b.c"})", "", "", false, "", true, "", false},
        {R"({"apple_id":"a.1","apple_linked":false})", "", "", false, "", false, "a.1", true},
        {R"({"apple_linked":1})", "", "", false, "", false, "", true},
    };
    for (const Case &c : cases) {
        const User u = User::fromJson(json(c.json));
        EXPECT_EQ(u.authSub, QString::fromUtf8(c.authSub)) << c.json;
        EXPECT_EQ(u.demraId, QString::fromUtf8(c.demraId)) << c.json;
        EXPECT_EQ(u.demraLinked, c.demraLinked) << c.json;
        EXPECT_EQ(u.googleId, QString::fromUtf8(c.googleId)) << c.json;
        EXPECT_EQ(u.googleLinked, c.googleLinked) << c.json;
        EXPECT_EQ(u.appleId, QString::fromUtf8(c.appleId)) << c.json;
        EXPECT_EQ(u.appleLinked, c.appleLinked) << c.json;
    }
}

TEST_F(UserTest, ReadsRecentListsFromArraysOrTheirJsonText)
{
    struct Case {
        const char *json;
        QStringList emojis;
    } cases[] = {
        {R"({"recent_emojis":["x",5,2.5,true]})", {"x", "5", "2.5", "true"}},
        {R"({"recent_emojis":"[\"x\",5]"})", {"x", "5"}},
        {R"({"recent_emojis":"not json"})", {}},
        {R"({"recent_emojis":"{\"a\":1}"})", {}},
        {R"({"recent_emojis":{"a":"x"}})", {}},
        {R"({"recent_emojis":""})", {}},
        {R"({"recent_emojis":[null,"y",["z"]]})", {"y"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(User::fromJson(json(c.json)).recentEmojis, c.emojis) << c.json;

    const User u = User::fromJson(json(R"({"social_links":[{"platform":"github","value":"ali"},7,"x"],
        "recent_stickers":"[{\"id\":1700000000000000001,\"name\":\"Star\"},3]"})"));
    ASSERT_EQ(u.socialLinks.size(), 1);
    EXPECT_EQ(u.socialLinks[0].platform, "github");
    EXPECT_TRUE(u.hasSocialLinks());
    ASSERT_EQ(u.recentStickers.size(), 1);
    EXPECT_EQ(u.recentStickers[0].id, 1700000000000000001LL);
}

TEST_F(UserTest, ReadsBalancesFromTheirAlternateKeys)
{
    const User a = User::fromJson(json(R"({"balance":40,"cleared_creator_emeralds":9,"pending":3,"escrow_emeralds":8})"));
    EXPECT_EQ(a.emeralds, 40);
    EXPECT_EQ(a.withdrawableEmeralds, 9);
    EXPECT_EQ(a.pendingEmeralds, 3);
    const User b = User::fromJson(json(R"({"pending_balance":4,"escrow_emeralds":8})"));
    EXPECT_EQ(b.pendingEmeralds, 4);
}

TEST_F(UserTest, SampleProfileSurvivesToJsonAndBackInKeyOrder)
{
    const User me = User::fromJson(SampleData::object(QStringLiteral("me.json")));
    EXPECT_EQ(me.id, 1200000000000000001LL);
    EXPECT_TRUE(me.demraLinked);
    EXPECT_TRUE(me.googleLinked);
    EXPECT_EQ(me.socialLinks.size(), 4);
    EXPECT_EQ(me.createdAt.toIsoString(), "2024-09-02T08:00:00.104872Z");

    const OrderedJson written = me.toJson();
    QStringList keys;
    for (const auto &[key, value] : *written.objectItems())
        keys.append(key);
    const QStringList expected = {
        "id", "username", "display_name", "avatar_url", "banner_url", "bio", "status", "manual_status", "theme",
        "name_font", "language", "auth_sub", "demra_linked", "demra_id", "demra_username", "google_linked",
        "google_id", "google_email", "apple_linked", "apple_id", "apple_email", "is_disabled", "is_deleted",
        "deleted_at", "restriction_id", "is_restricted", "restriction_reason", "restricted_until", "last_seen_at",
        "created_at", "updated_at", "emeralds", "withdrawable_emeralds", "pending_emeralds", "recent_emojis",
        "recent_reactions", "recent_stickers", "recent_gifs", "social_links"};
    EXPECT_EQ(keys, expected);

    const User again = User::fromJson(written.toJsonObject());
    EXPECT_EQ(again.toJson().toJson(), written.toJson());

    // Without a manual status the key is left out; the other optionals are written as null.
    const QJsonObject bare = User::fromJson(json(R"({"id":3})")).toJson().toJsonObject();
    EXPECT_FALSE(bare.contains("manual_status"));
    EXPECT_TRUE(bare.value("last_seen_at").isNull());
    EXPECT_TRUE(bare.value("restriction_reason").isNull());
}

TEST_F(UserTest, MergeAppliesDeltasButKeepsIdAndUnsentFields)
{
    const User base = User::fromJson(json(R"({"id":5,"bio":"hi","emeralds":10,
        "last_seen_at":"2025-01-01T00:00:00Z","restriction_reason":"spam","google_id":"old"})"));
    struct Case {
        const char *update;
        std::function<void(const User &)> check;
    } cases[] = {
        {R"({"last_seen_at":null})", [](const User &u) { EXPECT_EQ(u.lastSeenAt, std::nullopt); }},
        {R"({"restriction_reason":null})", [](const User &u) { EXPECT_EQ(u.restrictionReason, std::nullopt); }},
        {R"({"bio":null})", [](const User &u) { EXPECT_EQ(u.bio, "hi"); }},
        {R"({"id":99,"user_id":98})", [](const User &u) { EXPECT_EQ(u.id, 5); }},
        {R"({"balance":70})", [](const User &u) { EXPECT_EQ(u.emeralds, 10); }},
        {R"({"emeralds":70,"display_name":"Ali"})",
         [](const User &u) {
             EXPECT_EQ(u.emeralds, 70);
             EXPECT_EQ(u.displayName, "Ali");
             EXPECT_EQ(u.bio, "hi");
         }},
        {R"({"google_sub":"new"})", [](const User &u) { EXPECT_EQ(u.googleId, "new"); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.update);
        c.check(base.mergeJson(json(c.update)));
    }
}

TEST_F(UserTest, MergeKeepsHeldValueWhenADeltaFieldHasTheWrongKind)
{
    const User base = User::fromJson(json(R"({"id":5,"username":"ali","theme":"crimsonDark","emeralds":10,
        "is_restricted":true,"google_id":"g1","recent_emojis":["a"],"last_seen_at":"2025-01-01T00:00:00Z"})"));
    struct Case {
        const char *update;
        std::function<void(const User &)> check;
    } cases[] = {
        {R"({"username":5})", [](const User &u) { EXPECT_EQ(u.username, "ali"); }},
        {R"({"emeralds":"12"})", [](const User &u) { EXPECT_EQ(u.emeralds, 10); }},
        {R"({"emeralds":1e30})", [](const User &u) { EXPECT_EQ(u.emeralds, 10); }},
        {R"({"theme":["x"]})", [](const User &u) { EXPECT_EQ(u.theme, "crimsonDark"); }},
        {R"({"is_restricted":{}})", [](const User &u) { EXPECT_TRUE(u.isRestricted); }},
        {R"({"google_id":{"x":1}})", [](const User &u) { EXPECT_EQ(u.googleId, "g1"); }},
        {R"({"recent_emojis":{"a":1}})", [](const User &u) { EXPECT_EQ(u.recentEmojis, QStringList{"a"}); }},
        {R"({"last_seen_at":[1]})",
         [](const User &u) { EXPECT_EQ(u.lastSeenAt->toIsoString(), "2025-01-01T00:00:00.000Z"); }},
        // Fitting values beside a misfit still apply.
        {R"({"username":"vali","emeralds":"x","is_restricted":0,"theme":"latteLight"})",
         [](const User &u) {
             EXPECT_EQ(u.username, "vali");
             EXPECT_EQ(u.emeralds, 10);
             EXPECT_FALSE(u.isRestricted);
             EXPECT_EQ(u.theme, "latteLight");
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.update);
        c.check(base.mergeJson(json(c.update)));
    }
}

TEST_F(UserTest, CopyWithReplacesOnlyGivenFields)
{
    const User base = User::fromJson(json(R"({"id":5,"username":"ali","bio":"hi","is_deleted":true})"));
    const User copy = base.copyWith({.displayName = QStringLiteral("Ali V"), .emeralds = 3});
    EXPECT_EQ(copy.displayName, "Ali V");
    EXPECT_EQ(copy.emeralds, 3);
    EXPECT_EQ(copy.username, "ali");
    EXPECT_EQ(copy.bio, "hi");
    EXPECT_TRUE(copy.isDeleted);
    EXPECT_EQ(copy.createdAt, base.createdAt);
}

TEST_F(UserTest, ShownNameAndInitials)
{
    struct Case {
        const char *json;
        const char *name;
        const char *initials;
    } cases[] = {
        {R"({"username":"ali","display_name":"Ali Valiyev"})", "Ali Valiyev", "A"},
        {R"({"username":"ali","display_name":""})", "ali", "A"},
        {R"({"display_name":"  élan"})", "  élan", "É"},
        {R"({"display_name":"𝒜lpha"})", "𝒜lpha", "𝒜"},
        {R"({"display_name":"   "})", "   ", "?"},
        {R"({"username":"ali","is_deleted":true})", "O'chirilgan hisob", "?"},
    };
    for (const Case &c : cases) {
        const User u = User::fromJson(json(c.json));
        EXPECT_EQ(u.effectiveName(), QString::fromUtf8(c.name)) << c.json;
        EXPECT_EQ(u.initials(), QString::fromUtf8(c.initials)) << c.json;
    }
    AppLocalizations::load(QStringLiteral("ru"));
    EXPECT_EQ(User::fromJson(json(R"({"is_deleted":1})")).effectiveName(), QString::fromUtf8("Удалённый аккаунт"));
    AppLocalizations::load(QStringLiteral("en"));
    EXPECT_EQ(User::fromJson(json(R"({"is_deleted":1})")).effectiveName(), "Deleted account");
}

TEST(User, ParsesHexColours)
{
    struct Case {
        std::optional<QString> text;
        std::optional<QRgb> rgba;
    } cases[] = {
        {QStringLiteral("#abc"), 0xFFAABBCC},
        {QStringLiteral("##112233"), 0xFF112233},
        {QStringLiteral(" 1#12233 "), 0xFF112233},
        {QStringLiteral("80FF0000"), 0x80FF0000},
        {QStringLiteral("#AbCdEf"), 0xFFABCDEF},
        {QStringLiteral("#12345"), std::nullopt},
        {QStringLiteral("#"), std::nullopt},
        {QStringLiteral("ghijkl"), std::nullopt},
        {QStringLiteral("12 345"), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const std::optional<QColor> color = User::parseHexColor(c.text);
        ASSERT_EQ(color.has_value(), c.rgba.has_value()) << c.text.value_or("<none>").toStdString();
        if (color)
            EXPECT_EQ(color->rgba(), *c.rgba) << c.text->toStdString();
    }
}

TEST(User, AccentFollowsTheThemeAndFallsBackToEmerald)
{
    const QColor emerald = AppTheme::getColors(ThemeType::emeraldDark).primary;
    struct Case {
        const char *theme;
        QColor expected;
    } cases[] = {
        {"crimsonDark", AppTheme::getColors(ThemeType::crimsonDark).primary},
        {"latteLight", AppTheme::getColors(ThemeType::latteLight).primary},
        {"CrimsonDark", emerald},
        {"neon", emerald},
        {"", emerald},
    };
    for (const Case &c : cases) {
        User u;
        u.theme = QString::fromUtf8(c.theme);
        EXPECT_EQ(u.primaryAccentColor(), c.expected) << c.theme;
        EXPECT_EQ(u.accentColor(), c.expected.name(QColor::HexRgb).toUpper()) << c.theme;
        EXPECT_TRUE(u.accentColor().contains(QRegularExpression(QStringLiteral("^#[0-9A-F]{6}$")))) << c.theme;
    }
}

TEST_F(UserTest, DecodersReturnOnGarbledInput)
{
    const QList<QByteArray> seeds = {SampleData::bytes(QStringLiteral("me.json")),
                                     SampleData::bytes(QStringLiteral("academies.json"))};
    for (const QByteArray &bytes : garbledInputs(seeds, 300)) {
        const QJsonDocument doc = QJsonDocument::fromJson(bytes);
        QList<QJsonObject> objects;
        if (doc.isObject())
            objects.append(doc.object());
        for (const QJsonValue &v : doc.array())
            objects.append(v.toObject().value(QStringLiteral("academy")).toObject());
        for (const QJsonObject &o : objects) {
            const User u = User::fromJson(o);
            (void)u.mergeJson(o).toJson().toJson();
            for (const SocialLink &link : u.socialLinks)
                (void)link.handleOrUsername();
            (void)Academy::fromJson(o).toJson().toJson();
        }
        (void)SocialLink::parse(QString::fromUtf8(bytes), SocialPlatform::fromId(QString::fromUtf8(bytes.left(9))));
        (void)SocialPlatform::tryDetectPlatform(QString::fromUtf8(bytes));
    }
}
