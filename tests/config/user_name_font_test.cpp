#include "config/app_fonts.h"
#include "config/user_name_font.h"
#include "l10n/app_localizations.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <gtest/gtest.h>

TEST(UserNameFont, LooksUpStoredIds)
{
    struct Case { QString id; UserNameFont::Value expected; };
    const Case cases[] = {
        {QString(), UserNameFont::defaultFont}, {"", UserNameFont::defaultFont}, {"   ", UserNameFont::defaultFont},
        {"comfortaA", UserNameFont::defaultFont}, {"ComfortaA", UserNameFont::defaultFont},
        {" caveat ", UserNameFont::caveat}, {"default", UserNameFont::defaultFont},
        {"defaultFont", UserNameFont::defaultFont}, {"pressStart", UserNameFont::pressStart},
        {"poiretOne", UserNameFont::poiretOne},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UserNameFont::fromId(c.id).value(), c.expected) << c.id.toStdString();
    EXPECT_EQ(UserNameFont::fromId("default").id(), QStringLiteral("default"));
    EXPECT_TRUE(UserNameFont::fromId("x").isDefault());
    for (const UserNameFont &f : UserNameFont::all())
        EXPECT_EQ(UserNameFont::fromId(f.id()), f);
}

TEST(UserNameFont, AppliesItsStyle)
{
    AppTextStyle s;
    s.color = QColor(0x12, 0x34, 0x56);
    s.letterSpacing = 1.5;
    s.weight = 300;
    const AppTextStyle same = UserNameFont(UserNameFont::defaultFont).applyToStyle(s);
    EXPECT_FALSE(same.size.has_value());
    EXPECT_EQ(same.weight, 300);

    const AppTextStyle press = UserNameFont(UserNameFont::pressStart).applyToStyle(s);
    EXPECT_DOUBLE_EQ(*press.size, 14 * 0.74);
    EXPECT_EQ(press.weight, 400);
    EXPECT_EQ(press.letterSpacing, -0.3);
    EXPECT_EQ(press.families.first(), QStringLiteral("NameFontPressStart"));
    EXPECT_EQ(press.families.at(1), QStringLiteral("Inter"));

    s.size = 20;
    const AppTextStyle playfair = UserNameFont(UserNameFont::playfair).applyToStyle(s);
    EXPECT_TRUE(playfair.italic);
    EXPECT_EQ(playfair.weight, 700);
    EXPECT_DOUBLE_EQ(*playfair.size, 20 * 1.04);
    EXPECT_EQ(playfair.letterSpacing, 1.5);
    EXPECT_EQ(UserNameFont(UserNameFont::comfortaa).applyToStyle(s).weight, 700);
    s.weight = 700;
    EXPECT_EQ(UserNameFont(UserNameFont::lobster).applyToStyle(s).weight, 400);
    for (const UserNameFont &f : UserNameFont::all())
        EXPECT_EQ(f.applyToStyle(s).color, s.color);

    QFont base;
    base.setPixelSize(20);
    const QFont applied = UserNameFont(UserNameFont::caveat).applyTo(base);
    EXPECT_NEAR(AppTextStyle::pixelSizeOf(applied), 20 * 1.18, 0.01);
    EXPECT_EQ(applied.families().first(), QStringLiteral("NameFontCaveat"));
    EXPECT_EQ(QFontInfo(applied).family().toLower(), QStringLiteral("caveat")) << "the name font wins over the fallback chain";
    EXPECT_EQ(UserNameFont(UserNameFont::defaultFont).applyTo(base), base);
}

TEST(UserNameFont, HasNamesAndSubtitlesInEachLanguage)
{
    const AppLocalizations ru(QStringLiteral("ru"));
    const AppLocalizations en(QStringLiteral("en"));
    EXPECT_EQ(UserNameFont(UserNameFont::defaultFont).displayName(ru), QStringLiteral("Стандартный"));
    EXPECT_EQ(UserNameFont(UserNameFont::pressStart).displayName(ru), QStringLiteral("8-Bit Arcade"));
    EXPECT_EQ(UserNameFont(UserNameFont::stalinistOne).localizedSubtitle(ru), QStringLiteral("Кибер-меха и стальной хром"));
    for (const char *locale : {"en", "ru", "uz"}) {
        QSet<QString> subtitles;
        for (const UserNameFont &f : UserNameFont::all())
            subtitles.insert(f.localizedSubtitle(AppLocalizations(QString::fromLatin1(locale))));
        EXPECT_EQ(subtitles.size(), UserNameFont::kCount) << locale;
    }
}

// Every name font loads from its file on first use and its family resolves to that file,
// so names are drawn from it.
TEST(UserNameFont, EveryNameFontLoadsUnderItsFamily)
{
    for (const UserNameFont &f : UserNameFont::all()) {
        if (f.isDefault())
            continue;
        SCOPED_TRACE(f.family().toStdString());
        ASSERT_TRUE(AppFonts::ensureNameFont(f));
        QFont font(f.family());
        font.setPixelSize(24);
        const QFontInfo info(font);
        QRawFont raw = QRawFont::fromFont(font);
        ASSERT_TRUE(raw.isValid());
        const QString fileFamily = raw.familyName();
        EXPECT_EQ(info.family().toLower(), fileFamily.toLower());
        EXPECT_TRUE(QFontDatabase::families().contains(info.family()));
        EXPECT_TRUE(raw.supportsCharacter(QChar('A')));
        const QFile file(AppFonts::nameFontFile(f));
        EXPECT_TRUE(file.exists());
    }
}

TEST(AppFonts, StartupFontsLoadUnderTheirFamilies)
{
    ASSERT_TRUE(AppFonts::registerStartupFonts());
    const QStringList families = QFontDatabase::families();
    EXPECT_TRUE(families.contains(QStringLiteral("Inter")));
    for (const QString &f : AppFonts::iconFamilies())
        EXPECT_TRUE(families.contains(f)) << f.toStdString();
    for (int weight : {400, 500, 600, 700}) {
        QFont inter(QStringLiteral("Inter"));
        inter.setWeight(QFont::Weight(weight));
        EXPECT_EQ(QFontInfo(inter).family(), QStringLiteral("Inter"));
        EXPECT_EQ(QFontInfo(inter).weight(), weight);
    }
}
