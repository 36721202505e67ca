#include "config/app_fonts.h"
#include "config/app_icons.h"

#include <QFont>
#include <QRawFont>
#include <gtest/gtest.h>

namespace {
// Code points the views draw; each in the five single-layer weights and
// as the duotone background.
const char32_t kSingleLayer[] = {
    0xE008, 0xE03E, 0xE058, 0xE06C, 0xE08E, 0xE094, 0xE0A0, 0xE0A2, 0xE0EE, 0xE0F2, 0xE10E, 0xE136, 0xE138,
    0xE13A, 0xE13C, 0xE16C, 0xE17E, 0xE182, 0xE184, 0xE18A, 0xE19A, 0xE19E, 0xE1BC, 0xE1C8, 0xE1CA, 0xE1FE,
    0xE208, 0xE20E, 0xE220, 0xE226, 0xE22E, 0xE230, 0xE242, 0xE24A, 0xE26E, 0xE272, 0xE288, 0xE2A0, 0xE2A2,
    0xE2B8, 0xE2CA, 0xE2CE, 0xE2D0, 0xE2DE, 0xE2E2, 0xE2EE, 0xE2F0, 0xE2FE, 0xE30C, 0xE322, 0xE324, 0xE328,
    0xE32A, 0xE340, 0xE39E, 0xE3B4, 0xE3D0, 0xE3D4, 0xE3E2, 0xE3FE, 0xE404, 0xE40A, 0xE40C, 0xE42C, 0xE434,
    0xE436, 0xE44A, 0xE45A, 0xE46A, 0xE472, 0xE492, 0xE4A2, 0xE4A6, 0xE4BC, 0xE4C2, 0xE4CE, 0xE4D0, 0xE4D6,
    0xE4DA, 0xE4DC, 0xE4E2, 0xE4EA, 0xE4F2, 0xE4F6, 0xE4FC, 0xE53A, 0xE576, 0xE58E, 0xE59C, 0xE5AC, 0xE5BC,
    0xE5CE, 0xE5DE, 0xE606, 0xE614, 0xE61A, 0xE62C, 0xE66E, 0xE68E, 0xE694, 0xE6A2, 0xE6EE, 0xE6F0, 0xE6F6,
    0xE702, 0xE712, 0xE7B4, 0xE7F4, 0xE914, 0xE958, 0xE978, 0xE98A, 0xEA22, 0xEA24, 0xEA32, 0xEAD4, 0xEAE2,
    0xEAE8, 0xEAF2, 0xEB1E, 0xEB20, 0xEB22, 0xEB78, 0xEBAE, 0xED0E, 0xED9E, 0xEDEC,
};
// Duotone foreground layers named on their own.
const char32_t kDuotoneOnly[] = {0xE137, 0xE183, 0xE2F1, 0xE32B, 0xE3D5, 0xE4F7};

QRawFont rawFont(const QString &family)
{
    QFont font(family);
    font.setPixelSize(20);
    return QRawFont::fromFont(font);
}
} // namespace

TEST(IconFonts, EveryCodePointInUseHasAGlyph)
{
    ASSERT_TRUE(AppFonts::registerStartupFonts());
    const QStringList families = AppFonts::iconFamilies();
    for (const QString &family : families) {
        const QRawFont raw = rawFont(family);
        ASSERT_TRUE(raw.isValid()) << family.toStdString();
        ASSERT_EQ(raw.familyName(), family);
        for (char32_t cp : kSingleLayer)
            EXPECT_TRUE(raw.supportsCharacter(uint(cp))) << family.toStdString() << " U+" << std::hex << uint(cp);
        // Duotone icons keep their foreground at the next code point.
        if (family == QLatin1String("PhosphorDuotone")) {
            for (char32_t cp : kSingleLayer)
                EXPECT_TRUE(raw.supportsCharacter(uint(cp + 1))) << "U+" << std::hex << uint(cp + 1);
            for (char32_t cp : kDuotoneOnly)
                EXPECT_TRUE(raw.supportsCharacter(uint(cp)));
        }
    }
}

