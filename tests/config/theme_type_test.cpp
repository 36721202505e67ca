#include "config/theme_type.h"
#include "l10n/app_localizations.h"

#include <gtest/gtest.h>

TEST(ThemeType, IdentityColoursLeadBackToTheirThemes)
{
    struct Case { const char *text; ThemeType expected; };
    const Case cases[] = {
        {"", ThemeType::emeraldDark},
        {"#6366F1", ThemeType::midnightDark},
        {"#6366f1", ThemeType::midnightDark},
        {"#09090b", ThemeType::carbonLight},
        {"6366f1", ThemeType::emeraldDark},
        {"#ff6366f1", ThemeType::emeraldDark},
        {" #6366f1", ThemeType::emeraldDark},
        {"#123456", ThemeType::emeraldDark},
    };
    for (const Case &c : cases)
        EXPECT_EQ(themeTypeFromIdentityColor(QString::fromLatin1(c.text)), c.expected) << c.text;
    for (ThemeType t : allThemeTypes())
        EXPECT_EQ(themeTypeFromIdentityColor(themeTypeIdentityColor(t)), t);
}

TEST(ThemeType, NamesLightnessAndStoredForms)
{
    int light = 0;
    for (ThemeType t : allThemeTypes()) {
        light += themeTypeIsLight(t);
        EXPECT_EQ(themeTypeFromName(themeTypeName(t)), t);
        EXPECT_EQ(themeTypeFromStoredName(QStringLiteral("ThemeType.") + themeTypeName(t)), t);
    }
    EXPECT_EQ(light, 9);
    EXPECT_FALSE(themeTypeIsLight(ThemeType::mochaDark));
    EXPECT_TRUE(themeTypeIsLight(ThemeType::classicLight));
    EXPECT_EQ(themeTypeFromName(QStringLiteral("EmeraldDark")), std::nullopt);
    EXPECT_EQ(themeTypeFromStoredName(QStringLiteral("EmeraldDark")), ThemeType::emeraldDark);
    EXPECT_EQ(themeTypeFromStoredName(QString()), ThemeType::emeraldDark);
}

TEST(ThemeType, EveryThemeHasItsTextsInEachLanguage)
{
    for (const char *locale : {"en", "ru", "uz"}) {
        const AppLocalizations l10n(QString::fromLatin1(locale));
        QSet<QString> subtitles;
        for (ThemeType t : allThemeTypes()) {
            EXPECT_FALSE(themeTypeLocalizedTag(t, l10n).isEmpty());
            subtitles.insert(themeTypeLocalizedSubtitle(t, l10n));
        }
        EXPECT_EQ(subtitles.size(), kThemeTypeCount) << locale;
    }
    const AppLocalizations en(QStringLiteral("en")), ru(QStringLiteral("ru")), uz(QStringLiteral("uz"));
    EXPECT_EQ(themeTypeLocalizedTag(ThemeType::emeraldDark, en), QStringLiteral("Signature"));
    EXPECT_EQ(themeTypeLocalizedTag(ThemeType::emeraldDark, uz), QStringLiteral("Zumrad"));
    EXPECT_EQ(themeTypeLocalizedSubtitle(ThemeType::sageLight, ru), QStringLiteral("Тёплый лён и шалфей"));
    EXPECT_EQ(themeTypeLocalizedTag(ThemeType::latteLight, en), QStringLiteral("Cafe cream"));
}
