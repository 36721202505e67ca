#include "config/theme_type.h"

#include "config/app_theme.h"
#include "config/color_math.h"
#include "l10n/app_localizations.h"

#include <QHash>

namespace {
constexpr std::array<const char *, kThemeTypeCount> kNames = {
    "midnightDark", "obsidianDark", "nordDark", "draculaDark", "oceanDark", "emeraldDark",
    "amethystDark", "crimsonDark", "mochaDark", "classicLight", "frostLight", "sepiaLight",
    "solarLight", "roseLight", "sageLight", "lavenderLight", "latteLight", "carbonLight",
};

struct Texts {
    const char *en, *ru, *uz;
};

// Subtitles, in theme order.
constexpr std::array<Texts, kThemeTypeCount> kSubtitles = {{
    {"Twilight indigo and sky", "Сумеречный индиго и небо", "Shom indigosi va osmon"},
    {"OLED black and cobalt", "OLED чёрный и кобальт", "Sof qora va kobalt"},
    {"Polar slate and frost", "Полярный сланец и иней", "Qutb shiferi va qirov"},
    {"Twilight violet and orchid", "Сумеречный фиолет и орхидея", "Shom binafshasi va orxideya"},
    {"Pelagic teal and aqua", "Морская бирюза и аква", "Dengiz firuzasi va akva"},
    {"Velvet charcoal and emerald", "Мягкий графит и изумруд", "Yumshoq grafit va zumrad"},
    {"Velvet plum and amethyst", "Бархатная слива и аметист", "Baxmal olxo'ri va ametist"},
    {"Burgundy velvet and ruby", "Бордовый бархат и рубин", "Bordo baxmal va yoqut"},
    {"Warm espresso and honey", "Тёплый эспрессо и мёд", "Iliq espresso va asal"},
    {"Clean studio and indigo", "Чистая студия и индиго", "Toza studiya va indigo"},
    {"Glacier mist and cerulean", "Ледниковая дымка и лазурь", "Muzlik tumani va zangori"},
    {"Antique parchment and bronze", "Старинный пергамент и бронза", "Qadimiy pergament va bronza"},
    {"Sunlit cream and marigold", "Солнечный крем и бархатцы", "Quyoshli krem va tagetes"},
    {"Blush silk and raspberry", "Румяный шёлк и малина", "Pushti ipak va malina"},
    {"Warm linen and botanical sage", "Тёплый лён и шалфей", "Iliq zig'ir va mavrak"},
    {"Wisteria mist and violet", "Дымка глицинии и фиалка", "Glitsiniya tumani va binafsha"},
    {"Oat cream and coastal cobalt", "Овсяный крем и прибрежный кобальт", "Suli kremi va sohil kobalti"},
    {"Gallery paper and jet ink", "Галерейная бумага и чёрные чернила", "Galereya qog'ozi va qora siyoh"},
}};

// Tags, in theme order.
constexpr std::array<Texts, kThemeTypeCount> kTags = {{
    {"Popular", "Популярная", "Ommabop"},
    {"OLED black", "OLED чёрный", "Sof qora"},
    {"Arctic", "Арктика", "Arktika"},
    {"Gothic", "Готика", "Gotika"},
    {"Deep ocean", "Глубокий океан", "Chuqur okean"},
    {"Signature", "Фирменная", "Zumrad"},
    {"Royal", "Королевская", "Qirollik"},
    {"Velvet", "Бархат", "Baxmal"},
    {"Warm cozy", "Тёплый уют", "Iliq va shinam"},
    {"Studio", "Студия", "Zamonaviy"},
    {"Glacier", "Ледник", "Muzlik"},
    {"Eye comfort", "Бережёт глаза", "Ko'zga qulay"},
    {"Sunlit", "Солнечная", "Quyoshli"},
    {"Blush silk", "Румяный шёлк", "Pushti ipak"},
    {"Botanical", "Ботаника", "Botanika"},
    {"Wisteria", "Глициния", "Glitsiniya"},
    {"Cafe cream", "Кофейный крем", "Qahvaxona"},
    {"Editorial", "Редакция", "Minimalizm"},
}};

QString pick(const Texts &t, const AppLocalizations &l10n)
{
    return l10n.tr(QString::fromUtf8(t.en), QString::fromUtf8(t.ru), QString::fromUtf8(t.uz));
}

// Built once from the palettes; the identity colours are pairwise different.
const QHash<QString, ThemeType> &identityTable()
{
    static const QHash<QString, ThemeType> table = [] {
        QHash<QString, ThemeType> t;
        for (ThemeType type : allThemeTypes())
            t.insert(themeTypeIdentityColor(type), type);
        return t;
    }();
    return table;
}
} // namespace

QString themeTypeName(ThemeType type)
{
    return QString::fromLatin1(kNames[static_cast<size_t>(type)]);
}

std::optional<ThemeType> themeTypeFromName(const QString &name)
{
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (name == QLatin1String(kNames[i]))
            return static_cast<ThemeType>(i);
    }
    return std::nullopt;
}

ThemeType themeTypeFromStoredName(const QString &name)
{
    static const QString prefix = QStringLiteral("ThemeType.");
    const QString bare = name.startsWith(prefix) ? name.mid(prefix.size()) : name;
    return themeTypeFromName(bare).value_or(kDefaultThemeType);
}

const std::array<ThemeType, kThemeTypeCount> &allThemeTypes()
{
    static const auto all = [] {
        std::array<ThemeType, kThemeTypeCount> a{};
        for (int i = 0; i < kThemeTypeCount; ++i)
            a[static_cast<size_t>(i)] = static_cast<ThemeType>(i);
        return a;
    }();
    return all;
}

QString themeTypeLocalizedSubtitle(ThemeType type, const AppLocalizations &l10n)
{
    return pick(kSubtitles[static_cast<size_t>(type)], l10n);
}

QString themeTypeLocalizedTag(ThemeType type, const AppLocalizations &l10n)
{
    return pick(kTags[static_cast<size_t>(type)], l10n);
}

QString themeTypeIdentityColor(ThemeType type)
{
    return ColorMath::identityHex(AppTheme::getColors(type).primary);
}

ThemeType themeTypeFromIdentityColor(const QString &text)
{
    if (text.isEmpty())
        return kDefaultThemeType;
    return identityTable().value(text.toLower(), kDefaultThemeType);
}
