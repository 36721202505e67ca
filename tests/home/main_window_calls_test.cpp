// The call glue, the academy actions and the live notices, through the window's stand-ins.
#include "main_window_fixture.h"

#include "l10n/app_localizations.h"
#include "services/websocket_service.h"
#include "views/home/academy_dialogs_stand_in.h"
#include "views/home/call_dialogs_stand_in.h"
#include "views/links/event_details_sheet_stand_in.h"

#include "utils/deferred.h"

namespace {


class MainWindowCallsTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        CallDialogsStandIn::calls().clear();
        CallDialogsStandIn::picker() = nullptr;
        CallDialogsStandIn::studioLive() = false;
        AcademyDialogsStandIn::calls().clear();
        EventDetailsSheetStandIn::calls().clear();
    }
    void TearDown() override
    {
        CallDialogsStandIn::picker() = nullptr;
        MainWindowFixture::TearDown();
    }
    void start()
    {
        MainWindowController::Dependencies d = deps();
        d.notice = [this](const QString &text, ToastType type, int ms, const QString &label, std::function<void()> action) {
            notices.append({text, type, ms, label, std::move(action)});
        };
        window = std::make_unique<MainWindowController>(std::move(d));
        window->setAuthProvider(auth.get());
        window->start();
        ASSERT_TRUE(QTest::qWaitFor([&] {
            timer.advance(50);
            return window->channelProvider()->selectedChannel().has_value();
        }, kWaitMs));
    }
    VoiceProvider &voice() { return *window->voiceProvider(); }
    QStringList voiceCalls(const QString &prefix)
    {
        QStringList out;
        for (const QString &c : voice().calls())
            if (c.startsWith(prefix))
                out.append(c);
        return out;
    }
    struct Notice {
        QString text;
        ToastType type;
        int durationMs;
        QString label;
        std::function<void()> action;
    };
    QList<Notice> notices;
};

TEST_F(MainWindowCallsTest, TheScreenShareButtonGuardsItsPickerAndStopsWithoutOne)
{
    start();
    auto picked = std::make_shared<Deferred<std::optional<CallDialogsStandIn::Choice>>>();
    CallDialogsStandIn::picker() = [picked](int, QString) -> QCoro::Task<std::optional<CallDialogsStandIn::Choice>> {
        std::optional<CallDialogsStandIn::Choice> choice = co_await *picked;
        co_return choice;
    };
    window->handleToggleScreenShare();
    window->handleToggleScreenShare(); // while the picker is open
    EXPECT_TRUE(window->isTogglingScreenShare());
    EXPECT_EQ(CallDialogsStandIn::calls().size(), 1);
    picked->resolve(CallDialogsStandIn::Choice{QStringLiteral("screen:1"), QStringLiteral("1080p"), 60, true});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->isTogglingScreenShare(); }, kWaitMs));
    EXPECT_EQ(voiceCalls(QStringLiteral("toggleScreenShare")), QStringList{QStringLiteral("toggleScreenShare(screen:1,1920x1080@60,audio=1)")});
    EXPECT_EQ(window->screenShareResolution(), QStringLiteral("1080p"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return preferences->value(MainWindowController::screenShareFpsKey).toInt() == 60; }, kWaitMs));
    EXPECT_EQ(preferences->value(MainWindowController::screenShareResolutionKey).toString(), QStringLiteral("1080p"));

    // While sharing the button stops the share, no picker.
    runVoid(window->handleToggleScreenShareTask());
    EXPECT_EQ(CallDialogsStandIn::calls().size(), 1);
    EXPECT_EQ(voiceCalls(QStringLiteral("toggleScreenShare")).last(), QStringLiteral("toggleScreenShare()"));
}

