// The academy actions behind the rail, the academy menu, the channel sidebar and the banners.
// Fetches started from a dialog stop when the window went or the user chose another academy.
#include "views/home/main_window_controller.h"

#include "l10n/app_localizations.h"
#include "views/home/academy_dialogs_stand_in.h"

namespace {
constexpr qint64 onboardingConnectVoiceBit = 0x200;
constexpr qint64 onboardingSendMessagesBit = 0x40;

std::optional<qint64> positiveId(std::optional<qint64> id)
{
    return id && *id > 0 ? id : std::nullopt;
}
} // namespace

AcademyRights MainWindowController::rightsIn(const Academy &academy) const
{
    const std::optional<qint64> userId = signedInUserId();
    const std::optional<Member> member = userId ? m_memberProvider->getMember(academy.id, *userId) : std::nullopt;
    return AcademyRights::compute(userId, academy.ownerId, member ? &*member : nullptr);
}

bool MainWindowController::canAccessAcademySettings(const QVariant &academy) const
{
    const std::optional<Academy> chosen = academyFrom(academy);
    return chosen && rightsIn(*chosen).mayAccessSettings;
}

void MainWindowController::openAcademyOnboarding(const QVariant &academy)
{
    if (const std::optional<Academy> chosen = academyFrom(academy))
        openAcademyOnboarding(*chosen);
}

void MainWindowController::openAcademyOnboarding(const Academy &academy)
{
    if (!m_mounted)
        return;
    const AcademyRights rights = rightsIn(academy);
    const QPointer<MainWindowController> self(this);
    AcademyDialogsStandIn::Onboarding callbacks;
    if (rights.mayManageAcademy) {
        callbacks.onOpenSettings = [self, academy] {
            if (self && self->m_mounted)
                self->openAcademySettings(academy, true, false);
        };
    }
    callbacks.onOpenChannel = [self, academy](std::optional<qint64> channelId, std::optional<qint64> categoryId, QString kind) {
        if (self && self->m_mounted)
            self->startDetached([](QCoro::Task<bool> t) -> QCoro::Task<void> { co_await std::move(t); }(
                self->openOnboardingChannel(academy, channelId, categoryId, kind, false)));
    };
    callbacks.onJoinVoiceChannel = [self, academy](std::optional<qint64> channelId) {
        if (self && self->m_mounted)
            self->startDetached([](QCoro::Task<bool> t) -> QCoro::Task<void> { co_await std::move(t); }(
                self->openOnboardingChannel(academy, channelId, std::nullopt, QString(), true)));
    };
    callbacks.onOpenEvents = [self, academy](std::optional<qint64> eventId) {
        if (self && self->m_mounted)
            self->startDetached(self->openOnboardingEvent(academy, eventId));
    };
    callbacks.onOpenGroups = [self, academy](std::optional<qint64> groupId) {
        if (self && self->m_mounted)
            self->startDetached(self->openOnboardingGroup(academy, groupId));
    };
    AcademyDialogsStandIn::showOnboarding(academy.id, std::move(callbacks));
}

QCoro::Task<bool> MainWindowController::openOnboardingChannel(Academy academy, std::optional<qint64> channelId,
                                                              std::optional<qint64> categoryId, QString fallbackKind, bool voice)
{
    if (!m_mounted)
        co_return false;
    const Life l = life();
    const AcademyRights rights = rightsIn(academy);
    const std::optional<qint64> userId = signedInUserId();
    const std::optional<Member> member = userId ? m_memberProvider->getMember(academy.id, *userId) : std::nullopt;
    const auto may = [member, owner = rights.isOwner](qint64 bit) {
        return [member, owner, bit](const Channel &c) { return c.hasPermission(bit, member ? &*member : nullptr, owner); };
    };
    const auto find = [&] {
        const QList<Channel> &all = m_channelProvider->allChannels();
        return voice ? OnboardingChannelPick::forVoice(all, channelId, may(onboardingConnectVoiceBit))
                     : OnboardingChannelPick::forStep(all, channelId, categoryId, fallbackKind, may(onboardingConnectVoiceBit), may(onboardingSendMessagesBit));
    };
    std::optional<Channel> channel = find();
    if (!channel && (positiveId(channelId) || (!voice && positiveId(categoryId)))) {
        ChannelProvider::FetchOptions options;
        options.silent = true;
        co_await m_channelProvider->fetchChannels(academy.id, options);
        const std::optional<Academy> &selected = alive(l) ? m_academyProvider->selectedAcademy() : std::nullopt;
        if (!selected || selected->id != academy.id)
            co_return false;
        channel = find();
    }
    if (!channel) {
        showToast(AppLocalizations::current().onboardingNoMatchingChannelToast(), ToastType::info);
        co_return false;
    }
    selectChannel(*channel);
    co_return true;
}

