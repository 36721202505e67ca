#include "models/academy_category.h"

#include "l10n/app_localizations.h"
#include "models/json_read.h"
#include "models/record_icons.h"

#include <array>

namespace {

using namespace Qt::StringLiterals;

QMap<QString, QString> languageMap(const QJsonValue &value)
{
    QMap<QString, QString> out;
    const QJsonObject object = JsonRead::object(value);
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isNull())
            continue;
        // Containers have no text form worth showing.
        if (auto t = JsonRead::anyAsText(it.value()))
            out.insert(it.key().toLower(), *t);
    }
    return out;
}

// Its own key when that is a string, else the map's entry; trimmed.
QString languageText(const QJsonObject &json, QLatin1StringView key, const QMap<QString, QString> &map,
                     const QString &language)
{
    const QJsonValue own = json.value(key);
    return (own.isString() ? own.toString() : map.value(language)).trimmed();
}

// The language of a code: lower case, cut at "_" and then at "-".
QString categoryLanguageOf(const QString &code)
{
    return code.toLower().section(u'_', 0, 0).section(u'-', 0, 0);
}

// The steps shared by name and description: the language's field, its map entry, the entry of
// the language itself; empty when none has text.
QString localized(const QString &languageCode, const QString &uz, const QString &ru, const QString &en,
                  const QMap<QString, QString> &map)
{
    const QString language = categoryLanguageOf(languageCode);
    QString field;
    QString fieldLanguage;
    if (language == "uz"_L1) {
        field = uz;
        fieldLanguage = u"uz"_s;
    } else if (language == "ru"_L1) {
        field = ru;
        fieldLanguage = u"ru"_s;
    } else {
        field = en;
        fieldLanguage = u"en"_s;
    }
    if (!field.isEmpty())
        return field;
    if (const QString entry = map.value(fieldLanguage); !entry.isEmpty())
        return entry;
    return map.value(language);
}

OrderedJson mapJson(const QMap<QString, QString> &map)
{
    OrderedJson o = OrderedJson::object();
    for (auto it = map.begin(); it != map.end(); ++it)
        o.insert(it.key(), it.value());
    return o;
}

} // namespace

AcademyCategory AcademyCategory::fromJson(const QJsonObject &json)
{
    AcademyCategory c;
    c.id = JsonRead::int64(json.value("id"_L1), 0);
    c.names = languageMap(json.value("names"_L1));
    c.descriptions = languageMap(json.value("descriptions"_L1));
    c.slug = JsonRead::string(json.value("slug"_L1), QString()).toLower();
    c.description = JsonRead::string(json.value("description"_L1), QString());
    c.nameUz = languageText(json, "name_uz"_L1, c.names, u"uz"_s);
    c.nameEn = languageText(json, "name_en"_L1, c.names, u"en"_s);
    c.nameRu = languageText(json, "name_ru"_L1, c.names, u"ru"_s);
    c.descUz = languageText(json, "desc_uz"_L1, c.descriptions, u"uz"_s);
    c.descEn = languageText(json, "desc_en"_L1, c.descriptions, u"en"_s);
    c.descRu = languageText(json, "desc_ru"_L1, c.descriptions, u"ru"_s);

    if (c.isCommunities()) {
        // The server's older long names are replaced by the short ones.
        if (c.nameUz.isEmpty() || c.nameUz.toLower() == "hamjamiyatlar va klublar"_L1)
            c.nameUz = AppLocalizations(u"uz"_s).communitiesCategoryName();
        if (c.nameEn.isEmpty() || c.nameEn.toLower() == "communities & clubs"_L1)
            c.nameEn = AppLocalizations(u"en"_s).communitiesCategoryName();
        if (c.nameRu.isEmpty() || c.nameRu.toLower() == u"сообщества и клубы"_s)
            c.nameRu = AppLocalizations(u"ru"_s).communitiesCategoryName();
        c.names.insert(u"uz"_s, c.nameUz);
        c.names.insert(u"en"_s, c.nameEn);
        c.names.insert(u"ru"_s, c.nameRu);
        c.name = c.nameEn;
    } else {
        c.name = JsonRead::string(json.value("name"_L1), QString());
    }

    c.icon = JsonRead::string(json.value("icon"_L1), u"groups"_s);
    c.sortOrder = JsonRead::int64(json.value("sort_order"_L1), 0);
    c.isActive = JsonRead::boolean(json.value("is_active"_L1), true);
    c.academyCount = JsonRead::int64(json.value("academy_count"_L1), 0);
    return c;
}

