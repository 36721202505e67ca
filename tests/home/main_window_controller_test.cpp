#include "main_window_fixture.h"

#include "services/native_pip_service_stand_in.h"
#include "services/update_service.h"

#include <QSignalSpy>

namespace {

QStringList stepsWithPrefix(const QStringList &steps, const QString &prefix)
{
    QStringList out;
    for (const QString &s : steps)
        if (s.startsWith(prefix))
            out.append(s.mid(prefix.size()));
    return out;
}

class MainWindowLifecycleTest : public MainWindowFixture {};

TEST_F(MainWindowLifecycleTest, StartMakesTheStoresInOrderAndTeardownDisposesThemInOrder)
{
    startAndOpenFirstAcademy();
    EXPECT_EQ(MainWindowController::current(), window.get());
    EXPECT_EQ(steps.constFirst(), QStringLiteral("current"));
    EXPECT_EQ(stepsWithPrefix(steps, QStringLiteral("create:")),
              (QStringList{"academyProvider", "channelProvider", "messageProvider", "memberProvider", "dmProvider",
                           "friendshipProvider", "presenceProvider", "voiceProvider", "eventProvider", "groupProvider",
                           "forumProvider", "onboardingProvider", "teachingProvider"}));
    // Every store exists before anything that listens to them is registered.
    EXPECT_LT(steps.indexOf(QStringLiteral("create:teachingProvider")), steps.indexOf(QStringLiteral("listenables")));
    EXPECT_LT(steps.indexOf(QStringLiteral("listenables")), steps.indexOf(QStringLiteral("storeListeners")));
    EXPECT_EQ(window->voiceProvider()->calls().mid(0, 2),
              (QStringList{"init", QStringLiteral("setCurrentUserId(%1)").arg(kSampleUser)}));

    // A later window that took over stays registered when this one ends.
    steps.clear();
    window->teardown();
    EXPECT_EQ(MainWindowController::current(), nullptr);
    EXPECT_EQ(stepsWithPrefix(steps, QStringLiteral("dispose:")),
              (QStringList{"onboardingProvider", "teachingProvider", "eventProvider", "groupProvider", "forumProvider",
                           "academyProvider", "channelProvider", "messageProvider", "memberProvider", "dmProvider",
                           "friendshipProvider", "presenceProvider", "voiceProvider"}));
    EXPECT_EQ(steps.constFirst(), QStringLiteral("clearCurrent"));
    EXPECT_EQ(window->voiceProvider()->calls().constLast(), QStringLiteral("dispose"));
}

TEST_F(MainWindowLifecycleTest, OnlyTheLiveWindowClearsTheRegistry)
{
    MainWindowController first(deps());
    first.setAuthProvider(auth.get());
    first.start();
    MainWindowController second(deps());
    second.setAuthProvider(auth.get());
    second.start();
    EXPECT_EQ(MainWindowController::current(), &second);
    first.teardown();
    EXPECT_EQ(MainWindowController::current(), &second);
    second.teardown();
    EXPECT_EQ(MainWindowController::current(), nullptr);
}

TEST_F(MainWindowLifecycleTest, FirstAcademyOpensOnAReadableChannelAndItsSideLoadsStart)
{
    startAndOpenFirstAcademy();
    const Channel channel = *window->channelProvider()->selectedChannel();
    ASSERT_TRUE(window->academyProvider()->selectedAcademy());
    EXPECT_EQ(window->academyProvider()->selectedAcademy()->id, kAcademyA);
    EXPECT_TRUE(channel.isText() || channel.isAnnouncement() || channel.isForum());
    EXPECT_EQ(window->messageProvider()->activeChannelId(), channel.id);
    EXPECT_FALSE(window->isDmMode());
    EXPECT_EQ(window->selectedDmIdText(), QString());

    const QString a = QString::number(kAcademyA);
    EXPECT_TRUE(window->eventProvider()->calls().contains(QStringLiteral("fetchEvents(%1,loud)").arg(a)));
    EXPECT_TRUE(window->groupProvider()->calls().contains(QStringLiteral("fetchGroups(%1,silent)").arg(a)));
    EXPECT_TRUE(window->teachingProvider()->calls().contains(QStringLiteral("fetchOverview(%1,loud)").arg(a)));
    EXPECT_TRUE(window->onboardingProvider()->calls().contains(QStringLiteral("fetchOnboarding(%1,loud)").arg(a)));
    EXPECT_TRUE(window->onboardingProvider()->calls().contains(
        QStringLiteral("onChannelVisited(%1,%2,initial)").arg(a).arg(channel.id)));
    EXPECT_TRUE(window->voiceProvider()->calls().contains(QStringLiteral("fetchAcademyVoiceStates(%1)").arg(a)));
}

TEST_F(MainWindowLifecycleTest, ANotificationOrAPendingLinkKeepsTheFirstAcademyClosed)
{
    struct StartCase {
        const char *name;
        bool fromNotification;
        bool linkPending;
    };
    for (const StartCase &c : {StartCase{"notification", true, false}, StartCase{"deep link", false, true}}) {
        SCOPED_TRACE(c.name);
        payload = c.fromNotification ? std::optional<QVariantMap>(QVariantMap{{"type", "dm"}}) : std::nullopt;
        pendingLink = c.linkPending;
        window = std::make_unique<MainWindowController>(deps());
        QSignalSpy routed(window.get(), &MainWindowController::notificationPayloadRouted);
        window->setAuthProvider(auth.get());
        window->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->academyProvider()->hasLoaded(); }, kWaitMs));
        QTest::qWait(0);
        EXPECT_EQ(window->launchedFromNotification(), c.fromNotification);
        EXPECT_EQ(routed.count(), c.fromNotification ? 1 : 0);
        EXPECT_FALSE(window->trackedChannelId());
        EXPECT_FALSE(window->eventProvider()->calls().join(' ').contains(QStringLiteral("fetchEvents")));
        window.reset();
    }
}

