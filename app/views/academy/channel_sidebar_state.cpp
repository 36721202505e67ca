#include "views/academy/channel_sidebar_state.h"

#include "config/app_icon_data.h"
#include "l10n/app_localizations.h"
#include "providers/academy_provider.h"
#include "providers/auth_provider.h"
#include "providers/channel_provider.h"
#include "providers/group_provider.h"
#include "providers/member_provider.h"
#include "providers/onboarding_provider.h"
#include "providers/voice_provider.h"
#include "utils/strict_id.h"
#include "views/common/toast.h"
#include "views/home/main_window_controller.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace {
constexpr int kDeleteIcon = 0xE4A6;

template<typename Store>
void moveListener(ChannelSidebarState *self, Store *old, Store *now, void (ChannelSidebarState::*slot)())
{
    if (old == now)
        return;
    if (old)
        QObject::disconnect(old, &Store::changed, self, nullptr);
    if (now)
        QObject::connect(now, &Store::changed, self, slot);
}

QQuickWindow *windowOf(QObject *view)
{
    if (auto *window = qobject_cast<QQuickWindow *>(view))
        return window;
    if (auto *item = qobject_cast<QQuickItem *>(view))
        return item->window();
    return nullptr;
}

QVariantMap channelEntry(const Channel &channel, bool canManage, bool isProtected)
{
    return {{QStringLiteral("id"), channel.idText()},
            {QStringLiteral("name"), channel.name},
            {QStringLiteral("type"), channel.type},
            {QStringLiteral("topic"), channel.topic},
            {QStringLiteral("isPrivate"), channel.isPrivate},
            {QStringLiteral("groupId"), channel.groupId ? QString::number(*channel.groupId) : QString()},
            {QStringLiteral("groupName"), channel.groupName.value_or(QString())},
            {QStringLiteral("userLimit"), int(channel.userLimit)},
            {QStringLiteral("academyId"), QString::number(channel.academyId)},
            {QStringLiteral("canManage"), canManage},
            // A group's announcements or assignments channel: never deleted or moved out.
            {QStringLiteral("isProtected"), isProtected}};
}
} // namespace

ChannelSidebarState::ChannelSidebarState(QObject *parent) : QObject(parent) {}

ChannelSidebarState::~ChannelSidebarState() = default;

void ChannelSidebarState::setAcademy(const std::optional<Academy> &academy)
{
    const std::optional<qint64> oldId = m_academy ? std::optional<qint64>(m_academy->id) : std::nullopt;
    const std::optional<qint64> newId = academy ? std::optional<qint64>(academy->id) : std::nullopt;
    m_academy = academy;
    if (oldId != newId)
        setSearch(QString(), QString());
    rebuild();
}

void ChannelSidebarState::setCurrentUserId(std::optional<qint64> userId)
{
    if (m_userId == userId)
        return;
    m_userId = userId;
    rebuild();
}

void ChannelSidebarState::setStores(const Stores &stores)
{
    moveListener(this, m_stores.channels, stores.channels, &ChannelSidebarState::onStoreChanged);
    moveListener(this, m_stores.members, stores.members, &ChannelSidebarState::onStoreChanged);
    moveListener(this, m_stores.onboarding, stores.onboarding, &ChannelSidebarState::onStoreChanged);
    const bool newEngine = m_stores.voice != stores.voice;
    moveListener(this, m_stores.voice, stores.voice, &ChannelSidebarState::onVoiceChanged);
    moveListener(this, m_stores.groups, stores.groups, &ChannelSidebarState::onStoreChanged);
    m_stores = stores;
    if (newEngine)
        m_inCall = computeInCall();
    rebuild();
}

void ChannelSidebarState::setController(QObject *controller)
{
    if (m_controller == controller)
        return;
    if (m_controller)
        disconnect(m_controller, nullptr, this, nullptr);
    m_controller = controller;
    if (auto *window = qobject_cast<MainWindowController *>(controller)) {
        connect(window, &MainWindowController::storesChanged, this, &ChannelSidebarState::readController);
        connect(window, &MainWindowController::authProviderChanged, this, &ChannelSidebarState::readController);
    }
    readController();
    emit controllerChanged();
}

void ChannelSidebarState::setView(QObject *view)
{
    if (m_view == view)
        return;
    m_view = view;
    emit viewChanged();
}

