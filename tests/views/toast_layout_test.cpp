#include "views/common/toast_layout.h"

#include <gtest/gtest.h>

namespace {
void PrintTo(const ToastLayout &l, std::ostream *os)
{
    *os << "{side " << l.sideMargin << ", bottom " << l.bottomMargin << ", max " << l.maxCardWidth
        << (l.fillsWidth ? ", fills" : "") << (l.mobile ? ", mobile}" : "}");
}
} // namespace

TEST(ToastLayout, WidthAndMarginsByWindowClass)
{
    struct Case {
        const char *name;
        QSizeF window;
        double sidePadding, keyboard;
        bool shellLifts;
        ToastLayout expected;
    };
    const Case cases[] = {
        {"desktop: centred, at most 440", {1280, 800}, 0, 0, false, {0, 12, 12, 440, false, false}},
        {"tablet: at most 440", {800, 600}, 0, 0, false, {0, 12, 12, 440, false, false}},
        {"short but 960 wide is not mobile", {960, 440}, 0, 0, false, {0, 12, 12, 440, false, false}},
        {"mobile 400 wide: the width less 16 a side", {400, 800}, 0, 0, false, {16, 12, 12, 368, true, true}},
        {"mobile with a system side padding above 8", {400, 800}, 20, 0, false, {28, 12, 12, 344, true, true}},
        {"short and below 960 wide is mobile", {900, 440}, 0, 0, false, {16, 12, 12, 868, true, true}},
        {"keyboard open, the shell does not lift content", {400, 800}, 0, 300, false, {16, 12, 312, 368, true, true}},
        {"keyboard open, the shell lifts content", {400, 800}, 0, 300, true, {16, 12, 12, 368, true, true}},
        {"a window narrower than its margins", {20, 800}, 0, 0, false, {16, 12, 12, 0, true, true}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(toastLayout(c.window, c.sidePadding, c.keyboard, c.shellLifts), c.expected) << c.name;
}