TEST_F(MainWindowLifecycleTest, AnAcademyListOvertakenByAQuietReloadStillOpensTheFirstAcademy)
{
    window = std::make_unique<MainWindowController>(deps());
    window->setAuthProvider(auth.get());
    window->start();
    // The socket's resync reloads the list while the first load is on its way.
    AcademyProvider::FetchOptions quiet;
    quiet.silent = true;
    const auto reload = startTask([](AcademyProvider *store, AcademyProvider::FetchOptions o) -> QCoro::Task<void> {
        co_await store->fetchAcademies(o);
    }(window->academyProvider(), quiet));
    ASSERT_TRUE(QTest::qWaitFor([&] { return *reload && window->trackedChannelId().has_value(); }, kWaitMs));
    EXPECT_FALSE(window->isDiscoverOpen());
    EXPECT_EQ(window->academyProvider()->selectedAcademy()->id, kAcademyA);
}

TEST_F(MainWindowLifecycleTest, SignOutEmptiesEveryStoreAndForgetsDraftsAndStagedFiles)
{
    startAndOpenFirstAcademy();
    const QString key = StagedAttachments::channelKey(window->channelProvider()->selectedChannel()->id);
    window->setDraft(key, QStringLiteral("unsent"));
    const auto staged = startTask(window->stageLocalFilesTask(key, {QStringLiteral("notes.txt")}));
    timer.advance(100);
    ASSERT_EQ(window->stagedAttachmentsFor(key).size(), 1);
    ASSERT_FALSE(window->academyProvider()->academies().isEmpty());

    runVoid(auth->logout());
    ASSERT_FALSE(auth->currentUser());
    EXPECT_TRUE(window->academyProvider()->academies().isEmpty());
    EXPECT_FALSE(window->academyProvider()->selectedAcademy());
    EXPECT_FALSE(window->channelProvider()->selectedChannel());
    EXPECT_TRUE(window->channelProvider()->allChannels().isEmpty());
    EXPECT_TRUE(window->messageProvider()->getMessages(kGeneral).isEmpty());
    EXPECT_TRUE(window->dmProvider()->conversations().isEmpty());
    EXPECT_TRUE(window->draftFor(key).isEmpty());
    EXPECT_TRUE(window->stagedAttachmentsFor(key).isEmpty());
    EXPECT_FALSE(window->trackedChannelId());
    for (const QStringList &calls : {window->voiceProvider()->calls(), window->eventProvider()->calls(),
                                     window->groupProvider()->calls(), window->onboardingProvider()->calls(),
                                     window->teachingProvider()->calls()})
        EXPECT_TRUE(calls.contains(QStringLiteral("clear")));
    EXPECT_TRUE(window->forumProvider()->calls().contains(QStringLiteral("clearAll")));
}

TEST_F(MainWindowLifecycleTest, ChannelStoreChangesLoadTheSelectedChannelOncePerFrame)
{
    startAndOpenFirstAcademy();
    frames.endFrame(); // the first frame's own work
    const auto offTopic = window->channelProvider()->getChannelById(kOffTopic);
    ASSERT_TRUE(offTopic);
    window->channelProvider()->selectChannel(*offTopic); // chosen outside the window
    emit window->channelProvider()->changed();
    EXPECT_EQ(frames.pendingCount(), 1);
    EXPECT_NE(window->trackedChannelId(), kOffTopic);

    frames.endFrame();
    EXPECT_EQ(window->trackedChannelId(), kOffTopic);
    EXPECT_EQ(window->messageProvider()->activeChannelId(), kOffTopic);
    EXPECT_TRUE(window->messageProvider()->isLoading(kOffTopic));
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->messageProvider()->hasLoadedChannel(kOffTopic); }, kWaitMs));
    emit window->channelProvider()->changed();
    EXPECT_EQ(frames.pendingCount(), 0) << "a tracked, loaded channel needs nothing";
}

