#include "models/academy_category.h"
#include "models/record_icons.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {
AcademyCategory category(const char *json)
{
    return AcademyCategory::fromJson(QJsonDocument::fromJson(json).object());
}

QStringList slugs(const QList<AcademyCategory> &list)
{
    QStringList out;
    for (const AcademyCategory &c : list)
        out.append(c.slug);
    return out;
}
} // namespace

TEST(AcademyCategory, CommunitiesGetTheirShortNames)
{
    const AcademyCategory c = category(R"({"slug":"Communities"})");
    EXPECT_EQ(c.slug, "communities");
    EXPECT_TRUE(c.isCommunities());
    EXPECT_EQ(c.nameUz, "Hamjamiyatlar");
    EXPECT_EQ(c.nameEn, "Communities");
    EXPECT_EQ(c.nameRu, QString::fromUtf8("Сообщества"));
    EXPECT_EQ(c.name, "Communities");
    EXPECT_EQ(c.names.value("ru"), QString::fromUtf8("Сообщества"));

    EXPECT_EQ(category(R"({"slug":"study-groups","name_en":"COMMUNITIES & Clubs"})").nameEn, "Communities");
    EXPECT_EQ(category(R"({"slug":"study-clubs","name_en":" Circles ","name":"x"})").nameEn, "Circles");
    EXPECT_EQ(category(R"({"slug":"study-clubs","name_en":" Circles ","name":"x"})").name, "Circles");
    EXPECT_EQ(category(R"({"slug":"maths","name_en":" Maths ","name":"x"})").name, "x");
}

TEST(AcademyCategory, ReadsNameMapsAndLocalizes)
{
    const AcademyCategory mapped = category(R"({"slug":"langs","names":{"RU":"Языки","en":"Languages","de":"Sprachen","xx":null},
        "name_en":7,"descriptions":{"uz":" Tillar "}})");
    EXPECT_EQ(mapped.names.value("ru"), QString::fromUtf8("Языки"));
    EXPECT_FALSE(mapped.names.contains("xx"));
    EXPECT_EQ(mapped.nameRu, QString::fromUtf8("Языки"));
    EXPECT_EQ(mapped.nameEn, "Languages");
    EXPECT_EQ(mapped.descUz, "Tillar");
    EXPECT_TRUE(category(R"({"names":["a"]})").names.isEmpty());

    AcademyCategory c = mapped;
    c.nameRu.clear();
    struct Case {
        const char *language;
        const char *name;
    } cases[] = {
        {"ru_RU", "Языки"}, {"RU-ru", "Языки"}, {"de", "Languages"}, {"en", "Languages"}, {"uz", "Languages"},
    };
    for (const Case &k : cases)
        EXPECT_EQ(c.localizedName(QString::fromUtf8(k.language)), QString::fromUtf8(k.name)) << k.language;
    // Without an English name a fourth language reads its own entry.
    c.nameEn.clear();
    c.names.remove("en");
    EXPECT_EQ(c.localizedName("de_AT"), "Sprachen");
    EXPECT_EQ(c.localizedName("fr"), "langs");

    const AcademyCategory bare = category(R"({"slug":"misc","name":"Misc"})");
    EXPECT_EQ(bare.localizedName("de"), "Misc");
    EXPECT_EQ(category(R"({"slug":"misc"})").localizedName("de"), "misc");
    EXPECT_EQ(category(R"({"description":"Plain","descriptions":{"ru":"Описание"}})").localizedDescription("ru_UZ"),
              QString::fromUtf8("Описание"));
    EXPECT_EQ(category(R"({"description":"Plain","desc_en":" En "})").localizedDescription("uz"), "En");
    EXPECT_EQ(category(R"({"description":"Plain"})").localizedDescription("uz"), "Plain");
}

TEST(AcademyCategory, IconKeywords)
{
    using namespace RecordIcons;
    struct Case {
        const char *json;
        const AppIconData &icon;
    } cases[] = {
        {R"({"icon":"SCIENCE"})", kAtom},
        {R"({"icon":"exam-prep"})", kGraduationCap},
        {R"({"icon":"menu_book"})", kBook},
        {R"({"icon":"robotics"})", kRobot},
        {R"({"icon":"whatever"})", kGrid},
        {R"({"icon":""})", kGrid},
        {R"({})", kGroupOfPeople},
        {R"({"icon":5})", kGroupOfPeople},
    };
    for (const Case &c : cases)
        EXPECT_EQ(category(c.json).iconData(), c.icon) << c.json;
}

TEST(AcademyCategory, NormalizeOrderPutsEducationAfterCommunities)
{
    auto list = [](QStringList slugs) {
        QList<AcademyCategory> out;
        for (const QString &s : slugs) {
            AcademyCategory c;
            c.slug = s;
            out.append(c);
        }
        return out;
    };
    struct Case {
        QStringList in, out;
    } cases[] = {
        {{"education", "languages", "communities"}, {"languages", "communities", "education"}},
        {{"communities", "education"}, {"communities", "education"}},
        {{"study-groups", "art", "education"}, {"study-groups", "education", "art"}},
        {{"education", "art"}, {"education", "art"}},
        {{"education"}, {"education"}},
        {{}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(slugs(AcademyCategory::normalizeOrder(list(c.in))), c.out) << c.in.join(',').toStdString();
}

TEST(AcademyCategory, JsonRoundTrip)
{
    const AcademyCategory c = category(R"({"id":3,"name":"Tech","slug":"TECH","name_uz":"Texnologiya",
        "names":{"en":"Tech"},"descriptions":{"ru":"Техника"},"icon":"code","sort_order":2,"is_active":false,"academy_count":12})");
    const OrderedJson written = c.toJson();
    QStringList keys;
    for (const auto &[key, value] : *written.objectItems())
        keys.append(key);
    EXPECT_EQ(keys, QStringList({"id", "name", "slug", "description", "name_uz", "name_en", "name_ru", "desc_uz",
                                 "desc_en", "desc_ru", "names", "descriptions", "icon", "sort_order", "is_active",
                                 "academy_count"}));
    EXPECT_EQ(AcademyCategory::fromJson(written.toJsonObject()).toJson().toJson(), written.toJson());
    EXPECT_EQ(c.slug, "tech");
    EXPECT_FALSE(c.isActive);
}