TEST_F(MainWindowCallsTest, ACancelledPickerOrARefusedShareChangesNothing)
{
    start();
    runVoid(window->handleToggleScreenShareTask());
    EXPECT_EQ(CallDialogsStandIn::calls().size(), 1);
    EXPECT_FALSE(preferences->value(MainWindowController::screenShareResolutionKey).isValid());
    EXPECT_TRUE(voiceCalls(QStringLiteral("toggleScreenShare")).isEmpty());
    EXPECT_FALSE(window->isTogglingScreenShare());

    // Not allowed to publish here: the warning, no picker.
    voice().publishAllowed = false;
    runVoid(window->handleToggleScreenShareTask());
    EXPECT_EQ(CallDialogsStandIn::calls().size(), 1);
    ASSERT_FALSE(toasts.isEmpty());
    EXPECT_EQ(toasts.last(), std::make_pair(AppLocalizations::current().screenSharePermissionDenied(), ToastType::warning));

    // A start the engine refuses: the error toast, the flag cleared.
    voice().publishAllowed = true;
    voice().screenShareSucceeds = false;
    CallDialogsStandIn::picker() = [](int, QString) -> QCoro::Task<std::optional<CallDialogsStandIn::Choice>> {
        co_return CallDialogsStandIn::Choice{QStringLiteral("w:2"), QStringLiteral("720p"), 30, false};
    };
    runVoid(window->handleToggleScreenShareTask());
    EXPECT_EQ(toasts.last(), std::make_pair(AppLocalizations::current().couldNotStartScreenShare(), ToastType::error));
    EXPECT_FALSE(window->isTogglingScreenShare());
}

TEST_F(MainWindowCallsTest, AFailedDeviceSwitchKeepsTheShownDevice)
{
    start();
    runVoid(window->selectCallDevice(MainWindowController::CallDevice::microphone, QStringLiteral("mic-2")));
    EXPECT_EQ(window->selectedMicrophoneId(), QStringLiteral("mic-2"));
    voice().deviceSwitchSucceeds = false;
    runVoid(window->selectCallDevice(MainWindowController::CallDevice::microphone, QStringLiteral("mic-3")));
    runVoid(window->selectCallDevice(MainWindowController::CallDevice::camera, QStringLiteral("cam-9")));
    EXPECT_EQ(window->selectedMicrophoneId(), QStringLiteral("mic-2"));
    EXPECT_FALSE(window->selectedCameraId());
    const AppLocalizations l10n = AppLocalizations::current();
    EXPECT_EQ(toasts.mid(toasts.size() - 2), (QList<std::pair<QString, ToastType>>{{l10n.audioDeviceChangeFailed(), ToastType::error},
                                                                                   {l10n.cameraErrorMessage(), ToastType::error}}));
}

TEST_F(MainWindowCallsTest, MinimisingFollowsTheSizeClass)
{
    start();
    openChannel(kOffTopic);
    mobile = true;
    window->setMobileChannelPaneOpen(true);
    window->minimizeActiveCall();
    EXPECT_FALSE(window->mobileChannelPaneOpen());
    EXPECT_EQ(window->channelProvider()->selectedChannel()->id, kOffTopic);

    mobile = false;
    window->minimizeActiveCall();
    const Channel first = window->channelProvider()->selectedChannel().value();
    EXPECT_TRUE(first.isText() || first.isForum());
    window->minimizeActiveCall(QString::number(kStudyRoom));
    EXPECT_EQ(window->channelProvider()->selectedChannel()->id, kStudyRoom);
}

TEST_F(MainWindowCallsTest, TheBannerJoinCarriesTheQueueHostFlagAndReportsFailures)
{
    start();
    Channel queue = window->channelProvider()->getChannelById(kStudyRoom).value();
    queue.type = QStringLiteral("queue");
    // The sample user owns academy A: a host of its queues.
    EXPECT_TRUE(run(window->joinVoiceFromBannerTask(queue)));
    EXPECT_TRUE(voiceCalls(QStringLiteral("joinVoiceChannel")).last().endsWith(QStringLiteral("queue=1,stage=0,host=1)")));

    voice().joinSucceeds = false;
    voice().lastError = QStringLiteral("Room is full");
    EXPECT_FALSE(run(window->joinVoiceFromBannerTask(queue)));
    EXPECT_EQ(toasts.last(), std::make_pair(QStringLiteral("Room is full"), ToastType::error));
    voice().lastError.reset();
    EXPECT_FALSE(run(window->joinVoiceFromBannerTask(queue)));
    EXPECT_EQ(toasts.last(), std::make_pair(AppLocalizations::current().actionFailedTryAgain(), ToastType::error));
}

