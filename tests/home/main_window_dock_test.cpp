// The handlers the rail, the dock and the status picker call: marking an academy read, opening
// the user settings and choosing a status.
#include "main_window_fixture.h"

#include "services/auto_presence_service.h"
#include "services/auto_presence_wiring.h"
#include "services/websocket_service.h"
#include "views/academy/navigation_screens_stand_in.h"

namespace {

class MainWindowDockTest : public MainWindowFixture {
protected:
    // The frames of one type the server received, oldest first.
    QList<QJsonObject> received(const QString &type)
    {
        QList<QJsonObject> out;
        const QJsonArray sessions = QJsonDocument::fromJson(http(QStringLiteral("/__test__/socket/sessions"), "GET")).array();
        for (const QJsonValue &session : sessions)
            for (const QJsonValue &frame : session.toObject().value(QStringLiteral("received")).toArray())
                if (frame.toObject().value(QStringLiteral("t")).toString() == type)
                    out.append(frame.toObject().value(QStringLiteral("d")).toObject());
        return out;
    }
};

TEST_F(MainWindowDockTest, MarkingAnAcademyReadClearsItsChannelsAndNoOthers)
{
    startAndOpenFirstAcademy();
    openChannel(kGeneral);
    arrive(1400000000000009101, kOffTopic, kOtherUser);
    arrive(1400000000000009102, kStudyRoom, kOtherUser);
    arrive(1400000000000009103, kAcademyBGeneral, kOtherUser);
    ASSERT_GT(window->messageProvider()->getUnreadCount(kOffTopic), 0);
    ASSERT_GT(window->messageProvider()->getUnreadCount(kStudyRoom), 0);
    ASSERT_GT(window->messageProvider()->getUnreadCount(kAcademyBGeneral), 0);

    window->forumProvider()->setUnreadPostCount(kGeneral, 3);
    window->forumProvider()->setUnreadPostCount(kAcademyBGeneral, 2);

    window->markAcademyAsRead(QString::number(kAcademyA));
    EXPECT_EQ(window->forumProvider()->unreadPostCount(kGeneral), 0);
    EXPECT_EQ(window->forumProvider()->unreadPostCount(kAcademyBGeneral), 2);
    EXPECT_EQ(window->messageProvider()->getUnreadCount(kOffTopic), 0);
    EXPECT_EQ(window->messageProvider()->getUnreadCount(kStudyRoom), 0);
    EXPECT_GT(window->messageProvider()->getUnreadCount(kAcademyBGeneral), 0) << "another academy's channel";

    // An academy whose channels the channel store does not hold: nothing to mark.
    ASSERT_TRUE(window->channelProvider()->getChannelIdsForAcademy(kAcademyB).isEmpty());
    window->markAcademyAsRead(QString::number(kAcademyB));
    EXPECT_GT(window->messageProvider()->getUnreadCount(kAcademyBGeneral), 0);
    window->markAcademyAsRead(QStringLiteral("not an id"));
}

TEST_F(MainWindowDockTest, SettingsOpenOnlyForASignedInUser)
{
    NavigationScreensStandIn::clearCalls();
    MainWindowController signedOut(deps());
    signedOut.openUserSettings();
    EXPECT_TRUE(NavigationScreensStandIn::calls().isEmpty());

    startAndOpenFirstAcademy();
    window->openUserSettings();
    window->openUserSettings(QStringLiteral("profiles"), true);
    EXPECT_EQ(NavigationScreensStandIn::calls(),
              QStringList({QStringLiteral("UserSettingsScreen.show"), QStringLiteral("UserSettingsScreen.show profiles direct")}));
    NavigationScreensStandIn::clearCalls();
}

TEST_F(MainWindowDockTest, AChosenStatusReachesTheServerAsAManualPresenceUpdate)
{
    AutoPresenceService presence(&timer);
    AutoPresenceWiring wiring(auth.get(), nullptr, &presence);
    MainWindowController::Dependencies d = deps();
    d.presence = &presence;
    window = std::make_unique<MainWindowController>(std::move(d));
    window->setAuthProvider(auth.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return presence.isStarted() && auth->socket().isConnected(); }, kWaitMs));

    window->onStatusChange(QStringLiteral("dnd"));
    EXPECT_EQ(presence.manualStatus(), QStringLiteral("dnd"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const QList<QJsonObject> updates = received(QStringLiteral("PRESENCE_UPDATE"));
        return !updates.isEmpty() && updates.last().value("status").toString() == "dnd";
    }, kWaitMs));
    const QJsonObject update = received(QStringLiteral("PRESENCE_UPDATE")).last();
    EXPECT_EQ(update.value("manual_status").toString(), "dnd");
    EXPECT_TRUE(update.value("is_manual").toBool());
    window.reset();
}

} // namespace