TEST_F(MainWindowLifecycleTest, SwitchingAcademiesBeforeChannelsArriveActivatesOnlyTheLatest)
{
    startAndOpenFirstAcademy();
    const auto academyB = window->academyProvider()->getAcademyById(kAcademyB);
    const auto academyA = window->academyProvider()->getAcademyById(kAcademyA);
    ASSERT_TRUE(academyA && academyB);
    runVoid(window->onAcademySelectedTask(*academyB));
    const int visitsBefore = int(window->onboardingProvider()->calls().size());

    const auto first = startTask(window->onAcademySelectedTask(*academyA));
    const auto second = startTask(window->onAcademySelectedTask(*academyB));
    ASSERT_TRUE(QTest::qWaitFor([&] { return *first && *second; }, kWaitMs));
    EXPECT_EQ(window->academyProvider()->selectedAcademy()->id, kAcademyB);
    EXPECT_EQ(window->trackedChannelId(), kAcademyBGeneral);
    EXPECT_EQ(window->messageProvider()->activeChannelId(), kAcademyBGeneral);
    for (const QString &call : window->onboardingProvider()->calls().mid(visitsBefore))
        EXPECT_FALSE(call.startsWith(QStringLiteral("onChannelVisited(%1").arg(kAcademyA))) << call.toStdString();
}

TEST_F(MainWindowLifecycleTest, ChannelAndConversationSelectionResetWhatTheyShould)
{
    startAndOpenFirstAcademy();
    openChannel(kGeneral);
    window->setChannelSearchOpen(true);
    window->setChannelSearchQuery(QStringLiteral("exam"));
    const MessagePtr newest = window->messageProvider()->getMessages(kGeneral).constFirst();
    window->startReply(QVariant::fromValue(*newest));
    ASSERT_TRUE(window->replyingTo().isValid());

    window->onChannelSelected(QString::number(kGeneral)); // again: the search stays open
    EXPECT_TRUE(window->isChannelSearchOpen());
    EXPECT_FALSE(window->replyingTo().isValid());

    window->onChannelSelected(QString::number(kStudyRoom));
    EXPECT_FALSE(window->isChannelSearchOpen());
    EXPECT_EQ(window->channelSearchQuery(), QString());
    EXPECT_FALSE(window->messageProvider()->activeChannelId()) << "a voice channel is never the active message channel";
    EXPECT_TRUE(window->messageProvider()->isLoading(kStudyRoom));

    for (const QString &id : {QStringLiteral("-1"), QStringLiteral("0")}) {
        window->selectDm(id);
        EXPECT_EQ(window->selectedDmIdText(), id);
        EXPECT_FALSE(window->dmProvider()->activeDmUserId());
    }
    window->selectDm(QString::number(kOtherUser));
    EXPECT_EQ(window->dmProvider()->activeDmUserId(), kOtherUser);
}

TEST_F(MainWindowLifecycleTest, DeviceChangesRescanOnceAndStoredPreferencesChoose)
{
    const MediaDeviceInfo mic1{QStringLiteral("mic-1"), QStringLiteral("Built-in"), MediaDeviceInfo::audioInput};
    const MediaDeviceInfo mic2{QStringLiteral("mic-2"), QStringLiteral("Headset"), MediaDeviceInfo::audioInput};
    const MediaDeviceInfo out1{QStringLiteral("out-1"), QStringLiteral("Speakers"), MediaDeviceInfo::audioOutput};
    const MediaDeviceInfo cam1{QStringLiteral("cam-1"), QStringLiteral("Camera"), MediaDeviceInfo::videoInput};
    devices.devices = {mic1, mic2, out1, cam1};
    devices.selectedInput = QStringLiteral("mic-1");
    preferences->values = {{MainWindowController::audioInputKey, "mic-2"},
                           {MainWindowController::screenShareFpsKey, 0},
                           {MainWindowController::screenShareResolutionKey, "1080p"}};
    startAndOpenFirstAcademy();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->audioInputs().size() == 2; }, kWaitMs));
    EXPECT_EQ(window->selectedMicrophoneId(), QStringLiteral("mic-2")) << "the stored choice wins over the platform's";
    EXPECT_EQ(window->selectedOutputId(), QStringLiteral("out-1"));
    EXPECT_EQ(window->selectedCameraId(), QStringLiteral("cam-1"));
    EXPECT_EQ(window->screenShareFps(), 30) << "a stored rate of 0 leaves the default";
    EXPECT_EQ(window->screenShareResolution(), QStringLiteral("1080p"));

    const int before = devices.enumerations;
    devices.changeDevices({mic1, out1});
    timer.advance(200);
    devices.changeDevices({mic1});
    timer.advance(349);
    EXPECT_EQ(devices.enumerations, before);
    timer.advance(1);
    EXPECT_EQ(devices.enumerations, before + 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->audioOutputs().isEmpty(); }, kWaitMs));
    EXPECT_EQ(window->selectedMicrophoneId(), QStringLiteral("mic-1"));
    EXPECT_FALSE(window->selectedOutputId());
}

