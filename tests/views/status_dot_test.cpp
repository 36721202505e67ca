#include "views/common/status_dot_blend.h"
#include "views/common/status_dot_rules.h"

#include "config/app_theme.h"
#include "test_languages.h"

#include <gtest/gtest.h>

TEST(StatusDotRules, NormalizeColourAndLabel)
{
    const AppColors &p = AppTheme::getColors(ThemeType::emeraldDark);
    struct Case {
        QString input, normal;
        QColor colour;
        QString english, russian;
    };
    const Case cases[] = {
        {QStringLiteral("ONLINE"), QStringLiteral("online"), p.online, QStringLiteral("Online"), QStringLiteral("В сети")},
        {QStringLiteral("online "), QStringLiteral("online"), p.online, QStringLiteral("Online"), QStringLiteral("В сети")},
        {QStringLiteral("idle"), QStringLiteral("idle"), p.idle, QStringLiteral("Idle"), QStringLiteral("Неактивен")},
        {QStringLiteral(" Dnd"), QStringLiteral("dnd"), p.dnd, QStringLiteral("Do not disturb"), QStringLiteral("Не беспокоить")},
        {QStringLiteral("invisible"), QStringLiteral("invisible"), p.offline, QStringLiteral("Invisible"), QStringLiteral("Невидимка")},
        {QStringLiteral("away"), QStringLiteral("offline"), p.offline, QStringLiteral("Offline"), QStringLiteral("Не в сети")},
        {QString(), QStringLiteral("offline"), p.offline, QStringLiteral("Offline"), QStringLiteral("Не в сети")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(StatusDotRules::normalize(c.input), c.normal) << c.input.toStdString();
        EXPECT_EQ(StatusDotRules::getColor(p, c.input), c.colour) << c.input.toStdString();
        EXPECT_EQ(StatusDotRules::getLabel(en, c.input), c.english);
        EXPECT_EQ(StatusDotRules::getLabel(ru, c.input), c.russian);
    }
}

TEST(StatusDotBlend, FirstSyncShowsTheStatusWithoutAnimation)
{
    StatusDotBlend blend;
    EXPECT_FALSE(blend.sync(QStringLiteral("dnd"), Qt::red, Qt::black, true, 1.0));
    EXPECT_EQ(blend.dotAt(0.0), QColor(Qt::red));
    ASSERT_EQ(blend.glyphsAt(0.0).size(), 1);
    EXPECT_EQ(blend.glyphsAt(0.0).first().status, QStringLiteral("dnd"));
    EXPECT_FALSE(blend.sync(QStringLiteral("dnd"), Qt::red, Qt::black, true, 1.0)) << "same targets: nothing starts";
}

TEST(StatusDotBlend, GlyphsCrossFadeOnRawProgress)
{
    StatusDotBlend blend;
    blend.sync(QStringLiteral("dnd"), Qt::red, Qt::black, true, 1.0);
    ASSERT_TRUE(blend.sync(QStringLiteral("idle"), Qt::yellow, Qt::black, true, 1.0));
    struct Case {
        double t, oldOpacity, newOpacity;
    };
    const Case cases[] = {{0.0, 1.0, 0.0}, {0.15, 0.6667, 0.0}, {0.45, 0.0, 0.3529}, {0.575, 0.0, 0.5}, {0.998, 0.0, 0.9976}};
    for (const Case &c : cases) {
        const auto glyphs = blend.glyphsAt(c.t);
        ASSERT_EQ(glyphs.size(), 2) << c.t;
        EXPECT_EQ(glyphs[0].status, QStringLiteral("dnd"));
        EXPECT_NEAR(glyphs[0].opacity, c.oldOpacity, 1e-3) << c.t;
        EXPECT_NEAR(glyphs[1].opacity, c.newOpacity, 1e-3) << c.t;
    }
    EXPECT_EQ(blend.glyphsAt(0.999).size(), 1) << "finished: only the new glyph";
}

TEST(StatusDotBlend, InterruptedChangeStartsFromColoursOnScreen)
{
    StatusDotBlend blend;
    const QColor a(0, 0, 0), b(200, 0, 0), c(0, 0, 200);
    blend.sync(QStringLiteral("online"), a, Qt::white, true, 1.0);
    blend.sync(QStringLiteral("dnd"), b, Qt::white, true, 1.0);
    const QColor onScreen = blend.dotAt(0.3);
    ASSERT_NE(onScreen, a);
    ASSERT_NE(onScreen, b);
    ASSERT_TRUE(blend.sync(QStringLiteral("idle"), c, Qt::white, true, 0.3));
    EXPECT_EQ(blend.dotAt(0.0).rgb(), onScreen.rgb());
    EXPECT_EQ(blend.fromStatus(), QStringLiteral("dnd"));
    EXPECT_EQ(blend.dotAt(1.0).rgb(), c.rgb());
}

TEST(StatusDotBlend, WithoutAnimationSwitchesAtOnce)
{
    StatusDotBlend blend;
    blend.sync(QStringLiteral("online"), Qt::green, Qt::white, true, 1.0);
    EXPECT_FALSE(blend.sync(QStringLiteral("dnd"), Qt::red, Qt::white, false, 1.0));
    EXPECT_EQ(blend.dotAt(0.0), QColor(Qt::red));
    EXPECT_EQ(blend.glyphsAt(0.0).size(), 1);
}
