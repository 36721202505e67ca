#include "views/chat/leftward_drag_rule.h"
#include "views/chat/swipe_to_reply_model.h"

#include <gtest/gtest.h>

TEST(SwipeToReplyModel, MapsTravelWithResistanceAndLimits)
{
    struct Case {
        double raw;
        double offset;
    } cases[] = {{0, 0}, {30, 30}, {54, 54}, {79, 62}, {140, 76}, {-5, 0}};
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(SwipeToReplyModel::visualOffset(c.raw), c.offset) << c.raw;
    EXPECT_DOUBLE_EQ(SwipeToReplyModel::rawDistance(62), 79);
    EXPECT_DOUBLE_EQ(SwipeToReplyModel::rawDistance(40), 40);

    SwipeToReplyModel model;
    model.start();
    model.update(-200);
    EXPECT_DOUBLE_EQ(model.raw(), 140);
    EXPECT_DOUBLE_EQ(model.offset(), 76);
}

TEST(SwipeToReplyModel, TicksOncePerCrossingAndRepliesOnlyWhenArmed)
{
    struct Step {
        double dx;
        bool ticks;
        bool armed;
    };
    struct Case {
        const char *name;
        QList<Step> steps;
        bool replies;
    } cases[] = {
        {"to the trigger point", {{-30, false, false}, {-24, true, true}}, true},
        {"past and back", {{-60, true, true}, {10, false, false}}, false},
        {"crossing again ticks again", {{-60, true, true}, {10, false, false}, {-10, true, true}}, true},
        {"short of it", {{-53, false, false}}, false},
        {"a tiny move changes nothing", {{-0.1, false, false}}, false},
        {"rightward stays at rest", {{20, false, false}}, false},
    };
    for (const Case &c : cases) {
        SwipeToReplyModel model;
        model.start();
        for (const Step &s : c.steps) {
            EXPECT_EQ(model.update(s.dx), s.ticks) << c.name;
            EXPECT_EQ(model.armed(), s.armed) << c.name;
        }
        EXPECT_EQ(model.end(), c.replies) << c.name;
        EXPECT_FALSE(model.armed());
        EXPECT_DOUBLE_EQ(model.raw(), 0);
    }
}

TEST(SwipeToReplyModel, SmallStepsAccumulateAndADragResumesMidway)
{
    SwipeToReplyModel model;
    model.start();
    model.update(-0.15);
    EXPECT_DOUBLE_EQ(model.offset(), 0); // below the smallest applied change
    model.update(-0.15);
    EXPECT_DOUBLE_EQ(model.offset(), 0.3); // the travel was kept
    model.update(-61.7); // raw 62
    model.end();
    model.setOffset(57.2); // caught during the spring-back
    model.start();
    EXPECT_NEAR(model.raw(), 64, 1e-9);
    model.cancel();
    EXPECT_FALSE(model.armed());

    EXPECT_TRUE(model.animatesBack(false));
    EXPECT_FALSE(model.animatesBack(true));
    model.setOffset(0.4);
    EXPECT_FALSE(model.animatesBack(false)); // too close to rest to animate
}

TEST(LeftwardDragRule, ClaimsOnlyLeftwardDrags)
{
    struct Case {
        double dx, dy, accumulated;
        bool keeps;
    } cases[] = {
        {-10, 2, -10, true},
        {-3, 7, -3, false},  // mostly vertical
        {-11, 7, -11, true}, // more than 1.5 times sideways
        {5, 0, 5, false},    // to the right
        {3, 0, 5, false},    // the travel went right
        {4, 0, 4, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LeftwardDragRule::keepsTracking(c.dx, c.dy, c.accumulated), c.keeps) << c.dx << ' ' << c.dy;

    EXPECT_EQ(LeftwardDragRule::slop(true), 1);
    EXPECT_EQ(LeftwardDragRule::slop(false), 18);
    EXPECT_EQ(LeftwardDragRule::slop(false, 12), 12);
    EXPECT_TRUE(LeftwardDragRule::wins(-1.5, 1));
    EXPECT_FALSE(LeftwardDragRule::wins(-1, 1));
    EXPECT_FALSE(LeftwardDragRule::wins(-17, 18));

    EXPECT_TRUE(LeftwardDragRule::isFling(-300, 50, -30, 50, 18));
    EXPECT_FALSE(LeftwardDragRule::isFling(-300, 250, -30, 50, 18)); // too steep
    EXPECT_FALSE(LeftwardDragRule::isFling(300, 0, 30, 50, 18));
    EXPECT_FALSE(LeftwardDragRule::isFling(-40, 0, -30, 50, 18));
}