TEST_F(MainWindowCallsTest, TheVoiceInviteUsesOnlyTheChannelsOwnAcademy)
{
    start();
    Channel stranger = window->channelProvider()->getChannelById(kStudyRoom).value();
    stranger.academyId = 1100000000000000011; // not among the user's academies
    window->showChannelVoiceInviteModal(QVariant::fromValue(stranger));
    EXPECT_TRUE(CallDialogsStandIn::calls().isEmpty());
    window->showChannelVoiceInviteModal(QString::number(kStudyRoom));
    EXPECT_EQ(CallDialogsStandIn::calls(), QStringList{QStringLiteral("ChannelVoiceInviteModal %1 %2").arg(kAcademyA).arg(kStudyRoom)});
}

TEST_F(MainWindowCallsTest, ASupportCasePushShowsItsNotice)
{
    start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return auth->socket().isConnected(); }, kWaitMs));
    for (const char *type : {"REPORT_UPDATE", "RESTRICTION_APPEAL_UPDATE", "SOMETHING_ELSE"})
        control(QStringLiteral("socket/event"), {{QStringLiteral("t"), QString::fromLatin1(type)}, {QStringLiteral("d"), QJsonObject()}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.size() == 2; }, kWaitMs));
    QTest::qWait(20);
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0].text, AppLocalizations::current().supportCaseUpdated());
    EXPECT_EQ(notices[0].durationMs, 3000);
    EXPECT_TRUE(notices[0].label.isEmpty());
}

TEST_F(MainWindowCallsTest, AnEndedLessonAsksForARatingOnlyWhereItShould)
{
    start();
    const qint64 me = kSampleUser;
    const QVariantMap base{{"event_id", 77}, {"teacher_id", 5}, {"is_enrolled", true}, {"title", "  Algebra  "}};
    const auto with = [&](QVariantMap m, const char *key, QVariant v) {
        m.insert(QString::fromLatin1(key), v);
        return m;
    };
    voice().currentVoiceChannelId = 900;
    const struct {
        const char *what;
        QVariantMap event;
        bool prompts;
    } cases[] = {
        {"enrolled", base, true},
        {"not held", with(base, "verified_held", false), false},
        {"held unknown", with(base, "verified_held", QVariant()), true},
        {"my own lesson", with(base, "teacher_id", me), false},
        {"no event", with(base, "event_id", 0), false},
        {"not enrolled, in its room", with(with(base, "is_enrolled", false), "channel_id", 900.0), true},
        {"not enrolled, elsewhere", with(with(base, "is_enrolled", false), "channel_id", 901), false},
    };
    for (const auto &c : cases) {
        notices.clear();
        emit window->eventProvider()->onLiveEventEnded(c.event);
        EXPECT_EQ(notices.size(), c.prompts ? 1 : 0) << c.what;
    }
    notices.clear();
    emit window->eventProvider()->onLiveEventEnded(with(base, "session_id", 3));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0].text, AppLocalizations::current().eventEndedFeedbackToast(QStringLiteral("Algebra")));
    EXPECT_EQ(notices[0].durationMs, 7000);
    ASSERT_TRUE(bool(notices[0].action));

    // A one-off event already rated asks nothing; a recurring one asks for a new session.
    window->eventProvider()->loadedEvents = {QVariantMap{{"id", 77}, {"rating", 4}, {"is_recurring", false}, {"completed_occurrences", 1}}};
    notices.clear();
    emit window->eventProvider()->onLiveEventEnded(with(base, "session_id", 3));
    EXPECT_TRUE(notices.isEmpty());
    window->eventProvider()->loadedEvents = {QVariantMap{{"id", 77}, {"rating", 4}, {"is_recurring", true}, {"completed_occurrences", 3}}};
    emit window->eventProvider()->onLiveEventEnded(with(base, "session_id", 3));
    EXPECT_EQ(notices.size(), 1);
}