// The controller's stores, its selected academy and its user; the academy and auth stores are
// followed for those two only.
void ChannelSidebarState::readController()
{
    auto *window = qobject_cast<MainWindowController *>(m_controller.data());
    AcademyProvider *academies = window ? window->academyProvider() : nullptr;
    AuthProvider *auth = window ? window->authProvider() : nullptr;
    disconnect(m_controllerConnection);
    if (academies) {
        m_controllerConnection = connect(academies, &AcademyProvider::changed, this, [this, academies] {
            const std::optional<Academy> &now = academies->selectedAcademy();
            if (now.has_value() != m_academy.has_value() || (now && (now->id != m_academy->id || now->ownerId != m_academy->ownerId)))
                return setAcademy(now);
            if (!now)
                return;
            const bool shown = now->name != m_academy->name || now->bannerUrl != m_academy->bannerUrl
                || now->isVerified != m_academy->isVerified;
            m_academy = now; // member counts change often: only what the header shows rebuilds
            if (shown)
                rebuild();
        });
    }
    Stores stores;
    if (window) {
        stores = {window->channelProvider(), window->memberProvider(), window->onboardingProvider(),
                  window->voiceProvider(), window->groupProvider()};
    }
    setStores(stores);
    setCurrentUserId(auth && auth->currentUser() ? std::optional<qint64>(auth->currentUser()->id) : std::nullopt);
    setAcademy(academies ? academies->selectedAcademy() : std::nullopt);
}

void ChannelSidebarState::rebuild()
{
    ++m_revision;
    emit rebuilt();
}

void ChannelSidebarState::onStoreChanged()
{
    rebuild();
}

void ChannelSidebarState::onVoiceChanged()
{
    const bool now = computeInCall();
    if (now == m_inCall)
        return;
    m_inCall = now;
    rebuild();
}

bool ChannelSidebarState::computeInCall() const
{
    const VoiceProvider *voice = m_stores.voice;
    return voice && (voice->isInCall() || voice->isJoining);
}

ChannelSidebarRules::Rights ChannelSidebarState::rights() const
{
    if (!m_academy)
        return {};
    std::optional<Member> member;
    if (m_userId && m_stores.members)
        member = m_stores.members->getMember(m_academy->id, *m_userId);
    return ChannelSidebarRules::rightsOf(m_academy->ownerId, m_userId, member);
}

bool ChannelSidebarState::canManageChannel(const Channel &channel) const
{
    return ChannelSidebarRules::canManageChannel(rights(), channel, ChannelSidebarRules::GroupLookup::of(m_stores.groups));
}

bool ChannelSidebarState::canManageChannelId(const QString &channelId) const
{
    const std::optional<qint64> id = StrictId::positive(channelId);
    const std::optional<Channel> channel = id && m_stores.channels ? m_stores.channels->getChannelById(*id) : std::nullopt;
    return channel && canManageChannel(*channel);
}

QList<ChannelGroup> ChannelSidebarState::filteredChannelGroups() const
{
    if (!m_stores.channels)
        return {};
    return ChannelSidebarRules::filterGroups(m_stores.channels->channelGroups(), m_searchQuery, rights(),
                                             ChannelSidebarRules::GroupLookup::of(m_stores.groups));
}

int ChannelSidebarState::categoryCount() const
{
    return m_stores.channels ? int(m_stores.channels->categories().size()) : 0;
}

QString ChannelSidebarState::content() const
{
    const QList<ChannelGroup> shown = filteredChannelGroups();
    if (!m_searchQuery.isEmpty() && shown.isEmpty())
        return QStringLiteral("empty_search");
    const ChannelProvider *channels = m_stores.channels;
    if (!shown.isEmpty() || (channels && m_academy && !channels->isLoading() && channels->hasLoadedAcademy(m_academy->id)))
        return QStringLiteral("sections");
    return QString();
}

