#include "test_palettes.h"
#include "colour_hex.h"
#include "config/app_theme.h"
#include "config/color_math.h"
#include "views/common/app_input_style.h"

#include <gtest/gtest.h>

namespace {
using S = AppInputStyle;
const QColor kCustom(0x30, 0x60, 0x90);
} // namespace

TEST(AppInputStyle, CounterWarningStartsAtTheCeilingOf85Percent)
{
    struct Case {
        qint64 length, max;
        S::CounterLevel level;
    };
    const Case cases[] = {
        {84, 100, S::CounterNormal}, {85, 100, S::CounterWarning}, {99, 100, S::CounterWarning},
        {100, 100, S::CounterFull},  {120, 100, S::CounterFull},   {5, 7, S::CounterNormal},
        {6, 7, S::CounterWarning},   {7, 7, S::CounterFull},       {0, 1, S::CounterNormal},
        {1, 1, S::CounterFull},      {16, 20, S::CounterNormal},   {17, 20, S::CounterWarning},
        {3399, 4000, S::CounterNormal}, {3400, 4000, S::CounterWarning},
        {0, 0, S::CounterNormal},
    };
    for (const Case &c : cases)
        EXPECT_EQ(S::counterLevel(c.length, c.max), c.level) << c.length << "/" << c.max;
    EXPECT_EQ(S::counterText(12, 100), QStringLiteral("12/100"));
}

TEST(AppInputStyle, FillFollowsStateAndTheme)
{
    for (const AppColors *p : {&dark(), &light()}) {
        const bool isLight = p->isLight();
        TintAlphas err;
        err.lightAlpha = 0.085;
        err.darkAlpha = 0.13;
        struct Case {
            const char *name;
            std::optional<QColor> fill;
            S::FillState state;
            QColor expected;
        };
        const Case cases[] = {
            {"rest", std::nullopt, {}, p->inputBg},
            {"hover", std::nullopt, {true, false, true, false}, p->inputHoverOn(p->inputBg)},
            {"focus wins over hover", std::nullopt, {true, true, true, false}, p->inputFocusOn(p->inputBg)},
            {"error", std::nullopt, {true, false, false, true}, p->tintedSurface(p->error, p->inputBg, err)},
            {"focused error", std::nullopt, {true, true, false, true},
             p->tintedSurface(p->error, p->inputFocusOn(p->inputBg), err)},
            {"disabled default", std::nullopt, {false, true, true, true}, p->surfaceDisabledBg()},
            {"disabled input fill counts as default", p->inputBg, {false, false, false, false}, p->surfaceDisabledBg()},
            {"disabled custom", kCustom, {false, true, true, false},
             ColorMath::over(ColorMath::withAlpha(kCustom, isLight ? 0.72 : 0.65), p->surface)},
            {"custom hover", kCustom, {true, false, true, false}, p->inputHoverOn(kCustom)},
        };
        for (const Case &c : cases)
            EXPECT_EQ(hex(S::fill(*p, c.fill, c.state)), hex(c.expected)) << c.name << (isLight ? " light" : " dark");
    }
}

TEST(AppInputStyle, LabelColour)
{
    const AppColors &p = dark();
    EXPECT_EQ(S::labelColor(p, true, true), p.errorText());
    EXPECT_EQ(S::labelColor(p, false, true), p.textPrimary);
    EXPECT_EQ(S::labelColor(p, false, false), p.textMuted);
}