QCoro::Task<void> MainWindowController::openOnboardingEvent(Academy academy, std::optional<qint64> eventId)
{
    if (!m_mounted)
        co_return;
    const Life l = life();
    std::optional<QVariantMap> event;
    if (positiveId(eventId)) {
        event = m_eventProvider->getEventMapById(*eventId);
        if (!event) {
            co_await m_eventProvider->fetchEvents(academy.id, true);
            const std::optional<Academy> &selected = alive(l) ? m_academyProvider->selectedAcademy() : std::nullopt;
            if (!selected || selected->id != academy.id)
                co_return;
            event = m_eventProvider->getEventMapById(*eventId);
        }
    }
    if (!event) {
        showEventsDialog(academy);
        co_return;
    }
    const std::optional<qint64> userId = signedInUserId();
    const bool teaches = userId && event->value(QStringLiteral("teacher_id")).toLongLong() == *userId;
    const qint64 academyId = academy.id;
    const qint64 eventChannel = event->value(QStringLiteral("channel_id")).toLongLong();
    // The sheet's own Join is the user's word: the room is joined once the channel shows.
    AcademyDialogsStandIn::showEventDetails(academyId, *eventId, rightsIn(academy).mayManageEvents || teaches,
                                            [academyId, eventChannel](qint64) {
                                                AcademyNavigation navigation;
                                                navigation.channelId = positiveId(eventChannel);
                                                navigation.autoJoinVoice = true;
                                                startDetachedStatic(openAcademy(academyId, navigation));
                                            });
}

QCoro::Task<void> MainWindowController::openOnboardingGroup(Academy academy, std::optional<qint64> groupId)
{
    if (!m_mounted)
        co_return;
    const Life l = life();
    const AcademyRights rights = rightsIn(academy);
    const auto findGroup = [&]() -> std::optional<LearningGroupInfo> {
        if (!positiveId(groupId))
            return std::nullopt;
        for (const LearningGroupInfo &g : m_groupProvider->groupsForAcademy(academy.id)) {
            if (g.id == *groupId)
                return g;
        }
        return std::nullopt;
    };
    std::optional<LearningGroupInfo> group = findGroup();
    if (!group && positiveId(groupId)) {
        co_await m_groupProvider->fetchGroups(academy.id, true);
        const std::optional<Academy> &selected = alive(l) ? m_academyProvider->selectedAcademy() : std::nullopt;
        if (!selected || selected->id != academy.id)
            co_return;
        group = findGroup();
    }
    const QPointer<MainWindowController> self(this);
    const qint64 academyId = academy.id;
    const auto open = [self, academyId](qint64 channelId) {
        if (self && self->m_mounted)
            self->startDetached(self->openAcademyChannel(academyId, channelId));
    };
    if (group)
        AcademyDialogsStandIn::showGroupDetails(academyId, group->id, rights.mayManageGroups, open);
    else
        AcademyDialogsStandIn::showGroupsBoard(academyId, rights.mayManageGroups, rights.mayCreateGroups, open);
}

QCoro::Task<void> MainWindowController::openAcademyChannel(qint64 academyId, qint64 channelId)
{
    if (!m_mounted)
        co_return;
    const Life l = life();
    std::optional<Channel> channel = m_channelProvider->getChannelById(channelId);
    if (!channel) {
        ChannelProvider::FetchOptions options;
        options.silent = true;
        co_await m_channelProvider->fetchChannels(academyId, options);
        const std::optional<Academy> &selected = alive(l) ? m_academyProvider->selectedAcademy() : std::nullopt;
        if (!selected || selected->id != academyId)
            co_return;
        channel = m_channelProvider->getChannelById(channelId);
    }
    if (channel && alive(l))
        selectChannel(*channel);
}

void MainWindowController::openAcademySettings(const QVariant &academy, bool openOnboarding, bool openTeaching)
{
    if (const std::optional<Academy> chosen = academyFrom(academy))
        openAcademySettings(*chosen, openOnboarding, openTeaching);
}

void MainWindowController::openAcademySettings(const Academy &academy, bool openOnboarding, bool openTeaching)
{
    if (!m_mounted)
        return;
    const QPointer<MainWindowController> self(this);
    const qint64 academyId = academy.id;
    AcademyDialogsStandIn::Settings callbacks;
    // Refreshes after a save or a deletion are started, never awaited.
    callbacks.afterSave = [self, academyId] {
        if (!self || !self->m_mounted)
            return;
        self->startDetached([](QPointer<AcademyProvider> a) -> QCoro::Task<void> {
            if (a)
                co_await a->fetchAcademies();
        }(self->m_academyProvider));
        self->startDetached(self->m_onboardingProvider->fetchOnboarding(academyId, true));
        self->startDetached(self->m_teachingProvider->fetchOverview(academyId, true));
    };
    callbacks.afterDelete = [self] {
        if (self && self->m_mounted)
            self->startDetached([](QPointer<AcademyProvider> a) -> QCoro::Task<void> {
                if (a)
                    co_await a->fetchAcademies();
            }(self->m_academyProvider));
    };
    callbacks.openChannel = [self, academyId](qint64 channelId) {
        if (self && self->m_mounted)
            self->startDetached(self->openAcademyChannel(academyId, channelId));
    };
    AcademyDialogsStandIn::showSettings(academyId, openOnboarding, openTeaching, std::move(callbacks));
}

