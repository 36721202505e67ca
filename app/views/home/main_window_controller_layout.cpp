// The desktop layout's own handlers: the sidebar pane's collapse and leaving an academy.
#include "views/home/main_window_controller.h"

#include "l10n/app_localizations.h"
#include "views/layout/restriction_banner_rules.h"
#include "views/layout/shell_stand_ins.h"

#include <algorithm>

void MainWindowController::toggleChannelSidebar()
{
    if (isMobileWindow())
        return;
    setChannelSidebarCollapsed(!m_isChannelSidebarCollapsed);
}

void MainWindowController::expandChannelSidebar()
{
    if (m_isChannelSidebarCollapsed)
        toggleChannelSidebar();
}

void MainWindowController::handleLeaveAcademy(const QVariant &academy)
{
    if (const std::optional<Academy> chosen = academyFrom(academy))
        startDetached(handleLeaveAcademyTask(*chosen));
}

QCoro::Task<void> MainWindowController::handleLeaveAcademyTask(Academy academy)
{
    if (!m_mounted)
        co_return;
    const Life l = life();
    const AppLocalizations l10n = AppLocalizations::current();
    ConfirmRequest request;
    request.title = l10n.leaveAcademyTitle();
    request.message = l10n.leaveAcademyConfirm(academy.name);
    request.confirmLabel = l10n.leaveAcademy();
    request.isDestructive = true;
    const std::optional<bool> answer = m_deps.confirm ? co_await m_deps.confirm(request)
                                                      : co_await AppDialog::confirm(parent(), request);
    if (answer != true || !alive(l))
        co_return;
    const bool left = co_await m_academyProvider->leaveAcademy(academy.id);
    if (!alive(l))
        co_return;
    if (!left) {
        showToast(l10n.failedToLeaveAcademy(), ToastType::error);
        co_return;
    }
    const bool noneLeft = m_academyProvider->academies().isEmpty();
    if (noneLeft) {
        m_forumProvider->clearAll();
        m_openForumPostId.reset();
    }
    showToast(l10n.leftAcademySuccess(), ToastType::success);
    m_mobileChannelPaneOpen = false;
    m_composer->cancelReply();
    clearEditState();
    if (noneLeft)
        m_isDmMode = true;
    emit changed();
    if (noneLeft)
        co_return;
    const Academy next = m_academyProvider->selectedAcademy().value_or(m_academyProvider->academies().first());
    startDetached(onAcademySelectedTask(next));
}

void MainWindowController::openFriendsTab(int tabIndex)
{
    if (!m_mounted)
        return;
    m_friendsTabIndex = std::clamp(tabIndex, 0, 4);
    ++m_friendsTabRequest;
    emit changed();
    selectDm(std::optional<qint64>(-1));
}

void MainWindowController::toggleDmSearch()
{
    m_isDmSearchOpen = !m_isDmSearchOpen;
    emit changed();
}

void MainWindowController::toggleShortcutSearch()
{
    if (!m_mounted)
        return;
    if (m_isDmMode && m_selectedDmId && *m_selectedDmId > 0) {
        toggleDmSearch();
        return;
    }
    if (m_isDmMode || m_isDiscoverOpen || m_isProfileOpen)
        return;
    const std::optional<Channel> &channel = m_channelProvider->selectedChannel();
    if (!channel || channel->isForum())
        return;
    // The query stays as it was; only the search button's close empties it.
    m_isChannelSearchOpen = !m_isChannelSearchOpen;
    emit changed();
}

void MainWindowController::onDmTap()
{
    if (!m_mounted)
        return;
    expandChannelSidebar();
    m_mobileChannelPaneOpen = false;
    openDmHome();
    selectDm(std::nullopt);
    startDetached(m_dmProvider->fetchConversations(m_dmProvider->conversationsLoaded()));
}

void MainWindowController::toggleCallAudio(bool deafen)
{
    if (!m_mounted || !m_voiceProvider->isInCall())
        return;
    // The call engine's own toggles, once it has them.
    if (m_voiceProvider->metaObject()->indexOfMethod(deafen ? "toggleDeafen()" : "toggleMute()") >= 0)
        QMetaObject::invokeMethod(m_voiceProvider, deafen ? "toggleDeafen" : "toggleMute");
}

QVariantMap MainWindowController::restrictionBanner() const
{
    using RestrictionBannerRules::Kind;
    const bool userRestricted = m_auth && m_auth->currentUser() && m_auth->currentUser()->isRestricted;
    const std::optional<Academy> academy = m_academyProvider ? m_academyProvider->selectedAcademy() : std::nullopt;
    const std::optional<qint64> me = signedInUserId();
    const RestrictionBannerRules::Banner banner = RestrictionBannerRules::decide(
        userRestricted, academy && academy->isRestricted, academy && me && academy->ownerId == *me);
    const QString kind = banner.kind == Kind::account ? QStringLiteral("account")
                       : banner.kind == Kind::academy ? QStringLiteral("academy") : QStringLiteral("none");
    return {{QStringLiteral("kind"), kind},
            {QStringLiteral("tappable"), banner.tappable},
            {QStringLiteral("academyId"), banner.kind == Kind::academy ? academy->idText() : QString()}};
}

void MainWindowController::openRestrictionAppeal()
{
    const QVariantMap banner = restrictionBanner();
    if (!banner.value(QStringLiteral("tappable")).toBool())
        return;
    ShellStandIns::showRestrictionAppeal(banner.value(QStringLiteral("academyId")).toString());
}
