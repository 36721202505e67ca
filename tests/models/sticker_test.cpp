#include "models/sticker.h"

#include "record_test_support.h"

TEST(Sticker, ParsesStickerCodesAndRejectsEverythingElse)
{
    struct Case {
        const char16_t *code;
        bool valid;
    } cases[] = {
        {u"  [sticker:7|https://cdn.korvel.uz/s/7.webp|Cat|WEBP|TRUE]  ", true},
        {u"[sticker:7|https://cdn.korvel.uz/s/7.webp| Cat |png|false]", true},
        {u"[sticker:7|https://cdn.korvel.uz/s/7.webp|Cat|png|false|x]", false}, // six fields
        {u"[sticker:7|https://cdn.korvel.uz/s/7.webp|Cat|png]", false},
        {u"[sticker:0|https://cdn.korvel.uz/s/7.webp|Cat|png|false]", false},
        {u"[sticker:-3|https://cdn.korvel.uz/s/7.webp|Cat|png|false]", false},
        {u"[sticker:x|https://cdn.korvel.uz/s/7.webp|Cat|png|false]", false},
        {u"[sticker:7|ftp://cdn.korvel.uz/s/7.webp|Cat|png|false]", false},
        {u"[sticker:7|http://cdn.korvel.uz/s/7.webp|Cat|png|false]", false}, // only https is fetched
        {u"[sticker:7|https://user:pw@cdn.korvel.uz/s/7.webp|Cat|png|false]", false},
        {u"[sticker:7|https:///s/7.webp|Cat|png|false]", false},
        {u"[sticker:7|https://cdn.korvel.uz/s/7.webp|   |png|false]", false},
        {u"[sticker:7|https://cdn.korvel.uz/s/7.webp|Cat|jpg|false]", false},
        {u"[sticker:7|https://cdn.korvel.uz/s/7.webp|Cat|png|yes]", false},
        {u"sticker:7|https://cdn.korvel.uz/s/7.webp|Cat|png|false]", false},
        {u"[sticker:]", false},
        {u"[sticker:", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Sticker::tryParse(QString::fromUtf16(c.code)).has_value(), c.valid) << QString::fromUtf16(c.code).toStdString();

    const auto s = Sticker::tryParse(u"[sticker:7|https://cdn.korvel.uz/s/7.webp| Cat |WEBP|TRUE]");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->id, 7);
    EXPECT_EQ(s->name, QStringLiteral(" Cat ")); // as written
    EXPECT_EQ(s->format, QStringLiteral("webp"));
    EXPECT_TRUE(s->isAnimated);
    EXPECT_EQ(s->academyId, 0);
    EXPECT_FALSE(s->academyName);
    EXPECT_EQ(s->messageCode(), QStringLiteral("[sticker:7|https://cdn.korvel.uz/s/7.webp| Cat |webp|true]"));
    EXPECT_EQ(Sticker::tryParse(s->messageCode())->name, s->name);
}

TEST(Sticker, NameRules)
{
    const QString thirtyTwoEmoji = QStringLiteral("😀").repeated(32);
    struct Case {
        QString name;
        bool valid;
    } cases[] = {
        {QStringLiteral(" a "), false},      {QStringLiteral("ab"), true},
        {QStringLiteral("a]b"), false},      {QStringLiteral("a|b"), false},
        {QStringLiteral("a\u0085b"), false}, {QString(33, u'x'), false},
        {thirtyTwoEmoji, true},              {thirtyTwoEmoji + QStringLiteral("😀"), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Sticker::isValidName(c.name), c.valid) << c.name.toStdString();

    struct Suggestion {
        QString file;
        QString expected;
    } suggestions[] = {
        {QStringLiteral("My cat|pic.PNG"), QStringLiteral("My catpic")},
        {QStringLiteral("a.png"), QStringLiteral("Sticker")},
        {QStringLiteral("archive.tar.gz"), QStringLiteral("archive.tar")},
        {QStringLiteral("notes.v_1"), QStringLiteral("notes.v_1")},
        {QStringLiteral("  spaced  .webp"), QStringLiteral("spaced")},
        {QString(40, u'y') + QStringLiteral(".gif"), QString(32, u'y')},
        {QString(31, u'y') + QStringLiteral("😀😀.gif"), QString(31, u'y') + QStringLiteral("😀")}, // never splits a surrogate pair
    };
    for (const Suggestion &c : suggestions)
        EXPECT_EQ(Sticker::suggestedName(c.file, QStringLiteral("Sticker")), c.expected) << c.file.toStdString();
}

TEST(Sticker, JsonRoundTripAndGroups)
{
    const QJsonObject json = QJsonDocument::fromJson(R"({"id": 1610000000000000001, "academy_id": 1100000000000000001,
        "name": "Study cat", "description": "A cat with books", "tags": "cat, study", "asset_url": "https://cdn/s.webp",
        "format": null, "is_animated": true, "creator_id": 1200000000000000002, "created_at": "2025-05-01T10:00:00Z"})").object();
    const Sticker s = Sticker::fromJson(json);
    EXPECT_EQ(s.format, QStringLiteral("webp"));
    EXPECT_FALSE(s.academyName);
    EXPECT_EQ(s.toJson().toJson(),
              QByteArray(R"({"id":1610000000000000001,"academy_id":1100000000000000001,"name":"Study cat",)"
                         R"("description":"A cat with books","tags":"cat, study","asset_url":"https://cdn/s.webp",)"
                         R"("format":"webp","is_animated":true,"creator_id":1200000000000000002,"academy_name":null,)"
                         R"("created_at":"2025-05-01T10:00:00.000Z","updated_at":null})"));
    const Sticker back = Sticker::fromJson(s.toJson().toJsonObject());
    EXPECT_EQ(back.toJson().toJson(), s.toJson().toJson());

    const AcademyStickerGroup group = AcademyStickerGroup::fromJson(QJsonDocument::fromJson(
        R"({"academy_id": 1, "academy_name": "Hall", "academy_icon": "https://i", "stickers": [null, {"id": 2}]})").object());
    ASSERT_EQ(group.stickers.size(), 1);
    EXPECT_EQ(group.stickers[0].academyName, QStringLiteral("Hall"));
    EXPECT_EQ(group.academyIcon, QStringLiteral("https://i"));
}