void MainWindowController::showEventsDialog(const QVariant &academy)
{
    if (const std::optional<Academy> chosen = academyFrom(academy))
        showEventsDialog(*chosen);
}

void MainWindowController::showEventsDialog(const Academy &academy)
{
    if (!m_mounted)
        return;
    const std::optional<qint64> userId = signedInUserId();
    const std::optional<Member> member = userId ? m_memberProvider->getMember(academy.id, *userId) : std::nullopt;
    const qint64 academyId = academy.id;
    AcademyDialogsStandIn::showEventBoard(academyId, userId && academy.ownerId == *userId, member ? member->combinedPermissions() : 0,
                                          [academyId](qint64 channelId) {
                                              AcademyNavigation navigation;
                                              navigation.channelId = channelId;
                                              navigation.autoJoinVoice = true;
                                              startDetachedStatic(openAcademy(academyId, navigation));
                                          });
}

void MainWindowController::showInviteDialog(const QVariant &academy)
{
    if (const std::optional<Academy> chosen = academyFrom(academy); chosen && m_mounted)
        AcademyDialogsStandIn::showInvite(chosen->id, chosen->name);
}

void MainWindowController::showMembersDialog(const QVariant &academy)
{
    if (const std::optional<Academy> chosen = academyFrom(academy))
        showMembersDialog(*chosen);
}

void MainWindowController::showMembersDialog(const Academy &academy)
{
    if (!m_mounted)
        return;
    const QPointer<MainWindowController> self(this);
    AcademyDialogsStandIn::Members callbacks;
    callbacks.message = [self](const Member &m) {
        if (self && self->m_mounted)
            self->messageMember(m, false);
    };
    callbacks.startCall = [self](const Member &m) {
        if (self && self->m_mounted)
            self->messageMember(m, true);
    };
    callbacks.openAcademy = [self](const Academy &a) {
        if (!self || !self->m_mounted)
            return;
        self->m_isDmMode = false;
        emit self->changed();
        self->startDetached(self->onAcademySelectedTask(a));
    };
    callbacks.ownProfile = [self] {
        if (self && self->m_mounted)
            self->navigateToProfileSection(QStringLiteral("profile"));
    };
    AcademyDialogsStandIn::showMembers(academy.id, std::move(callbacks));
}

void MainWindowController::messageMember(const Member &member, bool call)
{
    setNoticesState();
    if (call) {
        m_showDmCallStage = true;
        emit changed();
    }
    m_messageProvider->clearActiveChannel();
    selectDm(std::optional<qint64>(member.userId));
    if (!call)
        return;
    QString name = AppLocalizations::current().member();
    QString avatar;
    if (member.user) {
        name = !member.user->displayName.isEmpty() ? member.user->displayName : member.user->username;
        avatar = member.user->avatarUrl;
    }
    startDetached(m_voiceProvider->joinDmCall(member.userId, name, avatar));
}

void MainWindowController::openAcademyInfo(const QVariant &academy)
{
    const std::optional<Academy> chosen = academyFrom(academy);
    if (!chosen || !m_mounted)
        return;
    const Academy a = *chosen;
    const QPointer<MainWindowController> self(this);
    AcademyDialogsStandIn::Info callbacks;
    callbacks.joinedOrOpen = [self](const Academy &joined) {
        if (self && self->m_mounted)
            self->startDetached(self->onAcademySelectedTask(joined));
    };
    callbacks.members = [self, a] {
        if (self)
            self->showMembersDialog(a);
    };
    callbacks.invite = [self, a] {
        if (self && self->m_mounted)
            AcademyDialogsStandIn::showInvite(a.id, a.name);
    };
    if (rightsIn(a).mayAccessSettings) {
        callbacks.settings = [self, a] {
            if (self)
                self->openAcademySettings(a);
        };
    }
    AcademyDialogsStandIn::showInfo(a.id, std::move(callbacks));
}

void MainWindowController::showCreateAcademyDialog()
{
    if (!m_mounted)
        return;
    AcademyDialogsStandIn::showCreateAcademy([self = QPointer<MainWindowController>(this)](const Academy &created) {
        if (self && self->m_mounted)
            self->startDetached(self->onAcademySelectedTask(created));
    });
}
