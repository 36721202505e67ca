// Which academy, channel and conversation the main window shows.
#include "views/home/main_window_controller.h"

#include "services/websocket_service.h"
#include "config/screen_size.h"
#include "views/home/forum_sort_rules.h"

#include <QDebug>
#include <QJSValue>
#include <algorithm>
#include <QPropertyAnimation>

namespace {

std::optional<qint64> selectionIdFrom(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    QVariant v = value;
    if (v.metaType() == QMetaType::fromType<QJSValue>())
        v = v.value<QJSValue>().toVariant();
    if (v.metaType() == QMetaType::fromType<QVariantMap>()) {
        const QVariantMap map = v.toMap();
        v = map.value(QStringLiteral("id"), map.value(QStringLiteral("academyId"), map.value(QStringLiteral("rowId"))));
    }
    bool ok = false;
    const qint64 id = v.toString().toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace

std::optional<Academy> MainWindowController::academyFrom(const QVariant &value) const
{
    if (value.metaType() == QMetaType::fromType<Academy>())
        return value.value<Academy>();
    const auto id = selectionIdFrom(value);
    if (!id || !m_academyProvider)
        return std::nullopt;
    return m_academyProvider->getAcademyById(*id);
}

std::optional<Channel> MainWindowController::channelFrom(const QVariant &value) const
{
    if (value.metaType() == QMetaType::fromType<Channel>())
        return value.value<Channel>();
    const auto id = selectionIdFrom(value);
    if (!id || !m_channelProvider)
        return std::nullopt;
    return m_channelProvider->getChannelById(*id);
}

void MainWindowController::setDmMode(bool value)
{
    if (m_isDmMode == value)
        return;
    m_isDmMode = value;
    emit changed();
}

void MainWindowController::setMobileChannelPaneOpen(bool value)
{
    if (m_mobileChannelPaneOpen == value)
        return;
    m_mobileChannelPaneOpen = value;
    emit changed();
}

void MainWindowController::setChannelSearchOpen(bool value)
{
    if (m_isChannelSearchOpen == value)
        return;
    m_isChannelSearchOpen = value;
    emit changed();
}

void MainWindowController::setChannelSearchQuery(const QString &value)
{
    if (m_channelSearchQuery == value)
        return;
    m_channelSearchQuery = value;
    emit changed();
}

void MainWindowController::setChannelSidebarCollapsed(bool value)
{
    if (m_isChannelSidebarCollapsed == value)
        return;
    m_isChannelSidebarCollapsed = value;
    emit changed();
}

void MainWindowController::toggleSearch()
{
    if (m_isChannelSearchOpen)
        closeSearch();
    else
        setChannelSearchOpen(true);
}

void MainWindowController::closeSearch()
{
    m_isChannelSearchOpen = false;
    m_channelSearchQuery.clear();
    emit changed();
}

void MainWindowController::openDmHome()
{
    if (!m_mounted)
        return;
    m_isDmMode = true;
    m_isDiscoverOpen = false;
    m_isProfileOpen = false;
    m_mobileProfileDetailOpen = false;
    m_messageProvider->clearActiveChannel();
    m_forumProvider->clearActiveChannelQuietly();
    emit changed();
}

bool MainWindowController::isMobileWindow() const
{
    if (m_deps.isMobile)
        return m_deps.isMobile();
    const auto *item = qobject_cast<const QQuickItem *>(parent());
    const QQuickWindow *window = item ? item->window() : nullptr;
    return window && ScreenSize::isMobile(window->width(), window->height());
}

QString MainWindowController::defaultForumSort(const Channel &channel) const
{
    const bool assignments = m_groupProvider && m_groupProvider->findGroupForAssignmentsChannel(channel.id).has_value();
    return ForumSortRules::defaultSort(channel.forumDefaultSort, assignments, channel.forumQaMode);
}

void MainWindowController::detachCurrentList(std::optional<qint64> keepChannelId)
{
    m_channelList->forgetOthers(keepChannelId);
}

void MainWindowController::resetListState(std::optional<qint64> channelId)
{
    std::optional<qint64> newest;
    if (channelId && m_messageProvider) {
        const QList<MessagePtr> messages = m_messageProvider->getMessages(*channelId);
        if (!messages.isEmpty())
            newest = messages.constFirst()->id;
    }
    m_arrivals.track(channelId, newest);
    m_channelList->resetState();
}

void MainWindowController::resetDmListState(std::optional<qint64> partnerId)
{
    std::optional<qint64> newest;
    if (partnerId && *partnerId > 0 && m_dmProvider) {
        const QList<MessagePtr> messages = m_dmProvider->getMessages(*partnerId);
        if (!messages.isEmpty())
            newest = messages.constFirst()->id;
    }
    m_dmArrivals.track(partnerId, newest);
    m_dmList->resetState();
}

std::optional<qint64> MainWindowController::openPartnerId() const
{
    return m_selectedDmId && *m_selectedDmId > 0 ? m_selectedDmId : std::nullopt;
}

void MainWindowController::makeChannelActive(const Channel &channel)
{
    if (channel.isForum()) {
        m_messageProvider->clearActiveChannel();
        m_forumProvider->setActiveChannel(channel.id);
    } else if (channel.isVoiceOrStage()) {
        m_forumProvider->clearActiveChannelQuietly();
        m_messageProvider->clearActiveChannel();
    } else {
        m_forumProvider->clearActiveChannelQuietly();
        m_messageProvider->setActiveChannel(channel.id);
    }
}

bool MainWindowController::needsLoading(const Channel &channel) const
{
    if (channel.isForum())
        return !m_forumProvider->hasLoadedPosts(channel.id) && !m_forumProvider->isLoadingPosts(channel.id);
    return !m_messageProvider->hasLoadedChannel(channel.id) && !m_messageProvider->hasFetchedChannel(channel.id) &&
           !m_messageProvider->isLoading(channel.id);
}

void MainWindowController::onChannelProviderChanged()
{
    if (!m_mounted || m_isDmMode || m_isDiscoverOpen || m_isProfileOpen)
        return;
    const std::optional<Channel> &channel = m_channelProvider->selectedChannel();
    if (!channel)
        return;
    if ((trackedChannelId() == channel->id && !needsLoading(*channel)) || m_ensureLoadedScheduled)
        return;
    m_ensureLoadedScheduled = true;
    const Life l = life();
    frames().afterFrame([this, l] {
        if (!l.self)
            return;
        m_ensureLoadedScheduled = false;
        if (alive(l))
            ensureSelectedChannelLoaded();
    });
}

void MainWindowController::ensureSelectedChannelLoaded()
{
    if (!m_mounted || m_isDmMode || m_isDiscoverOpen || m_isProfileOpen)
        return;
    const std::optional<Channel> channel = m_channelProvider->selectedChannel();
    const std::optional<Academy> &academy = m_academyProvider->selectedAcademy();
    if (!channel || !academy)
        return;
    if (channel->academyId >= 1 && channel->academyId != academy->id)
        return;
    if (trackedChannelId() != channel->id) {
        m_openForumPostId.reset();
        detachCurrentList(channel->id);
        resetListState(channel->id);
    }
    const bool mobile = isMobileWindow();
    if (!mobile || m_mobileChannelPaneOpen)
        makeChannelActive(*channel);
    m_auth->socket().switchChannel(channel->id);
    if (channel->isForum()) {
        if (!m_forumProvider->hasLoadedPosts(channel->id) && !m_forumProvider->isLoadingPosts(channel->id))
            startDetached(m_forumProvider->fetchPosts(channel->id, defaultForumSort(*channel)));
    } else if ((channel->isText() || channel->isAnnouncement() || channel->isVoiceOrStage()) && needsLoading(*channel)) {
        startDetached(m_messageProvider->fetchMessages(channel->id));
    }
    if (channel->isStage())
        startDetached(m_voiceProvider->fetchStageState(channel->id));
    else if (channel->isQueue())
        startDetached(m_voiceProvider->fetchQueueState(channel->id));
}

void MainWindowController::onAcademySelected(const QVariant &academy, bool isFromNotification, const QString &preferredChannelId)
{
    const std::optional<Academy> chosen = academyFrom(academy);
    if (!chosen || !m_mounted)
        return;
    bool ok = false;
    const qint64 preferred = preferredChannelId.toLongLong(&ok);
    startDetached(onAcademySelectedTask(*chosen, isFromNotification, ok ? std::optional<qint64>(preferred) : std::nullopt));
}

QCoro::Task<void> MainWindowController::onAcademySelectedTask(Academy academy, bool isFromNotification,
                                                              std::optional<qint64> preferredChannelId)
{
    if (!m_mounted)
        co_return;
    const Life l = life();
    const qint64 academyId = academy.id;
    m_openedAcademyId = academyId;
    m_openForumPostId.reset();
    m_forumProvider->clearActiveChannelQuietly();
    m_isChannelSidebarCollapsed = false;

    m_isDiscoverOpen = false;
    m_isProfileOpen = false;
    m_mobileProfileDetailOpen = false;
    if (!isFromNotification && !m_launchedFromNotification)
        m_isDmMode = false;
    m_mobileChannelPaneOpen = isFromNotification;
    m_isChannelSearchOpen = false;
    m_channelSearchQuery.clear();
    m_isDmSearchOpen = false;
    m_isVoiceChatOpen = false;
    m_composer->cancelReply();
    clearEditState();
    m_selectedDmId.reset();
    emit changed();

    m_dmProvider->setActiveDmUserId(std::nullopt);
    m_academyProvider->selectAcademy(academy);

    ChannelProvider::FetchOptions fetchOptions;
    fetchOptions.preferredChannelId = preferredChannelId;
    // Started now; awaited after the side loads below are on their way.
    QCoro::Task<void> channelFetch = m_channelProvider->fetchChannels(academyId, fetchOptions);

    std::optional<qint64> prefetchedChannel;
    std::shared_ptr<bool> prefetchDone;
    if (const std::optional<Channel> selected = m_channelProvider->selectedChannel()) {
        if (selected->isForum()) {
            if (!m_forumProvider->hasLoadedPosts(selected->id)) {
                prefetchedChannel = selected->id;
                prefetchDone = std::make_shared<bool>(false);
                QCoro::Task<void> fetch = m_forumProvider->fetchPosts(selected->id, defaultForumSort(*selected));
                [](QCoro::Task<void> t, std::shared_ptr<bool> done) -> QCoro::Task<void> {
                    co_await std::move(t);
                    *done = true;
                }(std::move(fetch), prefetchDone);
            }
        } else if (!selected->isVoiceOrStage() && !m_messageProvider->hasLoadedChannel(selected->id)) {
            prefetchedChannel = selected->id;
            prefetchDone = std::make_shared<bool>(false);
            QCoro::Task<void> fetch = m_messageProvider->fetchMessages(selected->id);
            [](QCoro::Task<void> t, std::shared_ptr<bool> done) -> QCoro::Task<void> {
                co_await std::move(t);
                *done = true;
            }(std::move(fetch), prefetchDone);
        }
    }

    startDetached(m_eventProvider->fetchEvents(academyId, m_eventProvider->hasLoaded(academyId)));
    startDetached([](MainWindowController *self, Life l, qint64 academyId) -> QCoro::Task<void> {
        GroupProvider *groups = self->m_groupProvider;
        co_await groups->fetchGroups(academyId, true);
        if (!alive(l) || !self->m_academyProvider->selectedAcademy() || self->m_academyProvider->selectedAcademy()->id != academyId)
            co_return;
        for (const LearningGroupInfo &group : groups->groupsForAcademy(academyId)) {
            if (group.educationEnabled && group.assignmentsChannelId > 0) {
                co_await self->m_teachingProvider->fetchAcademyAssignments(academyId);
                co_return;
            }
        }
    }(this, l, academyId));
    startDetached(m_teachingProvider->fetchOverview(academyId, m_teachingProvider->hasOverview(academyId)));
    startDetached([](MainWindowController *self, Life l, Academy academy) -> QCoro::Task<void> {
        OnboardingProvider *onboarding = self->m_onboardingProvider;
        co_await onboarding->fetchOnboarding(academy.id, onboarding->hasLoaded(academy.id));
        if (!alive(l) || !self->m_academyProvider->selectedAcademy() ||
            self->m_academyProvider->selectedAcademy()->id != academy.id || self->m_isDmMode || self->m_isDiscoverOpen ||
            self->m_isProfileOpen)
            co_return;
        if (onboarding->shouldAutoOpenForAcademy(academy.id, academy.ownerId))
            onboarding->markAutoOpenedThisSession(academy.id); // the guide opens here once it lands
    }(this, l, academy));
    startDetached([](MainWindowController *self, Life l, qint64 academyId) -> QCoro::Task<void> {
        MemberProvider *members = self->m_memberProvider;
        co_await members->fetchMembers(academyId);
        if (!alive(l))
            co_return;
        QHash<qint64, QString> statuses;
        for (const Member &member : members->getMembers(academyId)) {
            if (!member.user)
                continue;
            const QString status = member.user->status.trimmed().toLower();
            if (!status.isEmpty())
                statuses.insert(member.user->id, status);
        }
        if (!statuses.isEmpty())
            self->m_presenceProvider->seedStatuses(statuses);
    }(this, l, academyId));
    startDetached(m_voiceProvider->fetchAcademyVoiceStates(academyId));

    co_await std::move(channelFetch);
    if (!alive(l) || !m_academyProvider->selectedAcademy() || m_academyProvider->selectedAcademy()->id != academyId ||
        m_isDmMode || m_isDiscoverOpen || m_isProfileOpen)
        co_return;
    m_auth->socket().subscribeToAcademies({academyId});
    const std::optional<Channel> channel = m_channelProvider->selectedChannel();
    if (!channel)
        co_return;
    if (trackedChannelId() != channel->id)
        detachCurrentList(channel->id);
    resetListState(channel->id);
    const bool mobile = isMobileWindow();
    if (!mobile || m_mobileChannelPaneOpen) {
        if (channel->academyId > 0)
            m_onboardingProvider->onChannelVisited(channel->academyId, channel->id, true);
        if (channel->isForum()) {
            m_messageProvider->clearActiveChannel();
            m_forumProvider->setActiveChannel(channel->id);
        } else {
            m_forumProvider->clearActiveChannelQuietly();
            m_messageProvider->setActiveChannel(channel->id);
        }
    }
    m_auth->socket().switchChannel(channel->id);
    if (prefetchedChannel == channel->id) {
        // A load still running is shared by the store: awaiting it again waits for the prefetch.
        if (!*prefetchDone && !channel->isForum())
            co_await m_messageProvider->fetchMessages(channel->id);
        co_return;
    }
    if (channel->isForum()) {
        const qint64 channelId = channel->id;
        const QString sort = defaultForumSort(*channel);
        const bool silent = m_forumProvider->hasLoadedPosts(channelId);
        co_await m_forumProvider->fetchPosts(channelId, sort, silent);
    } else {
        const qint64 channelId = channel->id;
        co_await m_messageProvider->fetchMessages(channelId);
    }
}

void MainWindowController::onChannelSelected(const QVariant &channel)
{
    if (const std::optional<Channel> chosen = channelFrom(channel))
        selectChannel(*chosen);
}

void MainWindowController::selectChannel(const Channel &channel)
{
    if (!m_mounted)
        return;
    const bool isNew = trackedChannelId() != channel.id;
    m_mobileChannelPaneOpen = true;
    if (isNew || channel.isForum()) {
        m_isChannelSearchOpen = false;
        m_channelSearchQuery.clear();
    }
    m_composer->cancelReply();
    clearEditState();
    if (channel.isVoiceOrStage())
        m_isVoiceChatOpen = false;
    if (isNew)
        detachCurrentList(channel.id);
    resetListState(channel.id);
    emit changed();

    m_channelProvider->selectChannel(channel);
    m_openForumPostId.reset();
    makeChannelActive(channel);
    m_auth->socket().switchChannel(channel.id);
    if (channel.academyId > 0)
        m_onboardingProvider->onChannelVisited(channel.academyId, channel.id);
    if (channel.isForum()) {
        if (!m_forumProvider->hasLoadedPosts(channel.id))
            startDetached(m_forumProvider->fetchPosts(channel.id, defaultForumSort(channel)));
    } else if (channel.isText() || channel.isAnnouncement() || channel.isVoiceOrStage()) {
        startDetached(m_messageProvider->fetchMessages(channel.id));
    }
    if (channel.isStage())
        startDetached(m_voiceProvider->fetchStageState(channel.id));
    else if (channel.isQueue())
        startDetached(m_voiceProvider->fetchQueueState(channel.id));
}

void MainWindowController::selectDm(const QString &id)
{
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    selectDm(ok ? std::optional<qint64>(value) : std::nullopt);
}

void MainWindowController::selectDm(std::optional<qint64> id)
{
    if (!m_mounted)
        return;
    m_forumProvider->clearActiveChannelQuietly();
    const bool isNew = m_selectedDmId != id;
    m_selectedDmId = id;
    if (isNew) {
        m_isDmSearchOpen = false;
        m_isChannelSearchOpen = false;
        m_isVoiceChatOpen = false;
        m_composer->cancelReply();
        clearEditState();
        resetDmListState(id);
        m_dmList->forgetOthers();
    }
    emit changed();
    if (id && *id > 0) {
        m_dmProvider->setActiveDmUserId(*id);
        startDetached(m_dmProvider->fetchMessages(*id));
    } else {
        m_dmProvider->setActiveDmUserId(std::nullopt);
    }
}

void MainWindowController::sendTyping(const QString &channelId)
{
    bool ok = false;
    const qint64 id = channelId.toLongLong(&ok);
    if (!ok || id <= 0 || !m_started || !m_auth || !m_auth->currentUser().has_value())
        return;
    m_auth->socket().sendTyping(id);
}

void MainWindowController::sendDmTyping(const QString &partnerId)
{
    bool ok = false;
    const qint64 id = partnerId.toLongLong(&ok);
    if (!ok || id <= 0 || !m_started || !m_auth || !m_auth->currentUser().has_value())
        return;
    m_auth->socket().sendDmTyping(id);
}
