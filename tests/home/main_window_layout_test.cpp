// The desktop layout's handlers: collapsing the sidebar pane and leaving an academy.
#include "english_scope.h"
#include "main_window_fixture.h"

#include "views/layout/shell_stand_ins.h"

#include <QSignalSpy>

namespace {

class MainWindowLayoutTest : public MainWindowFixture {
protected:
    EnglishScope english;
    static constexpr qint64 kHomeworkForum = 1300000000000000004;

    MainWindowController::Dependencies layoutDeps()
    {
        MainWindowController::Dependencies d = deps();
        d.confirm = [this](ConfirmRequest request) -> QCoro::Task<std::optional<bool>> {
            asked.append(request);
            co_return answer;
        };
        return d;
    }
    void startWithConfirm()
    {
        window = std::make_unique<MainWindowController>(layoutDeps());
        window->setAuthProvider(auth.get());
        window->start();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            timer.advance(50);
            return window->academyProvider()->hasLoaded() && window->academyProvider()->academies().size() == 2
                   && window->channelProvider()->selectedChannel();
        }, kWaitMs));
    }
    void leave(qint64 academyId)
    {
        const int before = requestsTo(QStringLiteral("DELETE"), QStringLiteral("/api/v1/academies/%1/members/@me").arg(academyId));
        const qsizetype toastsBefore = toasts.size();
        window->handleLeaveAcademy(QString::number(academyId));
        QTest::qWaitFor([&] {
            timer.advance(50);
            return toasts.size() > toastsBefore
                   || (answer != true && requestsTo(QStringLiteral("DELETE"), QStringLiteral("/api/v1/academies/%1/members/@me").arg(academyId)) == before);
        }, kWaitMs);
    }

    std::optional<bool> answer = true;
    QList<ConfirmRequest> asked;
};

TEST_F(MainWindowLayoutTest, TheSidebarToggleWaitsForAWideWindow)
{
    startAndOpenFirstAcademy();
    QSignalSpy changed(window.get(), &MainWindowController::changed);
    mobile = true;
    window->toggleChannelSidebar();
    EXPECT_FALSE(window->isChannelSidebarCollapsed());
    EXPECT_EQ(changed.count(), 0);

    mobile = false;
    window->toggleChannelSidebar();
    EXPECT_TRUE(window->isChannelSidebarCollapsed());
    window->expandChannelSidebar();
    EXPECT_FALSE(window->isChannelSidebarCollapsed());
    window->expandChannelSidebar();
    EXPECT_FALSE(window->isChannelSidebarCollapsed()) << "expanding never collapses";
}

TEST_F(MainWindowLayoutTest, LeavingAnAcademyAsksFirstThenDropsItAndSelectsAnother)
{
    startWithConfirm();
    const QString path = QStringLiteral("/api/v1/academies/%1/members/@me").arg(kAcademyB);

    answer = false;
    leave(kAcademyB);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].isDestructive);
    EXPECT_EQ(asked[0].confirmLabel, QStringLiteral("Leave academy"));
    EXPECT_EQ(asked[0].message, QStringLiteral("Leave English Speaking Club? You may need an invite to rejoin."));
    answer = std::nullopt;
    leave(kAcademyB);
    EXPECT_EQ(requestsTo(QStringLiteral("DELETE"), path), 0) << "cancelled and dismissed ask nothing of the server";

    Message replied;
    replied.id = 1400000000000000001;
    replied.channelId = kGeneral;
    window->startReply(QVariant::fromValue(replied));
    ASSERT_TRUE(window->replyingTo().isValid());
    answer = true;
    leave(kAcademyB);
    EXPECT_EQ(requestsTo(QStringLiteral("DELETE"), path), 1);
    ASSERT_FALSE(toasts.isEmpty());
    EXPECT_EQ(toasts.last(), std::make_pair(QStringLiteral("You have left the academy"), ToastType::success));
    ASSERT_EQ(window->academyProvider()->academies().size(), 1);
    EXPECT_EQ(window->academyProvider()->academies().first().id, kAcademyA);
    EXPECT_FALSE(window->isDmMode()) << "an academy remains";
    EXPECT_FALSE(window->replyingTo().isValid());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        timer.advance(50);
        return window->openedAcademyId() == kAcademyA;
    }, kWaitMs));
}

