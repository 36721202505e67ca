#include "views/common/image_cropper_math.h"

#include <gtest/gtest.h>

using namespace ImageCropperMath;

TEST(ImageCropperMath, FrameTimesAndDelays)
{
    struct Case {
        int codecMs, display, preview, delay;
    };
    const Case cases[] = {
        {10, 66, 66, 7}, {15, 66, 66, 7}, {16, 16, 30, 4}, {20, 20, 30, 4},
        {100, 100, 100, 10}, {45, 45, 45, 5} /* 4.5 away from zero */, {700, 700, 500, 70}, {5000, 1000, 500, 100},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(displayMs(c.codecMs), c.display) << c.codecMs;
        EXPECT_EQ(previewMs(displayMs(c.codecMs)), c.preview) << c.codecMs;
        EXPECT_EQ(delayCentiseconds(displayMs(c.codecMs)), c.delay) << c.codecMs;
    }
}

TEST(ImageCropperMath, WindowIndicesFollowTheTimes)
{
    const Timeline tenths = Timeline::fromDurations(QList<int>(120, 100)); // 12 s of 0.1 s frames
    EXPECT_NEAR(tenths.totalSeconds, 12.0, 1e-9);
    struct Case {
        const char *what;
        double start, end;
        bool coverFromStart;
        int cover, preview;
        Window expected;
    };
    const Case cases[] = {
        {"opening window 0..10 s", 0, 10, true, 0, 0, {0, 99, 0, 0}},
        {"window 2..3 s, cover from start", 2, 3, true, 50, 50, {20, 29, 20, 29}},
        {"chosen cover held to the window", 2, 3, false, 50, 5, {20, 29, 29, 20}},
        {"chosen cover inside stays", 2, 3, false, 25, 25, {20, 29, 25, 25}},
    };
    for (const Case &c : cases) {
        const Window w = windowIndices(tenths, c.start, c.end, c.coverFromStart, c.cover, c.preview);
        EXPECT_EQ(QList<int>({w.startIndex, w.endIndex, w.coverIndex, w.previewIndex}),
                  QList<int>({c.expected.startIndex, c.expected.endIndex, c.expected.coverIndex, c.expected.previewIndex}))
            << c.what;
    }
    // A window ending inside a long first frame ends at the last frame.
    const Timeline longFirst = Timeline::fromDurations({1000, 100, 100});
    EXPECT_EQ(windowIndices(longFirst, 0, 0.2, true, 0, 0).endIndex, 2);
    EXPECT_EQ(windowIndices(Timeline::fromDurations({100}), 0, 0.1, true, 0, 0).endIndex, 0);
}

TEST(ImageCropperMath, TrimMovesKeepTheWindowBetween02And10Seconds)
{
    struct Case {
        const char *what;
        double a, b, oldStart, oldEnd, total;
        double wantA, wantB;
    };
    const Case cases[] = {
        {"end dragged to 0.1 s after the start", 2, 2.1, 2, 5, 12, 2, 2.2},
        {"too short near the end of the clip", 11.9, 11.95, 11.9, 12, 12, 11.9, 12},
        {"start dragged 11 s before the end", 0.5, 11.5, 3, 11.5, 12, 0.5, 10.5},
        {"end dragged 11 s after the start", 0.5, 11.5, 0.5, 5, 12, 1.5, 11.5},
        {"values held to the clip", -1, 20, 0, 5, 4, 0, 4},
    };
    for (const Case &c : cases) {
        const auto [a, b] = moveTrim(c.a, c.b, c.oldStart, c.oldEnd, c.total);
        EXPECT_NEAR(a, c.wantA, 1e-9) << c.what;
        EXPECT_NEAR(b, c.wantB, 1e-9) << c.what;
    }
}

