#include "config/user_name_font.h"

#include "config/app_fonts.h"
#include "config/app_theme.h"
#include "l10n/app_localizations.h"

#include <QHash>
#include <array>

namespace {
struct Entry {
    const char *id;
    const char *family;
    double sizeFactor;
    int weight;
    std::optional<double> letterSpacing;
    const char *displayName;
    const char *subEn, *subRu, *subUz;
};

const std::array<Entry, UserNameFont::kCount> kTable = {{
    {"default", "", 1.0, 400, {}, "", "Clean modern sans-serif", "Чистый современный гротеск", "Toza va aniq klassik shrift"},
    {"comfortaa", "NameFontComfortaa", 0.97, 700, {}, "Comfortaa", "Soft rounded geometric", "Мягкая округлая геометрия", "Yumshoq yumaloq geometriya"},
    {"unbounded", "NameFontUnbounded", 0.91, 700, {}, "Unbounded", "Wide futuristic display", "Широкий футуристичный", "Keng futuristik shrift"},
    {"pacifico", "NameFontPacifico", 1.01, 400, {}, "Pacifico", "Smooth brush calligraphy", "Плавная кистевая каллиграфия", "Silliq mo'yqalam xattotligi"},
    {"caveat", "NameFontCaveat", 1.18, 700, {}, "Caveat", "Expressive handwritten script", "Выразительный рукописный", "Ifodali qo'lyozma"},
    {"playfair", "NameFontPlayfair", 1.04, 700, {}, "Playfair", "Editorial luxury serif", "Изысканная журнальная антиква", "Nafis jurnal serifi"},
    {"russoOne", "NameFontRussoOne", 0.98, 400, 0.4, "Russo One", "Bold geometric display", "Жирный геометрический", "Qalin geometrik shrift"},
    {"jetbrainsMono", "NameFontJetBrainsMono", 0.95, 700, -0.2, "JetBrains", "Developer code monospace", "Моноширинный для кода", "Dasturchi monoshrifti"},
    {"lobster", "NameFontLobster", 1.04, 400, {}, "Lobster", "Bold vintage script", "Жирный винтажный скрипт", "Qalin vintaj yozuv"},
    {"balsamiqSans", "NameFontBalsamiqSans", 1.00, 700, {}, "Balsamiq", "Playful comic sketch", "Игривый комиксовый эскиз", "O'ynoqi komiks chizgi"},
    {"pressStart", "NameFontPressStart", 0.74, 400, -0.3, "8-Bit Arcade", "8-bit retro pixel arcade", "8-бит ретро пиксель", "8-bit retro arkada"},
    {"kellySlab", "NameFontKellySlab", 1.03, 400, 0.4, "Kelly Slab", "Angular cyber slab", "Угловатый кибер-слэб", "Burchakli kiber slab"},
    {"rubikBubbles", "NameFontRubikBubbles", 0.96, 400, {}, "Rubik Bubbles", "Puffy 3D bubble letters", "Объёмные 3D-пузыри", "Shishiq 3D pufak harflar"},
    {"rubikGlitch", "NameFontRubikGlitch", 0.96, 400, {}, "Cyber Glitch", "Digital cyber-glitch wave", "Цифровой кибер-глитч", "Raqamli kiber-glitch"},
    {"rubikWetPaint", "NameFontRubikWetPaint", 0.95, 400, {}, "Wet Paint", "Street graffiti wet ink", "Уличное граффити", "Ko'cha graffitisi"},
    {"rubikVinyl", "NameFontRubikVinyl", 0.97, 400, {}, "Vinyl Groove", "Retro vinyl groove display", "Ретро винил", "Retro vinil uslubi"},
    {"rubikMonoOne", "NameFontRubikMonoOne", 0.85, 400, -0.2, "Heavy Block", "Ultra-heavy wide block", "Сверхжирный широкий блок", "O'ta qalin keng blok"},
    {"greatVibes", "NameFontGreatVibes", 1.22, 400, {}, "Great Vibes", "Royal flowing calligraphy", "Королевская каллиграфия", "Qirollik xattotligi"},
    {"marckScript", "NameFontMarckScript", 1.14, 400, {}, "Marck Script", "Warm felt-tip cursive", "Тёплый курсив фломастером", "Iliq flomaster kursivi"},
    {"badScript", "NameFontBadScript", 1.08, 400, {}, "Bad Script", "Casual notebook script", "Небрежный почерк из тетради", "Daftar qo'lyozmasi"},
    {"amaticSc", "NameFontAmaticSC", 1.24, 700, 0.4, "Amatic Poster", "Tall hand-drawn poster caps", "Высокие рисованные капители", "Baland qo'lda chizilgan harflar"},
    {"pangolin", "NameFontPangolin", 1.01, 400, {}, "Pangolin", "Cheerful cartoon storybook", "Весёлая книжка с картинками", "Quvnoq multfilm kitobi"},
    {"stalinistOne", "NameFontStalinistOne", 0.84, 400, -0.2, "Mecha Chrome", "Sci-fi mecha & industrial chrome", "Кибер-меха и стальной хром", "Kiber-mexa va xrom metall"},
    {"seymourOne", "NameFontSeymourOne", 0.90, 400, {}, "Seymour Emblem", "Chunky bold emblem display", "Массивная эмблема", "Yo'g'on emblema shrifti"},
    {"prostoOne", "NameFontProstoOne", 0.96, 400, {}, "Prosto Tech", "Sleek tech-capsule display", "Гладкая техно-капсула", "Silliq texno-kapsula"},
    {"underdog", "NameFontUnderdog", 1.02, 400, {}, "Underdog", "Quirky gothic & indie grunge", "Причудливая готика и гранж", "G'alati gotika va grunj"},
    {"orelegaOne", "NameFontOrelegaOne", 1.03, 400, {}, "Orelega Slab", "High-contrast poster slab", "Контрастный плакатный слэб", "Kontrastli plakat slabi"},
    {"yesevaOne", "NameFontYesevaOne", 1.01, 400, {}, "Yeseva Serif", "Graceful vintage serif", "Изящная винтажная антиква", "Nafis vintaj serif"},
    {"philosopher", "NameFontPhilosopher", 1.03, 700, {}, "Philosopher", "Scholarly classical serif", "Учёная классическая антиква", "Ilmiy klassik serif"},
    {"poiretOne", "NameFontPoiretOne", 1.08, 400, 0.4, "Poiret Deco", "Sleek Art Deco geometric", "Изящный ар-деко", "Nafis ar-deko geometriyasi"},
}};

const Entry &entry(UserNameFont::Value v) { return kTable[size_t(v)]; }

const QHash<QString, UserNameFont::Value> &byId()
{
    static const QHash<QString, UserNameFont::Value> table = [] {
        QHash<QString, UserNameFont::Value> t;
        for (int i = 0; i < UserNameFont::kCount; ++i)
            t.insert(QString::fromLatin1(kTable[size_t(i)].id), UserNameFont::Value(i));
        t.insert(QStringLiteral("defaultFont"), UserNameFont::defaultFont);
        return t;
    }();
    return table;
}
} // namespace

