#include "views/common/card_highlight.h"

#include <gtest/gtest.h>

namespace {
using H = CardHighlight;

struct Case {
    const char *name;
    H::Kind kind;
    bool mobile, hoverable, tappable, tooltip;
    bool highlightOnHover, highlightOnFocus, animates;
};

const Case kCases[] = {
    {"card, neither tap nor tooltip", H::IconCard, false, true, false, false, false, false, false},
    {"card, tooltip only", H::IconCard, false, true, false, true, true, false, true},
    {"card, tappable", H::IconCard, false, true, true, false, true, true, true},
    {"card, tappable, hover off", H::IconCard, false, false, true, false, false, true, true},
    {"card, tooltip, hover off", H::IconCard, false, false, false, true, false, false, false},
    {"card, tappable, mobile", H::IconCard, true, true, true, true, false, false, false},
    {"chip, plain", H::InfoChip, false, true, false, false, true, false, true},
    {"chip, plain, hover off", H::InfoChip, false, false, false, false, false, false, false},
    {"chip, tappable, hover off", H::InfoChip, false, false, true, false, false, true, true},
    {"chip, tappable, mobile", H::InfoChip, true, true, true, true, false, false, false},
};
} // namespace

TEST(CardHighlight, HoverAndFocusByKindAndWindow)
{
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(H::highlighted(c.kind, c.mobile, c.hoverable, c.tappable, c.tooltip, true, false), c.highlightOnHover);
        EXPECT_EQ(H::highlighted(c.kind, c.mobile, c.hoverable, c.tappable, c.tooltip, false, true), c.highlightOnFocus);
        EXPECT_FALSE(H::highlighted(c.kind, c.mobile, c.hoverable, c.tappable, c.tooltip, false, false));
        EXPECT_EQ(H::animatesColours(c.kind, c.mobile, c.hoverable, c.tappable, c.tooltip, false), c.animates);
        EXPECT_FALSE(H::animatesColours(c.kind, c.mobile, c.hoverable, c.tappable, c.tooltip, true)) << "reduced motion";
    }
}
