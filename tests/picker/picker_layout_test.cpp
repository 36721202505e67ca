#include "views/chat/keyboard_media_grid.h"
#include "views/chat/media_picker_placement.h"
#include "views/chat/reaction_details_sheet.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(MediaGridLayout, ColumnsAndStridePerWidth)
{
    struct Case {
        double width, padding, minCell, spacing, ratio;
        int columns;
        double stride;
    };
    const Case cases[] = {
        {440, 16, 44, 4, 1, 8, 53.5},        // emoji
        {440, 24, 88, 8, 1, 4, 106},         // stickers
        {440, 24, 156, 8, 1.35, 2, 159.111}, // GIFs
        {300, 24, 156, 8, 1.35, 1, 212.444},
        {20, 16, 44, 4, 1, 1, 8},            // narrower than a cell
        {0, 16, 44, 4, 1, 1, 4},
    };
    for (const Case &c : cases) {
        const MediaGridLayout layout = MediaGridLayout::forWidth(c.width, c.padding, c.minCell, c.spacing, c.ratio);
        EXPECT_EQ(layout.columns, c.columns) << c.width << " " << c.minCell;
        EXPECT_NEAR(layout.rowStride, c.stride, 0.01) << c.width << " " << c.minCell;
    }
}

TEST(KeyboardMediaGrid, MovesClampAndStartAtTheFirstItem)
{
    struct Case {
        int from, key, to;
    };
    // 8 columns, 20 items: the last row holds 16..19.
    const Case cases[] = {
        {-1, Qt::Key_Up, 0},    {-1, Qt::Key_Right, 0}, {0, Qt::Key_Left, 0},   {19, Qt::Key_Right, 19},
        {5, Qt::Key_Down, 13},  {13, Qt::Key_Down, 19}, {12, Qt::Key_Down, 19}, {13, Qt::Key_Up, 5},
        {3, Qt::Key_Right, 4},
    };
    for (const Case &c : cases)
        EXPECT_EQ(KeyboardMediaGrid::moveIndex(c.from, c.key, 8, 20), c.to) << c.from << " " << c.key;
    EXPECT_EQ(KeyboardMediaGrid::moveIndex(-1, Qt::Key_Down, 8, 0), -1);
}

TEST(KeyboardMediaGrid, RevealShowsTheWholeRowOnlyWhenNeeded)
{
    // Rows of 53.5 under a top padding of 8, a 200-high viewport.
    EXPECT_EQ(KeyboardMediaGrid::revealOffset(0, 8, 8, 53.5, 0, 200, 1000), 0);      // visible already
    EXPECT_EQ(KeyboardMediaGrid::revealOffset(24, 8, 8, 53.5, 0, 200, 1000), 22);    // row 3 ends at 222
    EXPECT_EQ(KeyboardMediaGrid::revealOffset(8, 8, 8, 53.5, 300, 200, 1000), 61.5); // row 1 above
    EXPECT_EQ(KeyboardMediaGrid::revealOffset(800, 8, 8, 53.5, 0, 200, 500), 500);   // clamped to the end
}

TEST(KeyboardMediaGrid, KeysActivateLeaveAndRespectModifiers)
{
    KeyboardMediaGrid grid;
    grid.setWidth(440);
    grid.setItemCount(20);
    grid.setActive(true);
    QSignalSpy activated(&grid, &KeyboardMediaGrid::activated);
    QSignalSpy highlighted(&grid, &KeyboardMediaGrid::highlighted);
    QSignalSpy exitTop(&grid, &KeyboardMediaGrid::exitTop);

    EXPECT_TRUE(grid.handleKey(Qt::Key_Return, 0, false)); // nothing selected: consumed, no activation
    EXPECT_EQ(activated.count(), 0);
    EXPECT_FALSE(grid.handleKey(Qt::Key_Down, Qt::ControlModifier, false));
    EXPECT_FALSE(grid.handleKey(Qt::Key_A, 0, false));

    EXPECT_TRUE(grid.handleKey(Qt::Key_Down, 0, false));
    EXPECT_EQ(grid.selectedIndex(), 0);
    EXPECT_TRUE(grid.handleKey(Qt::Key_Down, 0, false));
    EXPECT_EQ(grid.selectedIndex(), 8);
    EXPECT_TRUE(grid.handleKey(Qt::Key_Space, 0, false));
    EXPECT_TRUE(grid.handleKey(Qt::Key_Enter, 0, true)); // a held key activates once
    EXPECT_FALSE(grid.handleKey(Qt::Key_Return, Qt::ControlModifier, false));
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.first().first().toInt(), 8);

    grid.handleKey(Qt::Key_Up, 0, false);
    EXPECT_EQ(exitTop.count(), 0);
    EXPECT_TRUE(grid.handleKey(Qt::Key_Up, 0, false)); // first row: leaves upward
    EXPECT_EQ(exitTop.count(), 1);
    EXPECT_EQ(grid.selectedIndex(), -1);
    EXPECT_EQ(highlighted.last().first().toInt(), -1);
}