UserNameFont::UserNameFont(Value value)
    : m_value(value), m_id(QString::fromLatin1(entry(value).id)), m_family(QString::fromLatin1(entry(value).family))
{
}

UserNameFont UserNameFont::fromId(const QString &id)
{
    if (id.isEmpty())
        return UserNameFont(defaultFont);
    return UserNameFont(byId().value(id.trimmed(), defaultFont));
}

QList<UserNameFont> UserNameFont::all()
{
    QList<UserNameFont> fonts;
    for (int i = 0; i < kCount; ++i)
        fonts << UserNameFont(Value(i));
    return fonts;
}

double UserNameFont::sizeFactor() const { return entry(m_value).sizeFactor; }
int UserNameFont::weight() const { return entry(m_value).weight; }
std::optional<double> UserNameFont::letterSpacing() const { return entry(m_value).letterSpacing; }

QString UserNameFont::displayName(const AppLocalizations &l10n) const
{
    if (isDefault())
        return l10n.tr(QStringLiteral("Default"), QStringLiteral("Стандартный"), QStringLiteral("Standart"));
    return QString::fromUtf8(entry(m_value).displayName);
}

QString UserNameFont::localizedSubtitle(const AppLocalizations &l10n) const
{
    const Entry &e = entry(m_value);
    return l10n.tr(QString::fromUtf8(e.subEn), QString::fromUtf8(e.subRu), QString::fromUtf8(e.subUz));
}

AppTextStyle UserNameFont::applyToStyle(const AppTextStyle &style) const
{
    if (isDefault())
        return style;
    AppTextStyle s = style;
    s.families = QStringList{m_family} + AppTheme::fallbackFamilies();
    s.size = style.size.value_or(14.0) * sizeFactor();
    s.weight = weight();
    if (italic())
        s.italic = true;
    if (const auto spacing = letterSpacing())
        s.letterSpacing = spacing;
    return s;
}

QFont UserNameFont::applyTo(QFont font) const
{
    if (isDefault())
        return font;
    AppFonts::ensureNameFont(*this);
    const double px = AppTextStyle::pixelSizeOf(font);
    font.setFamilies(AppFonts::withFileFamilies(QStringList{m_family} + AppTheme::fallbackFamilies()));
    AppTextStyle::setPixelSizeF(font, (px > 0 ? px : 14.0) * sizeFactor());
    font.setWeight(QFont::Weight(weight()));
    if (italic())
        font.setItalic(true);
    if (const auto spacing = letterSpacing())
        font.setLetterSpacing(QFont::AbsoluteSpacing, *spacing);
    return font;
}