TEST_F(MainWindowLifecycleTest, CallChangesRebuildOnNewShapesAndTickOnNewSignatures)
{
    startAndOpenFirstAcademy();
    VoiceProvider &voice = *window->voiceProvider();
    const int rebuilds = window->callRebuilds();
    const int channelTick = window->channelSidebarVoiceTick();
    voice.notify(); // nothing changed
    EXPECT_EQ(window->callRebuilds(), rebuilds + 1) << "the first shape is always new";
    voice.notify();
    EXPECT_EQ(window->callRebuilds(), rebuilds + 1);
    EXPECT_EQ(window->channelSidebarVoiceTick(), channelTick);

    voice.participantsByChannel.insert(kStudyRoom, {kOtherUser});
    voice.notify();
    EXPECT_EQ(window->channelSidebarVoiceTick(), channelTick + 1);
    EXPECT_EQ(window->callRebuilds(), rebuilds + 1) << "people in a room are not the user's call";

    voice.currentVoiceChannelId = kStudyRoom;
    voice.notify();
    EXPECT_EQ(window->callRebuilds(), rebuilds + 2);
    EXPECT_EQ(window->channelSidebarVoiceTick(), channelTick + 2);
}

TEST_F(MainWindowLifecycleTest, ComingBackToTheForegroundResumesCallsAndMarksTheChannelRead)
{
    startAndOpenFirstAcademy();
    openChannel(kGeneral);
    arrive(1400000000000009001, kGeneral, kOtherUser);
    window->onApplicationStateChanged(Qt::ApplicationInactive);
    arrive(1400000000000009002, kGeneral, kOtherUser);
    ASSERT_GT(window->messageProvider()->getUnreadCount(kGeneral), 0);
    window->onApplicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(window->messageProvider()->getUnreadCount(kGeneral), 0);
    EXPECT_EQ(window->voiceProvider()->calls().constLast(), QStringLiteral("onAppResumed(%1)").arg(kAcademyA));
}

TEST_F(MainWindowLifecycleTest, PreparesItsServicesAndOffersUpdatesFromTheFirstFrameUntilTeardown)
{
    UpdateService updates;
    int offered = 0;
    QObject::connect(&updates, &UpdateService::dialogRequested, [&] { ++offered; });
    control(QStringLiteral("app-version"), QJsonObject{{"current_version", "9.0.0"}});
    QCoro::waitFor(updates.checkForUpdates());
    ASSERT_TRUE(updates.hasUpdate());

    NativePipServiceStandIn::clearCalls();
    MainWindowController::Dependencies d = deps();
    d.updates = &updates;
    MainWindowController main(std::move(d));
    main.setAuthProvider(auth.get());
    main.start();
    EXPECT_EQ(NativePipServiceStandIn::calls(), QStringList{QStringLiteral("initialize")});
    EXPECT_LT(steps.indexOf(QStringLiteral("prepareServices")), steps.indexOf(QStringLiteral("create:academyProvider")));
    EXPECT_EQ(offered, 0); // not before the first frame
    frames.endFrame();
    EXPECT_EQ(offered, 1);
    EXPECT_TRUE(steps.contains(QStringLiteral("updateHook")));

    // A newer release found later is offered while the window lives, and not after.
    updates.dialogClosed();
    control(QStringLiteral("app-version"), QJsonObject{{"current_version", "9.1.0"}});
    QCoro::waitFor(updates.checkForUpdates());
    EXPECT_EQ(offered, 2);
    updates.dialogClosed();
    main.teardown();
    control(QStringLiteral("app-version"), QJsonObject{{"current_version", "9.2.0"}});
    QCoro::waitFor(updates.checkForUpdates());
    EXPECT_EQ(offered, 2);
}

} // namespace
