#include "test_languages.h"
#include "utils/app_formatters.h"

#include <gtest/gtest.h>
#include <limits>

TEST(AppFormatters, NumbersWithCommas)
{
    const std::pair<qint64, const char *> cases[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {100000, "100,000"}, {1234567, "1,234,567"}, {-1234567, "-1,234,567"},
        {std::numeric_limits<qint64>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto &[n, text] : cases)
        EXPECT_EQ(AppFormatters::numberWithCommas(n), QString::fromLatin1(text)) << n;
}

TEST(AppFormatters, CompactCounts)
{
    const std::pair<qint64, const char *> cases[] = {
        {999, "999"},       {-5000, "-5000"},    {1000, "1.0K"},    {1234, "1.2K"},    {1250, "1.3K"},
        {99'949, "99.9K"},  {100'000, "100K"},   {999'999, "1000K"}, {1'000'000, "1.0M"}, {1'250'000, "1.3M"},
        {1'150'000, "1.1M"}, // 1.15 is stored just below 1.15
    };
    for (const auto &[n, text] : cases)
        EXPECT_EQ(AppFormatters::compactCount(n), QString::fromLatin1(text)) << n;
}

TEST(AppFormatters, FixedDecimalsRoundTheExactValueHalvesAway)
{
    EXPECT_EQ(AppFormatters::toFixed(2.5, 0), QStringLiteral("3"));
    EXPECT_EQ(AppFormatters::toFixed(-2.5, 0), QStringLiteral("-3"));
    EXPECT_EQ(AppFormatters::toFixed(0.125, 2), QStringLiteral("0.13"));
    EXPECT_EQ(AppFormatters::toFixed(9.96, 1), QStringLiteral("10.0"));
    EXPECT_EQ(AppFormatters::toFixed(1.15, 1), QStringLiteral("1.1"));
}

TEST(AppFormatters, Bytes)
{
    const std::pair<qint64, const char *> cases[] = {
        {512, "512 B"},
        {1024, "1.0 KB"},
        {1536, "1.5 KB"},
        {10'239, "10.0 KB"},
        {10'240, "10 KB"},
        {1'048'575, "1024 KB"},
        {1'048'576, "1.0 MB"},
        {1'073'741'824, "1.0 GB"},
        {5'368'709'120, "5.0 GB"},
        {1'099'511'627'776, "1.0 TB"},
        {1'125'899'906'842'624, "1024 TB"},
        {std::numeric_limits<qint64>::max(), "8388608 TB"},
    };
    for (const auto &[n, text] : cases)
        EXPECT_EQ(AppFormatters::bytes(n, false, en), QString::fromLatin1(text)) << n;
    EXPECT_EQ(AppFormatters::bytes(1536, false, ru), QStringLiteral("1.5 КБ"));
    EXPECT_EQ(AppFormatters::bytes(0, false, en), QStringLiteral("0 B"));
    EXPECT_EQ(AppFormatters::bytes(-3, false, ru), QStringLiteral("0 Б"));
    EXPECT_EQ(AppFormatters::bytes(0, true, en), QString());
    EXPECT_EQ(en.fileSizeUnit(-1), QStringLiteral("B"));
    EXPECT_EQ(ru.fileSizeUnit(9), QStringLiteral("ТБ"));
}

TEST(AppFormatters, FileExtensions)
{
    const std::pair<const char *, const char *> cases[] = {
        {"report.final.PDF", "pdf"}, {"https://cdn.example/a/b.png?x=1.2", "png"}, {"archive.TAR.GZ", "gz"},
        {"README", ""},              {"trailing.", ""},                             {"", ""},
        {"https://host.example/path", "example/path"}, {"notes. TXT ", "txt"},
    };
    for (const auto &[name, extension] : cases)
        EXPECT_EQ(AppFormatters::fileExtensionOf(QString::fromLatin1(name)), QString::fromLatin1(extension)) << name;
}

TEST(AppFormatters, FileIconsAndColours)
{
    const struct {
        const char *name;
        char32_t glyph;
        AppIconStyle style;
        QColor color;
    } cases[] = {
        {"song.MP3", 0xE340, AppIconStyle::bold, QColor(0x06, 0xB6, 0xD4)},
        {"PDF", 0xE702, AppIconStyle::duotone, QColor(0xEF, 0x44, 0x44)},
        {"clip.webm", 0xEA22, AppIconStyle::duotone, QColor(0xEC, 0x48, 0x99)},
        {"app.apk", 0xE008, AppIconStyle::bold, QColor(0x10, 0xB9, 0x81)},
        {"setup.exe", 0xEAE8, AppIconStyle::bold, QColor(0x64, 0x74, 0x8B)},
        {"main.cpp", 0xE914, AppIconStyle::duotone, QColor(0x8B, 0x5C, 0xF6)},
        {"tweak.reg", 0xE272, AppIconStyle::bold, QColor(0x64, 0x74, 0x8B)},
        {"unknown.xyz", 0xE230, AppIconStyle::bold, QColor(0x64, 0x74, 0x8B)},
        {"", 0xE230, AppIconStyle::bold, QColor(0x64, 0x74, 0x8B)},
    };
    for (const auto &c : cases) {
        const AppIconData icon = AppFormatters::fileIcon(QString::fromLatin1(c.name));
        EXPECT_EQ(icon.bold.codePoint, c.glyph) << c.name;
        EXPECT_EQ(icon.style, c.style) << c.name;
        EXPECT_EQ(AppFormatters::fileColor(QString::fromLatin1(c.name)), c.color) << c.name;
    }
    EXPECT_EQ(AppFormatters::fileColor(QStringLiteral("a.xyz"), QColor(Qt::red)), QColor(Qt::red));
    EXPECT_EQ(AppFormatters::fileColor(QStringLiteral("a.exe"), QColor(Qt::red)), QColor(Qt::red));
    EXPECT_EQ(AppFormatters::fileColor(QStringLiteral("a.pdf"), QColor(Qt::red)), QColor(0xEF, 0x44, 0x44));
}

TEST(AppFormatters, ClockDuration)
{
    using namespace std::chrono;
    EXPECT_EQ(AppFormatters::clockDuration(seconds(65)), QStringLiteral("01:05"));
    EXPECT_EQ(AppFormatters::clockDuration(milliseconds(65'999)), QStringLiteral("01:05"));
    EXPECT_EQ(AppFormatters::clockDuration(seconds(3725)), QStringLiteral("1:02:05"));
    EXPECT_EQ(AppFormatters::clockDuration(seconds(-4)), QStringLiteral("00:00"));
}