OrderedJson AcademyCategory::toJson() const
{
    OrderedJson o = OrderedJson::object();
    o.insert(u"id"_s, id);
    o.insert(u"name"_s, name);
    o.insert(u"slug"_s, slug);
    o.insert(u"description"_s, description);
    o.insert(u"name_uz"_s, nameUz);
    o.insert(u"name_en"_s, nameEn);
    o.insert(u"name_ru"_s, nameRu);
    o.insert(u"desc_uz"_s, descUz);
    o.insert(u"desc_en"_s, descEn);
    o.insert(u"desc_ru"_s, descRu);
    o.insert(u"names"_s, mapJson(names));
    o.insert(u"descriptions"_s, mapJson(descriptions));
    o.insert(u"icon"_s, icon);
    o.insert(u"sort_order"_s, sortOrder);
    o.insert(u"is_active"_s, isActive);
    o.insert(u"academy_count"_s, academyCount);
    return o;
}

bool AcademyCategory::isCommunities() const
{
    const QString s = slug.toLower();
    return s == "study-groups"_L1 || s == "study-clubs"_L1 || s == "communities"_L1;
}

QString AcademyCategory::localizedName(const QString &languageCode) const
{
    if (QString t = localized(languageCode, nameUz, nameRu, nameEn, names); !t.isEmpty())
        return t;
    if (!nameEn.isEmpty())
        return nameEn;
    return !name.isEmpty() ? name : slug;
}

QString AcademyCategory::localizedDescription(const QString &languageCode) const
{
    if (QString t = localized(languageCode, descUz, descRu, descEn, descriptions); !t.isEmpty())
        return t;
    return !descEn.isEmpty() ? descEn : description;
}

AppIconData AcademyCategory::iconData() const
{
    using namespace RecordIcons;
    struct Row {
        std::array<QLatin1StringView, 6> keywords; // unused slots are empty
        const AppIconData *icon;
    };
    static const Row rows[] = {
        {{"school"_L1, "graduation_cap"_L1, "education"_L1, "academics"_L1, "exam-prep"_L1}, &kGraduationCap},
        {{"code"_L1, "technology"_L1, "terminal"_L1}, &kCode},
        {{"science"_L1, "atom"_L1, "exact-sciences"_L1}, &kAtom},
        {{"translate"_L1, "language"_L1, "languages"_L1}, &kTranslate},
        {{"groups"_L1, "users"_L1, "clubs"_L1, "study-groups"_L1, "study-clubs"_L1, "people"_L1}, &kGroupOfPeople},
        {{"palette"_L1, "paint_brush"_L1, "art"_L1, "creativity"_L1}, &kPalette},
        {{"sports_esports"_L1, "game_controller"_L1, "gaming"_L1, "gamepad"_L1}, &kGameController},
        {{"business"_L1, "briefcase"_L1, "business-finance"_L1}, &kBriefcase},
        {{"music"_L1}, &kMusic},
        {{"book"_L1, "menu_book"_L1, "humanities-law"_L1}, &kBook},
        {{"health_and_safety"_L1, "medicine-health"_L1, "local_hospital"_L1, "medicine"_L1}, &kHealth},
        {{"smart_toy"_L1, "engineering-robotics"_L1, "precision_manufacturing"_L1, "robotics"_L1}, &kRobot},
    };
    const QString keyword = icon.toLower();
    for (const Row &row : rows) {
        for (QLatin1StringView k : row.keywords) {
            if (!k.isEmpty() && keyword == k)
                return *row.icon;
        }
    }
    return kGrid;
}

QList<AcademyCategory> AcademyCategory::normalizeOrder(const QList<AcademyCategory> &categories)
{
    QList<AcademyCategory> out = categories;
    if (out.size() < 2)
        return out;
    auto find = [&out](auto predicate) {
        return std::find_if(out.cbegin(), out.cend(), predicate) - out.cbegin();
    };
    const qsizetype education = find([](const AcademyCategory &c) { return c.slug == "education"_L1; });
    qsizetype communities = find([](const AcademyCategory &c) { return c.isCommunities(); });
    if (education == out.size() || communities == out.size() || education == communities + 1)
        return out;
    AcademyCategory moved = out.takeAt(education);
    if (education < communities)
        --communities;
    out.insert(communities + 1, std::move(moved));
    return out;
}
