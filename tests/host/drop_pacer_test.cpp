#include "drop_pacer.h"

#include <gtest/gtest.h>

namespace {
std::string dropType(const std::optional<ChannelValue> &e) { return e ? *e->member<std::string>("type") : "none"; }
} // namespace

TEST(DropPacer, PacesUpdatesByTimeOrDistance)
{
    struct PaceCase {
        std::uint64_t at;
        double x, y;
        const char *expect;
    };
    DropPacer pacer;
    const auto enter = pacer.enter(true, 200.0, 100.0, 1000);
    ASSERT_EQ(dropType(enter), "enter");
    EXPECT_EQ(*enter->member<double>("x"), 200.0);
    EXPECT_EQ(*enter->member<double>("y"), 100.0);
    EXPECT_EQ(enter->find("paths"), nullptr);
    const PaceCase steps[] = {
        {1010, 203, 100, "none"},   // 10 ms and 3 px: quiet
        {1020, 207.9, 100, "none"}, // still under 8 px from the last sent
        {1021, 208, 100, "update"}, // 8 px from the enter point
        {1030, 208, 107.5, "none"},
        {1046, 208, 107.5, "update"}, // 25 ms after the last sent
        {1047, 200, 107.5, "update"}, // back by 8 px
        {1048, 200, 99.5, "update"},
    };
    for (const auto &s : steps)
        EXPECT_EQ(dropType(pacer.over(s.x, s.y, s.at)), s.expect) << s.at;
}

TEST(DropPacer, DragsEndInLeaveOrDrop)
{
    DropPacer pacer;
    // No file list: no events at all.
    EXPECT_EQ(dropType(pacer.enter(false, 1, 1, 0)), "none");
    EXPECT_EQ(dropType(pacer.over(50, 50, 100)), "none");
    EXPECT_EQ(dropType(pacer.leave()), "none");
    EXPECT_EQ(dropType(pacer.drop({"/a"}, 1, 1)), "none");

    // In and out, then a fresh enter for the next drag.
    EXPECT_EQ(dropType(pacer.enter(true, 1, 1, 0)), "enter");
    EXPECT_EQ(dropType(pacer.leave()), "leave");
    EXPECT_EQ(dropType(pacer.leave()), "none");
    EXPECT_EQ(dropType(pacer.enter(true, 1, 1, 100)), "enter");
    const auto dropped = pacer.drop({"/home/u/a.txt", "", "/home/u/Übung.pdf"}, 5.5, 6.5);
    ASSERT_EQ(dropType(dropped), "drop");
    const auto *paths = dropped->member<ChannelValue::List>("paths");
    ASSERT_TRUE(paths);
    EXPECT_EQ(*paths, (ChannelValue::List{"/home/u/a.txt", "/home/u/Übung.pdf"}));
    EXPECT_EQ(*dropped->member<double>("x"), 5.5);

    // No usable paths, or too many: the app hears "leave".
    for (const auto &paths : {std::vector<std::string>{}, std::vector<std::string>{""}, std::vector<std::string>(257, "/f")}) {
        pacer.enter(true, 0, 0, 0);
        EXPECT_EQ(dropType(pacer.drop(paths, 0, 0)), "leave");
    }

    pacer.detach();
    EXPECT_EQ(dropType(pacer.enter(true, 0, 0, 0)), "none");
}

TEST(DropPacer, LogicalPointFromDpi)
{
    EXPECT_DOUBLE_EQ(dropLogical(300, 144), 200.0);
    EXPECT_DOUBLE_EQ(dropLogical(150, 144), 100.0);
    EXPECT_DOUBLE_EQ(dropLogical(150, 0), 150.0);
    EXPECT_DOUBLE_EQ(dropLogical(101, 192), 50.5);
}