QVariantList ChannelSidebarState::sections() const
{
    const QList<ChannelGroup> shown = filteredChannelGroups();
    const bool searching = !m_searchQuery.isEmpty();
    const ChannelSidebarRules::Rights r = rights();
    const ChannelSidebarRules::GroupLookup groups = ChannelSidebarRules::GroupLookup::of(m_stores.groups);
    QVariantList out;
    out.reserve(shown.size());
    for (int i = 0; i < shown.size(); ++i) {
        const ChannelGroup &group = shown[i];
        const ChannelSidebarRules::SectionPlace place = ChannelSidebarRules::sectionPlace(shown, i, searching);
        bool canCreate = r.createChannels;
        if (!canCreate && group.category) {
            const std::optional<LearningGroupInfo> owner = ChannelSidebarRules::groupCreatingInCategory(*group.category, groups);
            canCreate = owner && owner->canManage;
        }
        QVariantList channels;
        channels.reserve(group.channels.size());
        for (const Channel &channel : group.channels)
            channels.append(channelEntry(channel, ChannelSidebarRules::canManageChannel(r, channel, groups),
                                         ChannelSidebarRules::isProtectedChannel(channel.id, groups)));
        const std::optional<Category> &category = group.category;
        out.append(QVariantMap{
            {QStringLiteral("key"), category ? QStringLiteral("cat_group_%1").arg(category->id) : QStringLiteral("cat_group_uncat")},
            {QStringLiteral("categoryId"), category ? category->idText() : QString()},
            {QStringLiteral("name"), category ? category->name : QString()},
            {QStringLiteral("isPrivate"), category && category->isPrivate},
            {QStringLiteral("groupId"), category && category->groupId ? QString::number(*category->groupId) : QString()},
            {QStringLiteral("isFirst"), place.isFirst},
            {QStringLiteral("isLast"), place.isLast},
            {QStringLiteral("canCreate"), canCreate},
            {QStringLiteral("channels"), channels},
        });
    }
    return out;
}

void ChannelSidebarState::setSearch(const QString &text, const QString &query)
{
    const bool textChanged = text != m_searchText;
    const bool queryChanged = query != m_searchQuery;
    m_searchText = text;
    m_searchQuery = query;
    if (textChanged)
        emit searchTextChanged();
    if (queryChanged)
        rebuild();
}

void ChannelSidebarState::searchChanged(const QString &text)
{
    setSearch(text, ChannelSidebarRules::normalizedQuery(text));
}

void ChannelSidebarState::searchCleared()
{
    setSearch(QString(), QString());
}

void ChannelSidebarState::searchSubmitted()
{
    if (const std::optional<Channel> first = ChannelSidebarRules::firstChannel(filteredChannelGroups()))
        emit channelSelected(first->idText());
}

bool ChannelSidebarState::handleEscape(bool fieldHasFocus)
{
    switch (ChannelSidebarRules::escapeOutcome(m_searchQuery, fieldHasFocus)) {
    case ChannelSidebarRules::EscapeOutcome::ClearQuery:
        setSearch(QString(), QString());
        return true;
    case ChannelSidebarRules::EscapeOutcome::DropFocus:
        emit focusDropRequested();
        return true;
    case ChannelSidebarRules::EscapeOutcome::Ignored:
        break;
    }
    return false;
}

void ChannelSidebarState::toast(bool success, const QString &text) const
{
    if (m_toast) {
        m_toast(success, text);
        return;
    }
    QQuickWindow *window = windowOf(m_view);
    if (success)
        AppToast::success(window, text);
    else
        AppToast::error(window, text);
}

QCoro::Task<std::optional<bool>> ChannelSidebarState::confirm(ConfirmRequest request) const
{
    if (m_confirm)
        return m_confirm(std::move(request));
    return AppDialog::confirm(m_view, std::move(request));
}

QCoro::Task<void> ChannelSidebarState::handleDeleteChannel(qint64 channelId)
{
    QPointer<ChannelSidebarState> self(this);
    QPointer<ChannelProvider> store(m_stores.channels);
    const std::optional<Channel> channel = store ? store->getChannelById(channelId) : std::nullopt;
    if (!channel || !canManageChannel(*channel))
        co_return;
    if (ChannelSidebarRules::isProtectedChannel(channelId, ChannelSidebarRules::GroupLookup::of(m_stores.groups)))
        co_return;
    const AppLocalizations l10n = AppLocalizations::current();
    ConfirmRequest request{l10n.channelDeleteAction(), l10n.deleteChannelConfirm(channel->name), l10n.channelDeleteAction(),
                           std::nullopt, AppIconData::fromCodePoint(kDeleteIcon), true};
    const std::optional<bool> answer = co_await confirm(std::move(request));
    if (!self || answer != true || !store)
        co_return;
    const bool ok = co_await store->deleteChannel(channelId);
    if (!self)
        co_return;
    const QString error = store ? store->error().value_or(QString()) : QString();
    if (ok)
        toast(true, l10n.channelDeletedSuccess());
    else
        toast(false, error.isEmpty() ? l10n.failedToDeleteChannel() : error);
}

