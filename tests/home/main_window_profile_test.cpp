// The profile hub's sections and history, conversations from a card, and kick and ban.
#include "english_scope.h"
#include "main_window_fixture.h"

namespace {

class MainWindowProfileTest : public MainWindowFixture {
protected:
    EnglishScope english;
    static constexpr qint64 kPlainMember = 1200000000000000006;

    void startWithConfirm()
    {
        MainWindowController::Dependencies d = deps();
        d.confirm = [this](ConfirmRequest request) -> QCoro::Task<std::optional<bool>> {
            asked.append(request);
            co_return true;
        };
        window = std::make_unique<MainWindowController>(std::move(d));
        window->setAuthProvider(auth.get());
        window->start();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            timer.advance(50);
            return window->academyProvider()->hasLoaded() && window->channelProvider()->selectedChannel();
        }, kWaitMs));
    }
    void waitForToast(qsizetype before)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] {
            timer.advance(50);
            return toasts.size() > before;
        }, kWaitMs));
    }
    QList<ConfirmRequest> asked;
};

TEST_F(MainWindowProfileTest, TheHubStepsBackThroughItsSections)
{
    startAndOpenFirstAcademy();
    window->onProfileTapped();
    EXPECT_TRUE(window->isProfileOpen());
    EXPECT_EQ(window->profileSection(), QStringLiteral("profile"));

    window->navigateToProfileSection(QStringLiteral("profile"));
    EXPECT_TRUE(window->profileSectionHistory().isEmpty()) << "the same section adds nothing";
    window->navigateToProfileSection(QStringLiteral("style"));
    window->navigateToProfileSection(QStringLiteral("shop"));
    EXPECT_EQ(window->profileSectionHistory(), (QStringList{"profile", "style"}));

    window->handleProfileBack();
    EXPECT_EQ(window->profileSection(), QStringLiteral("style"));
    window->handleProfileBack();
    EXPECT_EQ(window->profileSection(), QStringLiteral("profile"));
    window->handleProfileBack();
    EXPECT_FALSE(window->isProfileOpen());
    EXPECT_FALSE(window->isDmMode()) << "an academy is selected";

    // From outside the hub the history starts empty; the profile button at style goes to profile.
    window->navigateToProfileSection(QStringLiteral("emeralds"));
    EXPECT_TRUE(window->profileSectionHistory().isEmpty());
    window->navigateToProfileSection(QStringLiteral("style"));
    window->onProfileTapped();
    EXPECT_TRUE(window->isProfileOpen());
    EXPECT_EQ(window->profileSection(), QStringLiteral("profile"));
    EXPECT_TRUE(window->profileSectionHistory().isEmpty());
    window->onProfileTapped();
    EXPECT_FALSE(window->isProfileOpen());
}

TEST_F(MainWindowProfileTest, ACardOpensTheConversationAndShowsTheViewersRights)
{
    startAndOpenFirstAcademy();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        timer.advance(50);
        return window->memberProvider()->hasLoaded(kAcademyA);
    }, kWaitMs));
    // The sample user owns academy A.
    const QVariantMap card = window->memberCardFor(QString::number(kPlainMember));
    EXPECT_EQ(card.value("academyId").toString(), QString::number(kAcademyA));
    EXPECT_TRUE(card.value("canKick").toBool());
    EXPECT_TRUE(card.value("canBan").toBool());
    EXPECT_FALSE(window->memberCardFor(QString::number(kSampleUser)).value("canKick").toBool()) << "own card";

    window->openDmWithUser(QString::number(kOtherUser));
    EXPECT_TRUE(window->isDmMode());
    EXPECT_EQ(window->selectedDmId(), kOtherUser);
    EXPECT_FALSE(window->memberCardFor(QString::number(kPlainMember)).contains("academyId")) << "no academy in DM mode";
}

TEST_F(MainWindowProfileTest, KickAsksFirstAndARefusalShowsTheServersText)
{
    startWithConfirm();
    qsizetype before = toasts.size();
    window->kickMember(QString::number(kAcademyA), QString::number(kPlainMember), QStringLiteral("Dana"));
    waitForToast(before);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].isDestructive);
    EXPECT_EQ(toasts.last(), std::make_pair(QStringLiteral("Kicked Dana"), ToastType::success));

    // Academy B belongs to someone else and gives the sample user no rights.
    before = toasts.size();
    window->banMember(QString::number(kAcademyB), QString::number(kOtherUser + 7), QStringLiteral("Ivo"));
    waitForToast(before);
    // The server's refusal, in the store's words.
    EXPECT_EQ(toasts.last(), std::make_pair(QStringLiteral("Access denied."), ToastType::error));
}

} // namespace