TEST_F(MainWindowLayoutTest, ARefusedLeaveChangesNothing)
{
    startWithConfirm();
    // The sample user owns academy A: the server asks for a transfer first.
    leave(kAcademyA);
    ASSERT_FALSE(toasts.isEmpty());
    EXPECT_EQ(toasts.last(), std::make_pair(QStringLiteral("Couldn't leave academy"), ToastType::error));
    EXPECT_EQ(window->academyProvider()->academies().size(), 2);
}

TEST_F(MainWindowLayoutTest, CtrlKSearchesTheOpenConversationOrAChannelButNotAForum)
{
    startAndOpenFirstAcademy();
    window->setChannelSearchQuery(QStringLiteral("kept"));
    window->toggleShortcutSearch();
    EXPECT_TRUE(window->isChannelSearchOpen());
    window->toggleShortcutSearch();
    EXPECT_FALSE(window->isChannelSearchOpen());
    EXPECT_EQ(window->channelSearchQuery(), QStringLiteral("kept"));

    const auto forum = window->channelProvider()->getChannelById(kHomeworkForum);
    ASSERT_TRUE(forum && forum->isForum());
    window->selectChannel(*forum);
    window->toggleShortcutSearch();
    EXPECT_FALSE(window->isChannelSearchOpen()) << "a forum has no message search";

    window->openDmHome();
    window->selectDm(std::optional<qint64>(-1));
    window->toggleShortcutSearch();
    EXPECT_FALSE(window->isDmSearchOpen()) << "the friends view";
    EXPECT_FALSE(window->isChannelSearchOpen());

    window->selectDm(std::optional<qint64>(kOtherUser));
    window->toggleShortcutSearch();
    EXPECT_TRUE(window->isDmSearchOpen());
    EXPECT_FALSE(window->isChannelSearchOpen());
}

TEST_F(MainWindowLayoutTest, TheBannerTellsOfARestrictedAcademyThenOfTheAccount)
{
    startAndOpenFirstAcademy();
    const auto kindOf = [&] { return window->restrictionBanner().value("kind").toString(); };
    EXPECT_EQ(kindOf(), QStringLiteral("none"));
    const auto push = [&](const char *type, const QJsonObject &data) {
        http(QStringLiteral("/__test__/socket/event"), "POST", QJsonObject{{"t", type}, {"d", data}});
    };
    // The socket's first READY refetches the academies, and an answer landing after a push
    // undoes it: each push is repeated until the banner shows it.
    const auto pushUntil = [&](const char *type, const QJsonObject &data, const QString &kind) {
        int polls = 0;
        return QTest::qWaitFor([&] {
            if (polls++ % 20 == 0)
                push(type, data);
            timer.advance(50);
            return kindOf() == kind;
        }, kWaitMs);
    };
    ASSERT_TRUE(pushUntil("ACADEMY_UPDATE", {{"id", kAcademyA}, {"is_restricted", true}}, QStringLiteral("academy")));
    EXPECT_TRUE(window->restrictionBanner().value("tappable").toBool()) << "the sample user owns academy A";
    ASSERT_TRUE(pushUntil("USER_UPDATE", {{"id", kSampleUser}, {"is_restricted", true}}, QStringLiteral("account")));
    ShellStandIns::clearCalls();
    window->openRestrictionAppeal();
    EXPECT_EQ(ShellStandIns::calls(), QStringList{QStringLiteral("RestrictionAppealDialog.show")});
}

TEST_F(MainWindowLayoutTest, FriendsTabRequestsAreClampedAndCounted)
{
    startAndOpenFirstAcademy();
    window->openDmHome();
    window->selectDm(std::optional<qint64>(kOtherUser));
    struct Case {
        int asked;
        int shown;
    };
    const Case cases[] = {{4, 4}, {4, 4}, {9, 4}, {-3, 0}, {2, 2}};
    int request = window->friendsTabRequest();
    for (const Case &c : cases) {
        window->openFriendsTab(c.asked);
        EXPECT_EQ(window->friendsTabIndex(), c.shown) << c.asked;
        EXPECT_EQ(window->friendsTabRequest(), ++request);
        EXPECT_EQ(window->selectedDmId(), -1);
    }
}

} // namespace