TEST(ImageCropperMath, FramingGeometry)
{
    EXPECT_EQ(cropSize(CropShapes::Banner, 350), QSizeF(300, 100));
    EXPECT_EQ(cropSize(CropShapes::Circle, 350), QSizeF(240, 240));
    EXPECT_EQ(cropSize(CropShapes::RoundedRect, 200), QSizeF(168, 168));
    EXPECT_EQ(turnOffset({10, 0}), QPointF(0, 10));

    const QSizeF crop(240, 240);
    const QSizeF wide(800, 400);
    EXPECT_DOUBLE_EQ(coveringScale(crop, wide, 0), 0.6);
    EXPECT_DOUBLE_EQ(coveringScale(crop, wide, 1), 0.6);
    // At zoom 1 the wide picture may slide sideways only: 800 * 0.6 = 480, (480 - 240) / 2 = 120.
    EXPECT_EQ(clampOffset({500, 50}, crop, wide, 0, 1.0), QPointF(120, 0));
    EXPECT_EQ(clampOffset({500, 50}, crop, wide, 1, 1.0), QPointF(0, 50)) << "turned: now it slides up and down";
    EXPECT_EQ(clampOffset({-500, -500}, crop, wide, 0, 2.0), QPointF(-360, -120));

    EXPECT_DOUBLE_EQ(wheelZoom(1.0, 120), 1.0);
    EXPECT_DOUBLE_EQ(wheelZoom(1.0, -120), 1.15);
    EXPECT_DOUBLE_EQ(wheelZoom(3.9, -120), 4.0);
}

TEST(ImageCropperMath, PictureTransformMapsTheCropFrameToTheOutput)
{
    // A 100 x 100 source in a 240 crop frame, rendered at 480 x 480: the source's corners land
    // on the output's corners, whatever the turn.
    const QSizeF source(100, 100);
    for (int turns = 0; turns < 4; ++turns) {
        const QTransform t = pictureTransform({480, 480}, {240, 240}, source, {0, 0}, 1.0, turns, 2.0);
        const QRectF mapped = t.mapRect(QRectF(QPointF(0, 0), source));
        EXPECT_NEAR(mapped.left(), 0, 1e-9) << turns;
        EXPECT_NEAR(mapped.width(), 480, 1e-9) << turns;
    }
    // A clockwise quarter turn sends the source's top-left corner to the output's top-right.
    const QTransform turned = pictureTransform({480, 480}, {240, 240}, source, {0, 0}, 1.0, 1, 2.0);
    const QPointF corner = turned.map(QPointF(0, 0));
    EXPECT_NEAR(corner.x(), 480, 1e-9);
    EXPECT_NEAR(corner.y(), 0, 1e-9);
}

TEST(ImageCropperMath, ExportSelectionCutsAndStartsAtTheCover)
{
    const Timeline tenths = Timeline::fromDurations(QList<int>(150, 100));
    // 10.05 s holds 100 frames of 0.1 s.
    const QList<int> cut = exportSelection(tenths, {0, 149, 0, 0});
    EXPECT_EQ(cut.size(), 100);
    const QList<int> wrapped = exportSelection(Timeline::fromDurations(QList<int>(6, 100)), {1, 5, 3, 3});
    EXPECT_EQ(wrapped, (QList<int>{3, 4, 5, 1, 2}));
    // A first frame longer than the cut is still taken.
    EXPECT_EQ(exportSelection(Timeline::fromDurations({1000, 100}), {0, 0, 0, 0}), QList<int>{0});
}

TEST(ImageCropperMath, LongSelectionsGroupInto110FramesWithSummedDelays)
{
    const Timeline t = Timeline::fromDurations(QList<int>(150, 40));
    QList<int> selection;
    for (int i = 0; i < 150; ++i)
        selection << i;
    const QList<GifFrameChoice> groups = groupForGif(t, selection);
    ASSERT_EQ(groups.size(), 110);
    int totalCs = 0;
    for (const GifFrameChoice &g : groups)
        totalCs += g.delayCentiseconds;
    EXPECT_EQ(groups.first().frameIndex, 0);
    EXPECT_EQ(groups[1].frameIndex, 1);   // floor(1 * 150/110) = 1
    EXPECT_EQ(groups[2].frameIndex, 2);   // floor(2 * 1.3636) = 2
    EXPECT_EQ(groups[3].frameIndex, 4);   // floor(3 * 1.3636) = 4
    EXPECT_EQ(groups[2].delayCentiseconds, 8) << "frames 2 and 3: 80 ms";
    EXPECT_EQ(totalCs, 150 * 4) << "no time lost";
    // Short selections keep every frame and its own delay.
    const QList<GifFrameChoice> few = groupForGif(Timeline::fromDurations({10, 20, 500}), {0, 1, 2});
    ASSERT_EQ(few.size(), 3);
    EXPECT_EQ(few[0].delayCentiseconds, 4);
    EXPECT_EQ(few[2].delayCentiseconds, 50);
}
