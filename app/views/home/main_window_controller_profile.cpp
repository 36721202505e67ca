// The profile hub's sections and history, conversations opened from a card, and the member
// card's rights, kick and ban.
#include "views/home/main_window_controller.h"

#include "l10n/app_localizations.h"
#include "views/home/member_card_rights.h"

namespace {
const QString kProfile = QStringLiteral("profile");

std::optional<qint64> idFrom(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

QVariantMap academySummary(const Academy &a)
{
    return {{QStringLiteral("id"), a.idText()}, {QStringLiteral("name"), a.name}, {QStringLiteral("iconUrl"), a.iconUrl}};
}
} // namespace

void MainWindowController::enterProfileSection(const QString &section)
{
    const bool mobile = isMobileWindow();
    const bool inside = mobile ? m_mobileProfileDetailOpen : m_isProfileOpen;
    if (!inside)
        m_profileSectionHistory.clear();
    else if (m_profileSection != section)
        m_profileSectionHistory.append(m_profileSection);
    m_profileSection = section;
    m_isProfileOpen = true;
    m_isDmMode = false;
    m_isDiscoverOpen = false;
    m_isChannelSearchOpen = false;
    m_isDmSearchOpen = false;
    m_isVoiceChatOpen = false;
    m_mobileChannelPaneOpen = false;
    if (mobile)
        m_mobileProfileDetailOpen = true;
    emit changed();
}

void MainWindowController::closeProfileHub()
{
    m_isProfileOpen = false;
    m_mobileProfileDetailOpen = false;
    m_profileSectionHistory.clear();
    if (!m_academyProvider->selectedAcademy())
        m_isDmMode = true;
}

void MainWindowController::onProfileTapped()
{
    if (!m_mounted)
        return;
    const bool mobile = isMobileWindow();
    if (m_isProfileOpen && (mobile || m_profileSection == kProfile)) {
        closeProfileHub();
        emit changed();
        return;
    }
    m_profileSection = kProfile;
    m_profileSectionHistory.clear();
    m_isProfileOpen = true;
    m_isDmMode = false;
    m_isDiscoverOpen = false;
    if (mobile) {
        m_mobileProfileDetailOpen = false;
        m_isChannelSearchOpen = false;
        m_isDmSearchOpen = false;
        m_isVoiceChatOpen = false;
    }
    emit changed();
}

void MainWindowController::handleProfileBack()
{
    if (!m_mounted || !m_isProfileOpen)
        return;
    if (!m_profileSectionHistory.isEmpty()) {
        m_profileSection = m_profileSectionHistory.takeLast();
    } else if (isMobileWindow()) {
        if (m_mobileProfileDetailOpen)
            m_mobileProfileDetailOpen = false;
        else
            closeProfileHub();
    } else if (m_profileSection != kProfile) {
        m_profileSection = kProfile;
    } else {
        closeProfileHub();
    }
    emit changed();
}

void MainWindowController::openDmWithUser(const QString &userId)
{
    const std::optional<qint64> id = idFrom(userId);
    if (!m_mounted || !id)
        return;
    m_isDmMode = true;
    m_isDiscoverOpen = false;
    m_isProfileOpen = false;
    m_mobileProfileDetailOpen = false;
    m_mobileChannelPaneOpen = false;
    m_isChannelSearchOpen = false;
    m_isDmSearchOpen = false;
    m_isVoiceChatOpen = false;
    emit changed();
    m_messageProvider->clearActiveChannel();
    selectDm(id);
}

QVariantMap MainWindowController::memberCardFor(const QString &userId, const QString &academyId) const
{
    const std::optional<qint64> user = idFrom(userId);
    if (!m_started || !user)
        return {};
    std::optional<Academy> academy;
    if (const std::optional<qint64> given = idFrom(academyId))
        academy = joinedAcademy(*given);
    else if (!m_isDmMode)
        academy = m_academyProvider->selectedAcademy();
    const std::optional<qint64> me = signedInUserId();
    std::optional<Member> target;
    std::optional<Member> viewer;
    if (academy) {
        target = m_memberProvider->getMember(academy->id, *user);
        if (me)
            viewer = m_memberProvider->getMember(academy->id, *me);
    }
    const MemberCardRights rights = MemberCardRights::compute(academy, *user, me.value_or(0), target, viewer);
    QVariantList mutual;
    const auto membersOf = [this](qint64 id) { return m_memberProvider->getMembers(id); };
    for (const Academy &a : MemberCardRights::mutualAcademies(m_academyProvider->academies(), *user, membersOf))
        mutual.append(academySummary(a));
    QVariantMap card{{QStringLiteral("userId"), QString::number(*user)},
                     {QStringLiteral("isAcademyOwner"), rights.targetIsOwner},
                     {QStringLiteral("isViewerOwner"), rights.viewerIsOwner},
                     {QStringLiteral("canKick"), rights.canKick},
                     {QStringLiteral("canBan"), rights.canBan},
                     {QStringLiteral("canManageRoles"), rights.canManageRoles},
                     {QStringLiteral("mutualAcademies"), mutual}};
    if (rights.academy) {
        card.insert(QStringLiteral("academyId"), rights.academy->idText());
        card.insert(QStringLiteral("academyName"), rights.academy->name);
        card.insert(QStringLiteral("academyOwnerId"), rights.academy->ownerIdText());
    }
    return card;
}

void MainWindowController::kickMember(const QString &academyId, const QString &userId, const QString &name)
{
    const std::optional<qint64> academy = idFrom(academyId);
    const std::optional<qint64> user = idFrom(userId);
    if (academy && user)
        startDetached(moderateMemberTask(*academy, *user, name, false));
}

void MainWindowController::banMember(const QString &academyId, const QString &userId, const QString &name)
{
    const std::optional<qint64> academy = idFrom(academyId);
    const std::optional<qint64> user = idFrom(userId);
    if (academy && user)
        startDetached(moderateMemberTask(*academy, *user, name, true));
}

QCoro::Task<void> MainWindowController::moderateMemberTask(qint64 academyId, qint64 userId, QString name, bool ban)
{
    if (!m_mounted)
        co_return;
    const Life l = life();
    const AppLocalizations l10n = AppLocalizations::current();
    ConfirmRequest request;
    request.title = ban ? l10n.banMemberConfirmTitle() : l10n.kickMemberConfirmTitle();
    request.message = ban ? l10n.banMemberConfirm(name) : l10n.kickMemberConfirm(name);
    request.confirmLabel = ban ? l10n.banMember() : l10n.kickMember();
    request.isDestructive = true;
    const std::optional<bool> answer = m_deps.confirm ? co_await m_deps.confirm(request)
                                                      : co_await AppDialog::confirm(parent(), request);
    if (answer != true || !alive(l))
        co_return;
    QPointer<MemberProvider> store(m_memberProvider);
    const bool done = ban ? co_await m_memberProvider->banMember(academyId, userId)
                          : co_await m_memberProvider->kickMember(academyId, userId);
    if (!alive(l))
        co_return;
    if (done)
        showToast(ban ? l10n.bannedUser(name) : l10n.kickedUser(name), ToastType::success);
    else
        failureToast(store ? store->moderationError() : std::nullopt);
}

void MainWindowController::selectProfileSection(const QString &section)
{
    if (!m_mounted)
        return;
    m_profileSectionHistory.clear();
    m_profileSection = section;
    emit changed();
}
