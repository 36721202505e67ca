#include "views/common/swipe_back_item_ids.h"
#include "views/common/swipe_back_return_controller.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(SwipeBackItemIds, IdsAreThePrefixFollowedByTheIdOrKey)
{
    const struct {
        QString id, expected;
    } cases[] = {
        {SwipeBackItemIds::dm(42), QStringLiteral("mobile_dm_42")},
        {SwipeBackItemIds::channel(9'007'199'254'740'993), QStringLiteral("mobile_channel_9007199254740993")},
        {SwipeBackItemIds::channel(QStringLiteral("9007199254740993")), QStringLiteral("mobile_channel_9007199254740993")},
        {SwipeBackItemIds::dm(QStringLiteral("007")), QStringLiteral("mobile_dm_7")}, // no leading zeros
        {SwipeBackItemIds::dm(QStringLiteral("not a number")), QString()},
        {SwipeBackItemIds::channel(QString()), QString()},
        {SwipeBackItemIds::profileSection(QStringLiteral("appearance")), QStringLiteral("mobile_profile_appearance")},
        {SwipeBackItemIds::academySetting(QStringLiteral("roles")), QStringLiteral("mobile_academy_setting_roles")},
        {SwipeBackItemIds::userSetting(QStringLiteral("privacy_safety")), QStringLiteral("mobile_user_setting_privacy_safety")},
        {SwipeBackItemIds::systemNotifications(), QStringLiteral("mobile_sys_notif")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.id, c.expected);
}

TEST(SwipeBackReturnController, NotifiesOnlyRealChanges)
{
    SwipeBackReturnController controller;
    QSignalSpy ids(&controller, &SwipeBackReturnController::activeIdChanged);
    QSignalSpy strengths(&controller, &SwipeBackReturnController::strengthChanged);

    controller.updateStrength(0.5);
    EXPECT_EQ(controller.strength(), 0) << "no id is active";
    controller.activate(QStringLiteral("mobile_dm_1"), 1.7);
    EXPECT_EQ(controller.strength(), 1);
    controller.activate(QStringLiteral("mobile_dm_1"), 1);
    EXPECT_EQ(ids.count(), 1);
    EXPECT_EQ(strengths.count(), 1);

    controller.updateStrength(0.9995); // within 0.001: unchanged
    EXPECT_EQ(controller.strength(), 1);
    controller.updateStrength(-3);
    EXPECT_EQ(controller.strength(), 0);
    EXPECT_EQ(strengths.count(), 2);

    controller.clear();
    controller.clear();
    EXPECT_EQ(controller.activeId(), QString());
    EXPECT_EQ(ids.count(), 2);
    EXPECT_EQ(strengths.count(), 2);
}

TEST(SwipeBackReturnController, OnlyTheActiveItemGlows)
{
    SwipeBackReturnController controller;
    controller.activate(QStringLiteral("mobile_channel_5"), 0.85);
    const struct {
        QString id;
        double strength;
    } cases[] = {
        {QStringLiteral("mobile_channel_5"), 0.85},
        {QStringLiteral("mobile_channel_50"), 0}, // ids compare as whole strings
        {QString(), 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(controller.strengthFor(c.id), c.strength) << c.id.toStdString();
    controller.updateStrength(0.005);
    EXPECT_EQ(controller.strengthFor(QStringLiteral("mobile_channel_5")), 0) << "too faint to paint";
}
