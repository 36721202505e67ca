#include "views/common/modal_size_rules.h"

#include <gtest/gtest.h>
#include <limits>

namespace {
struct BoxCase {
    const char *name;
    ModalSizeInput input;
    bool isMobile;
    bool isShortScreen;
    bool useBottomSheet;
    double inset;
    double cardWidth;
    double cardMinWidth;
    double cardMaxHeight;
    double confirmMaxWidth;
    double sheetMaxHeight;
    double sheetWidth;
};

ModalSizeInput window(double w, double h, double keyboard = 0)
{
    ModalSizeInput in;
    in.windowWidth = w;
    in.windowHeight = h;
    in.keyboardHeight = keyboard;
    return in;
}

ModalSizeInput withMaxHeight(ModalSizeInput in, double maxHeight)
{
    in.maxHeight = maxHeight;
    return in;
}

ModalSizeInput withMaxWidth(ModalSizeInput in, double maxWidth)
{
    in.maxWidth = maxWidth;
    return in;
}

ModalSizeInput withFraction(ModalSizeInput in, double fraction)
{
    in.maxHeightFraction = fraction;
    return in;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

// The card and the sheet over window sizes: classes, insets, widths and height caps.
TEST(ModalSizeRules, CardAndSheetByWindowSize)
{
    const BoxCase cases[] = {
        // name, input, mobile, short, sheet, inset, cardW, cardMinW, cardMaxH, confirmMaxW, sheetMaxH, sheetW
        {"phone portrait uses a sheet", window(390, 844), true, false, true, 12, 366, 280, 820, 366, 844 * 0.88, 390},
        {"600x800 is mobile and tall", window(600, 800), true, false, true, 12, 480, 280, 776, 420, 800 * 0.88, 600},
        {"600x500 is short: a dialog", window(600, 500), true, true, false, 12, 480, 280, 476, 420, 500 * 0.95, 600},
        {"900x440 mobile by height, short", window(900, 440), true, true, false, 12, 480, 280, 416, 420, 440 * 0.95, 640},
        {"400 wide: the card fills the room", window(400, 800), true, false, true, 12, 376, 280, 776, 376, 800 * 0.88, 400},
        {"desktop: default max width", window(1280, 800), false, false, false, 24, 480, 280, 752, 420, 800 * 0.88, 640},
        {"649 wide is mobile", window(649.9, 800), true, false, true, 12, 480, 280, 776, 420, 800 * 0.88, 640},
        {"650 wide is a tablet", window(650, 800), false, false, false, 24, 480, 280, 752, 420, 800 * 0.88, 640},
        {"960x449 is no longer mobile", window(960, 449), false, true, false, 24, 480, 280, 401, 420, 449 * 0.95, 640},
        {"max height above the room", withMaxHeight(window(1280, 700), 900), false, false, false, 24, 480, 280, 652, 420, 700 * 0.88, 640},
        {"max height below the room", withMaxHeight(window(1280, 700), 300), false, false, false, 24, 480, 280, 300, 420, 700 * 0.88, 640},
        {"narrow max width", withMaxWidth(window(1280, 800), 360), false, false, false, 24, 360, 280, 752, 420, 800 * 0.88, 640},
        {"keyboard lifts the sheet", window(390, 480, 200), true, true, false, 12, 366, 280, 256, 366, (480 - 200) * 0.95, 390},
        {"caller's fraction", withFraction(window(390, 844), 0.5), true, false, true, 12, 366, 280, 820, 366, 422, 390},
        {"fraction ignored on short windows", withFraction(window(390, 500), 0.5), true, true, false, 12, 366, 280, 476, 366, 475, 390},
        {"window smaller than the insets", window(20, 20), true, true, false, 12, 0, 0, 0, 0, 19, 20},
        {"keyboard taller than the window", window(390, 400, 600), true, true, false, 12, 366, 280, 0, 366, 0, 390},
        {"undefined sizes read as zero", window(kNaN, kNaN, kNaN), true, true, false, 12, 0, 0, 0, 0, 0, 0},
        {"negative max width", withMaxWidth(window(1280, 800), -5), false, false, false, 24, 0, 280, 752, 420, 800 * 0.88, 640},
    };
    for (const BoxCase &c : cases) {
        SCOPED_TRACE(c.name);
        const ModalLayout l = ModalSizeRules::layout(c.input);
        EXPECT_EQ(l.isMobile, c.isMobile);
        EXPECT_EQ(l.isShortScreen, c.isShortScreen);
        EXPECT_EQ(l.useBottomSheet, c.useBottomSheet);
        EXPECT_DOUBLE_EQ(l.inset, c.inset);
        EXPECT_DOUBLE_EQ(l.cardWidth, c.cardWidth);
        EXPECT_DOUBLE_EQ(l.cardMinWidth, c.cardMinWidth);
        EXPECT_DOUBLE_EQ(l.cardMaxHeight, c.cardMaxHeight);
        EXPECT_DOUBLE_EQ(l.confirmMaxWidth, c.confirmMaxWidth);
        EXPECT_DOUBLE_EQ(l.sheetMaxHeight, c.sheetMaxHeight);
        EXPECT_DOUBLE_EQ(l.sheetWidth, c.sheetWidth);
    }
}

// The frame's insets and button metrics by window class and presentation.
TEST(ModalSizeRules, FrameByClassAndPresentation)
{
    struct FrameCase {
        bool isMobile;
        bool isSheet;
        bool compact;
        double side, top, bottom, headerEnd, close, button, primaryMin, secondaryMin;
    };
    const FrameCase cases[] = {
        {false, false, false, 24, 20, 20, 20, 36, 40, 88, 72},
        {false, true, true, 24, 4, 20, 24, 36, 44, 0, 0},
        {true, false, true, 16, 16, 16, 12, 44, 44, 0, 0},
        {true, true, true, 16, 4, 16, 16, 44, 44, 0, 0},
    };
    for (const FrameCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "mobile " << c.isMobile << ", sheet " << c.isSheet);
        const ModalLayout f = ModalSizeRules::frame(c.isMobile, c.isSheet);
        EXPECT_EQ(f.compact, c.compact);
        EXPECT_DOUBLE_EQ(f.sideInset, c.side);
        EXPECT_DOUBLE_EQ(f.topInset, c.top);
        EXPECT_DOUBLE_EQ(f.bottomInset, c.bottom);
        EXPECT_DOUBLE_EQ(f.headerEndInset, c.headerEnd);
        EXPECT_DOUBLE_EQ(f.closeButtonSize, c.close);
        EXPECT_DOUBLE_EQ(f.buttonHeight, c.button);
        EXPECT_DOUBLE_EQ(f.primaryMinWidth, c.primaryMin);
        EXPECT_DOUBLE_EQ(f.secondaryMinWidth, c.secondaryMin);

        // The window's own layout carries the same frame.
        ModalSizeInput in = window(c.isMobile ? 390 : 1280, 800);
        in.isSheet = c.isSheet;
        const ModalLayout l = ModalSizeRules::layout(in);
        EXPECT_EQ(l.compact, f.compact);
        EXPECT_DOUBLE_EQ(l.topInset, f.topInset);
        EXPECT_DOUBLE_EQ(l.headerEndInset, f.headerEndInset);
    }
}

// QML passes its options as a map where null and undefined mean "not given".
TEST(ModalSizeRules, QmlOptionsKeepDefaultsForMissingValues)
{
    const ModalLayout defaults = ModalSizeRules::compute(1280, 700, 0, false, {});
    EXPECT_DOUBLE_EQ(defaults.cardWidth, 480);
    EXPECT_DOUBLE_EQ(defaults.cardMaxHeight, 652);

    const ModalLayout nulls = ModalSizeRules::compute(
        1280, 700, 0, false, {{"maxWidth", QVariant()}, {"maxHeight", QVariant::fromValue(nullptr)}});
    EXPECT_EQ(nulls, defaults);

    const ModalLayout given = ModalSizeRules::compute(
        1280, 700, 0, false, {{"maxWidth", 300}, {"maxHeight", 200.5}, {"maxHeightFraction", 0.5}});
    EXPECT_DOUBLE_EQ(given.cardWidth, 300);
    EXPECT_DOUBLE_EQ(given.cardMaxHeight, 200.5);
    EXPECT_DOUBLE_EQ(given.sheetMaxHeight, 350);

    const ModalLayout text = ModalSizeRules::compute(1280, 700, 0, false, {{"maxWidth", "wide"}});
    EXPECT_DOUBLE_EQ(text.cardWidth, 480);
}