TEST_F(MainWindowCallsTest, ReviewAndGradeNoticesTellWhatTheyShould)
{
    start();
    const qint64 me = kSampleUser;
    const AppLocalizations l10n = AppLocalizations::current();
    emit window->teachingProvider()->onFeedbackUpdated({{"action", "create"}, {"eventId", 5}, {"hostId", me}, {"reviewerId", 9},
                                                        {"rating", 0}, {"avg", 4.6}});
    emit window->teachingProvider()->onFeedbackUpdated({{"action", "create"}, {"eventId", 5}, {"hostId", me}, {"reviewerId", 9},
                                                        {"rating", 0}, {"avg", 0}});
    emit window->teachingProvider()->onFeedbackUpdated({{"action", "create"}, {"eventId", 0}, {"hostId", me}, {"reviewerId", 9}});
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0].text, l10n.feedbackNewReviewToastTitle(5));
    EXPECT_EQ(notices[1].text, l10n.liveNoticeEventHostReviews());

    notices.clear();
    const QVariantMap grade{{"student_id", me}, {"score_display", "A"}, {"category_label", "Quiz"}};
    emit window->teachingProvider()->onGradeUpsert({{"academyId", kAcademyA}, {"grade", grade}, {"isUpdate", false}});
    emit window->teachingProvider()->onGradeUpsert({{"academyId", qlonglong(1100000000000000011)}, {"grade", grade}, {"isUpdate", true}});
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices[0].text, l10n.liveGradeReceivedToast(QStringLiteral("A"), QStringLiteral("Quiz")));
    EXPECT_TRUE(bool(notices[0].action));
    EXPECT_EQ(notices[1].text, l10n.liveGradeUpdatedToast(QStringLiteral("A"), QStringLiteral("Quiz")));
    EXPECT_FALSE(bool(notices[1].action)) << "an academy the user is not in";

    // A graded submission on a real scale leaves the telling to the grade notice.
    notices.clear();
    window->teachingProvider()->cachedAssignments.insert(3, {{"title", "Essay"}, {"grading_scale", "points"}});
    emit window->teachingProvider()->onSubmissionUpdated({{"academyId", kAcademyA}, {"assignmentId", 3}, {"studentId", me},
                                                          {"action", "grade"}, {"submission", QVariantMap{{"grade_id", 8}}}});
    EXPECT_TRUE(notices.isEmpty());
    // The teacher's own new assignment tells the teacher nothing.
    emit window->teachingProvider()->onAssignmentUpsert(
        {{"academyId", kAcademyA}, {"action", "create"}, {"assignment", QVariantMap{{"id", 4}, {"is_published", true}, {"teacher_id", me}}}});
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(MainWindowCallsTest, AcademyActionsFollowTheRightsAndLeaveNothingBehind)
{
    start();
    const Academy owned = window->academyProvider()->getAcademyById(kAcademyA).value();
    window->openAcademyOnboarding(QVariant::fromValue(owned));
    EXPECT_EQ(AcademyDialogsStandIn::calls().last(), QStringLiteral("AcademyOnboardingModal %1 settings=1").arg(kAcademyA));
    Academy foreign = owned;
    foreign.ownerId = kOtherUser;
    window->openAcademyOnboarding(QVariant::fromValue(foreign));
    EXPECT_EQ(AcademyDialogsStandIn::calls().last(), QStringLiteral("AcademyOnboardingModal %1 settings=0").arg(kAcademyA));

    // The event board's Join opens the room's channel and joins it once it shows.
    window->showEventsDialog(QVariant::fromValue(owned));
    ASSERT_TRUE(AcademyDialogsStandIn::lastJoinChannel());
    AcademyDialogsStandIn::lastJoinChannel()(kStudyRoom);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        timer.advance(50);
        return !voiceCalls(QStringLiteral("joinVoiceChannel")).isEmpty();
    }, kWaitMs));

    // An onboarding step naming a channel nobody has falls back to its kind's channel.
    EXPECT_TRUE(run(window->openOnboardingChannel(owned, 1300000000000009999, std::nullopt, QStringLiteral("voice"), false)));
    EXPECT_TRUE(window->channelProvider()->selectedChannel()->isVoiceOrStage());

    window->openDiscover();
    EXPECT_TRUE(window->isDiscoverOpen());
    EXPECT_FALSE(window->isDmMode());
    EXPECT_FALSE(window->openForumPostId());
    EXPECT_FALSE(window->forumProvider()->activeChannelId());
    EXPECT_FALSE(window->selectedDmId());
}

} // namespace
