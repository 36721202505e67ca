// The rail's per-academy unread badges over the live stores: a second user's message arrives
// through the devserver's socket and raises the badge of the academy that holds the channel.
#include "main_window_fixture.h"

#include "views/academy/academy_rail_state.h"

namespace {

class MainWindowRailBadgeTest : public MainWindowFixture {
protected:
    void postAsOtherUser(qint64 channelId, const QString &text)
    {
        http(QStringLiteral("/__test__/community/as-user"), "POST",
             QJsonObject{{QStringLiteral("channel_id"), channelId}, {QStringLiteral("content"), text}});
    }
    void waitForUnread(qint64 channelId)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->messageProvider()->getUnreadCount(channelId) > 0; }, kWaitMs))
            << "the message never arrived over the socket";
    }
    void openAcademy(qint64 academyId)
    {
        const auto academy = window->academyProvider()->getAcademyById(academyId);
        ASSERT_TRUE(academy);
        runVoid(window->onAcademySelectedTask(*academy));
        ASSERT_TRUE(QTest::qWaitFor([&] {
            timer.advance(50);
            return window->channelProvider()->hasLoadedAcademy(academyId) && !window->channelProvider()->isLoading();
        }, kWaitMs));
    }
};

TEST_F(MainWindowRailBadgeTest, AnotherAcademysMessageRaisesItsTileUntilTheChannelIsOpened)
{
    startAndOpenFirstAcademy();
    AcademyRailState rail;
    rail.setController(window.get());
    const QString a = QString::number(kAcademyA);
    const QString b = QString::number(kAcademyB);

    // The channels of an academy never opened since sign-in are unknown to the channel
    // store, so their unread messages count toward no tile yet.
    postAsOtherUser(kAcademyBGeneral, QStringLiteral("before B was opened"));
    waitForUnread(kAcademyBGeneral);
    EXPECT_EQ(rail.unreadFor(b), 0);

    // Once opened, its channels stay mapped: away from it, a message raises its badge only.
    openAcademy(kAcademyB);
    EXPECT_EQ(rail.unreadFor(b), 0) << "opening the academy read its channel";
    openAcademy(kAcademyA);
    const int revision = rail.revision();
    postAsOtherUser(kAcademyBGeneral, QStringLiteral("one"));
    postAsOtherUser(kAcademyBGeneral, QStringLiteral("two"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rail.unreadFor(b) == 2; }, kWaitMs)) << rail.unreadFor(b);
    EXPECT_GT(rail.revision(), revision);
    EXPECT_EQ(rail.unreadFor(a), 0);

    // Opening the academy opens that channel and clears the badge.
    openAcademy(kAcademyB);
    EXPECT_EQ(window->messageProvider()->activeChannelId(), kAcademyBGeneral);
    EXPECT_EQ(rail.unreadFor(b), 0);
}

} // namespace
