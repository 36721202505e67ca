#include "views/layout/restriction_banner_rules.h"

#include <gtest/gtest.h>

TEST(RestrictionBannerRules, TheAccountWinsAndOnlyOwnersReviewAnAcademy)
{
    using RestrictionBannerRules::Kind;
    struct Case {
        bool user, academy, owner;
        Kind kind;
        bool tappable;
    };
    const Case cases[] = {
        {false, false, true, Kind::none, false},   {true, false, false, Kind::account, true},
        {true, true, false, Kind::account, true},  {false, true, true, Kind::academy, true},
        {false, true, false, Kind::academy, false},
    };
    for (const Case &c : cases) {
        const auto b = RestrictionBannerRules::decide(c.user, c.academy, c.owner);
        EXPECT_EQ(b.kind, c.kind) << c.user << c.academy << c.owner;
        EXPECT_EQ(b.tappable, c.tappable) << c.user << c.academy << c.owner;
    }
}