TEST(KeyboardMediaGrid, NewDataOrLostFocusClearsTheSelection)
{
    KeyboardMediaGrid grid;
    grid.setWidth(440);
    grid.setItemCount(5);
    grid.setSignature("a");
    grid.setActive(true);
    ASSERT_TRUE(grid.focusFirst());
    QSignalSpy highlighted(&grid, &KeyboardMediaGrid::highlighted);
    grid.setSignature("b");
    EXPECT_EQ(grid.selectedIndex(), -1);
    EXPECT_EQ(highlighted.count(), 0); // a new data set reports no highlight

    grid.focusFirst();
    grid.setActive(false);
    EXPECT_EQ(grid.selectedIndex(), -1);
    ASSERT_EQ(highlighted.count(), 2);
    EXPECT_EQ(highlighted.last().first().toInt(), -1);

    grid.setItemCount(0);
    EXPECT_FALSE(grid.focusFirst());
}

TEST(MediaPickerPlacement, CardNextToTheAnchor)
{
    struct Case {
        QSizeF screen;
        double inset;
        QRectF anchor;
        QSizeF requested;
        QRectF card;
        double originY;
    };
    const Case cases[] = {
        // Above the button, right edges aligned; it grows from its bottom edge.
        {{1280, 800}, 0, {1180, 740, 32, 32}, {440, 520}, {772, 212, 440, 520}, 520},
        // Too little room above: below the button, growing from its top.
        {{1280, 800}, 0, {1180, 100, 32, 32}, {440, 520}, {772, 140, 440, 520}, 0},
        // At the left edge: 8 from the window's edge.
        {{1280, 800}, 0, {0, 740, 32, 32}, {352, 400}, {8, 332, 352, 400}, 400},
        // A small window shrinks the card to the space minus 16.
        {{300, 400}, 0, {250, 350, 32, 32}, {440, 520}, {8, 8, 284, 384}, 384},
        // The keyboard's height is not space.
        {{1280, 800}, 300, {1180, 100, 32, 32}, {440, 520}, {772, 8, 440, 484}, 0},
    };
    for (const Case &c : cases) {
        const MediaPickerCardPlacement p = MediaPickerPlacement::anchoredCard(c.screen, c.inset, c.anchor, c.requested);
        EXPECT_EQ(p.card, c.card) << c.anchor.x() << "," << c.anchor.y();
        EXPECT_EQ(p.growthOrigin.y(), c.originY) << c.anchor.x() << "," << c.anchor.y();
    }
    // The anchor's centre, as a share of the card's width.
    EXPECT_EQ(MediaPickerPlacement::anchoredCard({1280, 800}, 0, {1180, 740, 32, 32}, {440, 520}).growthOrigin.x(), 424);
}

TEST(MediaPickerPlacement, SheetHeights)
{
    struct Case {
        double screen, inset, requested, height;
    };
    const Case cases[] = {
        {800, 0, 400, 464},   // reaction picker: 58 %
        {400, 0, 400, 312},   // the lower bound, capped by 78 %
        {1000, 0, 400, 520},  // the upper bound
        {800, 0, 520, 520},   // full picker: the requested height
        {600, 0, 520, 468},   // capped at 78 %
        {800, 400, 520, 312}, // above the keyboard
        {100, 200, 520, 0},   // never below zero
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(MediaPickerPlacement::sheetHeight(c.screen, c.inset, c.requested), c.height)
            << c.screen << " " << c.inset << " " << c.requested;
}

TEST(ReactionDetailsSheet, DialogSizePerWindow)
{
    EXPECT_EQ(ReactionDetailsSheet::dialogSize(1280, 800, 0, false), QSizeF(540, 520));
    EXPECT_EQ(ReactionDetailsSheet::dialogSize(360, 480, 0, true), QSizeF(336, 380.8));
    EXPECT_EQ(ReactionDetailsSheet::dialogSize(10, 20, 0, false), QSizeF(0, 0));
}
