#include "views/common/accent_name_colors.h"
#include "views/common/accent_name_rules.h"

#include "config/app_colors.h"
#include "config/app_theme.h"
#include "l10n/name_markers.h"

#include <gtest/gtest.h>

TEST(AccentNameRules, TemplateColoursEachNameAndEscapesEverything)
{
    const QString one = NameMarkers::marker(0) + QStringLiteral(" is typing...");
    const QString two = NameMarkers::marker(0) + QStringLiteral(" and ") + NameMarkers::marker(1) + QStringLiteral(" are typing...");
    const AccentNameRules::Entry ann{QStringLiteral("Ann"), QColor(0xff, 0, 0), QString()};
    const AccentNameRules::Entry bob{QStringLiteral("Bob"), QColor(), QStringLiteral("Lobster")};
    struct Case {
        const char *what;
        QString templ;
        QList<AccentNameRules::Entry> entries;
        QString expected;
    };
    const Case cases[] = {
        {"one name", one, {ann}, QStringLiteral("<b><font color=\"#ff0000\">Ann</font></b> is typing...")},
        {"two names, second in its font", two, {ann, bob},
         QStringLiteral("<b><font color=\"#ff0000\">Ann</font></b> and <b><font face=\"Lobster\">Bob</font></b> are typing...")},
        {"empty name leaves nothing at its marker", one, {{QString(), Qt::red, QString()}}, QStringLiteral(" is typing...")},
        {"marker past the entries is dropped", two, {ann}, QStringLiteral("<b><font color=\"#ff0000\">Ann</font></b> and  are typing...")},
        {"markup in a name shows literally", one, {{QStringLiteral("<img src=x>&"), QColor(), QString()}},
         QStringLiteral("<b>&lt;img src=x&gt;&amp;</b> is typing...")},
        {"private-use characters leave names", one, {{QStringLiteral("A\uE001nn"), QColor(), QString()}},
         QStringLiteral("<b>Ann</b> is typing...")},
        {"plain text is escaped too", QStringLiteral("<a href=x>") + NameMarkers::marker(0), {ann},
         QStringLiteral("&lt;a href=x&gt;<b><font color=\"#ff0000\">Ann</font></b>")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AccentNameRules::templateMarkup(c.templ, c.entries), c.expected) << c.what;

    EXPECT_EQ(AccentNameRules::suffixMarkup({QString(), Qt::red, QString()}, QStringLiteral(" (you)")), QStringLiteral(" (you)"));
    EXPECT_EQ(AccentNameRules::suffixMarkup({QStringLiteral("Ann"), QColor(), QString()}, QStringLiteral(" <3")),
              QStringLiteral("<b>Ann</b> &lt;3"));
}

TEST(AccentNameColors, LegibleAndCachedInInsertionOrder)
{
    AccentNameColors::clearColorCache();
    const AppColors &dark = AppTheme::getColors(ThemeType::emeraldDark);
    const QColor surface = dark.contrastSurface();
    // A near-black accent on a dark surface is lifted to 4.5:1.
    const QColor lifted = AccentNameColors::resolvedColor(QColor(10, 10, 30), surface, dark);
    const auto contrast = [](const QColor &a, const QColor &b) {
        const auto lum = [](const QColor &c) {
            const auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
        };
        const double x = lum(a), y = lum(b);
        return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
    };
    EXPECT_GE(contrast(lifted, surface), 4.4);
    EXPECT_EQ(AccentNameColors::resolvedCount(), 1);
    EXPECT_EQ(AccentNameColors::resolvedColor(QColor(10, 10, 30), surface, dark), lifted);
    EXPECT_EQ(AccentNameColors::resolvedCount(), 1) << "a hit stores nothing";

    for (int i = 1; i < AccentNameColors::kCapacity; ++i)
        AccentNameColors::resolvedColor(QColor::fromRgb(i, 3, 7), surface, dark);
    EXPECT_EQ(AccentNameColors::resolvedCount(), 256);
    // Use the first one again: its age is not refreshed, so the 257th still evicts it.
    AccentNameColors::resolvedColor(QColor(10, 10, 30), surface, dark);
    AccentNameColors::resolvedColor(QColor(1, 2, 250), surface, dark);
    EXPECT_EQ(AccentNameColors::resolvedCount(), 256);
    EXPECT_FALSE(AccentNameColors::isResolvedCached(QColor(10, 10, 30), surface, dark));
    EXPECT_TRUE(AccentNameColors::isResolvedCached(QColor::fromRgb(1, 3, 7), surface, dark));
    EXPECT_TRUE(AccentNameColors::isResolvedCached(QColor(1, 2, 250), surface, dark));

    const QColor legible = AccentNameColors::ensureLegible(QColor(20, 20, 20), true);
    EXPECT_GE(contrast(legible, AppTheme::getColors(ThemeType::emeraldDark).backgroundFloating), 4.4);
    EXPECT_EQ(AccentNameColors::legibleCount(), 1);
    AccentNameColors::clearColorCache();
    EXPECT_EQ(AccentNameColors::resolvedCount(), 0);
    EXPECT_EQ(AccentNameColors::legibleCount(), 0);
}