TEST(AppIconData, StyleCopiesAndEquality)
{
    const AppIconData list = AppIconData::fromCodePoint(0xE2F0);
    EXPECT_EQ(list.duotone.codePoint, 0xE2F1u);
    EXPECT_EQ(list.duotoneSecondary.codePoint, 0xE2F0u);
    EXPECT_EQ(list.bold.fontFamily, QStringLiteral("PhosphorBold"));
    EXPECT_EQ(list.withStyle(AppIconStyle::bold), list);
    EXPECT_FALSE(list.asFill() == list);
    EXPECT_EQ(list.asFill().style, AppIconStyle::fill);
    EXPECT_EQ(list.asDuotone().regular, list.regular);

    AppIconData thinner = list;
    thinner.thin.codePoint = 0xE000;
    thinner.duotoneSecondary.codePoint = 0xE001;
    EXPECT_EQ(thinner, list);
    EXPECT_EQ(qHash(thinner), qHash(list));
    AppIconData pictured = list;
    pictured.pictureAsset = QStringLiteral("qrc:/x.svg");
    EXPECT_FALSE(pictured == list);
}

TEST(AppIcon, ResolvesTheGlyphsOfAStyle)
{
    const AppIconData filledIcon = AppIconData::fromCodePoint(0xE44A).asFill();
    EXPECT_EQ(AppIcons::resolve(filledIcon, std::nullopt, false).glyph.fontFamily, QStringLiteral("PhosphorBold"));
    EXPECT_EQ(AppIcons::resolve(filledIcon, std::nullopt, std::nullopt).glyph.fontFamily, QStringLiteral("PhosphorFill"));
    EXPECT_EQ(AppIcons::resolve(filledIcon, AppIconStyle::thin, true).glyph.fontFamily, QStringLiteral("PhosphorThin"));
    const AppIconLayers duo = AppIcons::resolve(filledIcon, AppIconStyle::duotone, std::nullopt);
    EXPECT_EQ(duo.glyph.codePoint, 0xE44Bu);
    EXPECT_EQ(duo.background.codePoint, 0xE44Au);
    EXPECT_FALSE(AppIcons::resolve(filledIcon, AppIconStyle::bold, std::nullopt).background.isValid());

    AppIconData pictured = AppIconData::fromCodePoint(0xE44A);
    pictured.pictureAsset = QStringLiteral("a.svg");
    pictured.filledPictureAsset = QStringLiteral("a-filled.svg");
    EXPECT_EQ(AppIcons::resolve(pictured, std::nullopt, true).picture, QStringLiteral("a-filled.svg"));
    EXPECT_EQ(AppIcons::resolve(pictured, std::nullopt, std::nullopt).picture, QStringLiteral("a.svg"));
}

TEST(AppIcon, DuotoneBackgroundColour)
{
    const QColor half(255, 0, 0, 128);
    EXPECT_NEAR(AppIcons::duotoneBackgroundColor({}, half, Qt::green, std::nullopt, false).alphaF(), 0.5 * 0.22, 0.005);
    EXPECT_NEAR(AppIcons::duotoneBackgroundColor({}, half, Qt::green, std::nullopt, true).alphaF(), 0.5 * 0.18, 0.005);
    EXPECT_EQ(AppIcons::duotoneBackgroundColor({}, {}, Qt::green, 1.0, true).rgb(), QColor(Qt::green).rgb());
    EXPECT_EQ(AppIcons::duotoneBackgroundColor({}, {}, {}, 1.0, true).rgb(), QColor(0x94, 0xA3, 0xB8).rgb());
    EXPECT_EQ(AppIcons::duotoneBackgroundColor(Qt::blue, half, Qt::green, 3.0, true).alphaF(), 1.0);
}