QCoro::Task<void> ChannelSidebarState::handleDeleteCategory(qint64 categoryId)
{
    QPointer<ChannelSidebarState> self(this);
    QPointer<ChannelProvider> store(m_stores.channels);
    if (!store || !canManageChannels())
        co_return;
    std::optional<Category> category;
    for (const ChannelGroup &group : store->channelGroups()) {
        if (group.category && group.category->id == categoryId)
            category = group.category;
    }
    if (!category || (category->groupId && *category->groupId >= 1))
        co_return;
    const AppLocalizations l10n = AppLocalizations::current();
    ConfirmRequest request{l10n.deleteCategory(), l10n.deleteCategoryConfirm(category->name), l10n.deleteCategory(),
                           std::nullopt, AppIconData::fromCodePoint(kDeleteIcon), true};
    const std::optional<bool> answer = co_await confirm(std::move(request));
    if (!self || answer != true || !store)
        co_return;
    const bool ok = co_await store->deleteCategory(categoryId);
    if (!self)
        co_return;
    const QString error = store ? store->error().value_or(QString()) : QString();
    if (ok)
        toast(true, l10n.categoryDeletedSuccess());
    else
        toast(false, error.isEmpty() ? l10n.failedToDeleteCategory() : error);
}

namespace {
// A refused reorder: the store has put the old order back; the toast names the server's reason.
QCoro::Task<void> reportReorder(QPointer<ChannelSidebarState> self, QPointer<ChannelProvider> store, QCoro::Task<bool> save,
                                QString fallback, std::function<void(bool, const QString &)> toast)
{
    const bool ok = co_await std::move(save);
    if (ok || !self)
        co_return;
    const QString error = store ? store->error().value_or(QString()) : QString();
    toast(false, error.isEmpty() ? fallback : error);
}
} // namespace

void ChannelSidebarState::moveCategory(qint64 categoryId, int step)
{
    if (!m_stores.channels || !canManageChannels())
        return;
    QPointer<ChannelSidebarState> self(this);
    reportReorder(self, m_stores.channels, m_stores.channels->moveCategoryPosition(categoryId, step),
                  AppLocalizations::current().failedToMoveCategory(),
                  [self](bool success, const QString &text) { if (self) self->toast(success, text); });
}

void ChannelSidebarState::moveChannel(qint64 channelId, int step)
{
    if (!m_stores.channels || !canManageChannels())
        return;
    QPointer<ChannelSidebarState> self(this);
    reportReorder(self, m_stores.channels, m_stores.channels->moveChannelPosition(channelId, step),
                  AppLocalizations::current().failedToMoveChannel(),
                  [self](bool success, const QString &text) { if (self) self->toast(success, text); });
}

void ChannelSidebarState::handleMoveChannelToCategory(qint64 channelId)
{
    if (!canManageChannels())
        return;
    emit moveChannelDialogRequested(QString::number(channelId));
}

void ChannelSidebarState::handleManageChannels()
{
    emit manageChannelsRequested(academyIdText());
}

void ChannelSidebarState::deleteChannel(const QString &channelId)
{
    if (const std::optional<qint64> id = StrictId::positive(channelId))
        handleDeleteChannel(*id);
}

void ChannelSidebarState::deleteCategory(const QString &categoryId)
{
    if (const std::optional<qint64> id = StrictId::positive(categoryId))
        handleDeleteCategory(*id);
}

void ChannelSidebarState::moveCategoryUp(const QString &categoryId)
{
    if (const std::optional<qint64> id = StrictId::positive(categoryId))
        handleMoveCategoryUp(*id);
}

void ChannelSidebarState::moveCategoryDown(const QString &categoryId)
{
    if (const std::optional<qint64> id = StrictId::positive(categoryId))
        handleMoveCategoryDown(*id);
}

void ChannelSidebarState::moveChannelUp(const QString &channelId)
{
    if (const std::optional<qint64> id = StrictId::positive(channelId))
        handleMoveChannelUp(*id);
}

void ChannelSidebarState::moveChannelDown(const QString &channelId)
{
    if (const std::optional<qint64> id = StrictId::positive(channelId))
        handleMoveChannelDown(*id);
}

void ChannelSidebarState::moveChannelToCategory(const QString &channelId)
{
    if (const std::optional<qint64> id = StrictId::positive(channelId))
        handleMoveChannelToCategory(*id);
}

bool ChannelSidebarState::areAllCategoriesCollapsed() const
{
    return m_stores.channels && m_stores.channels->areAllCategoriesCollapsed();
}

void ChannelSidebarState::collapseAllCategories()
{
    if (m_stores.channels)
        m_stores.channels->collapseAllCategories();
}

void ChannelSidebarState::expandAllCategories()
{
    if (m_stores.channels)
        m_stores.channels->expandAllCategories();
}
