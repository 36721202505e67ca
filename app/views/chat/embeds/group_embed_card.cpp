#include "views/chat/embeds/group_embed_card.h"

#include "l10n/app_localizations.h"
#include "providers/academy_provider.h"
#include "providers/group_provider.h"
#include "services/api_address.h"
#include "services/api_client.h"
#include "utils/app_clock.h"
#include "views/chat/embeds/embed_card_support.h"

GroupEmbedCard::GroupEmbedCard(QObject *parent)
    : QObject(parent), m_watch([this] { onNetworkReconnected(); })
{
}

GroupEmbedCard::~GroupEmbedCard()
{
    m_watch.stop();
    disconnect(m_storeConnection);
}

EmbedPreviewCache<QJsonObject> &GroupEmbedCard::cache()
{
    static EmbedPreviewCache<QJsonObject> previews(kCacheCapacity, kCacheMaxAgeMs, AppClock::monotonicMsSource());
    return previews;
}

QString GroupEmbedCard::cacheKey(qint64 id, const QString &code)
{
    const QString trimmed = code.trimmed();
    return QStringLiteral("g:") + QString::number(id) + (trimmed.isEmpty() ? QString() : QStringLiteral(":") + trimmed);
}

void GroupEmbedCard::setCache(qint64 id, const QJsonObject &data, const QString &code)
{
    cache().set(cacheKey(id, code), data);
}

std::optional<QJsonObject> GroupEmbedCard::getCached(qint64 id, const QString &code)
{
    return cache().get(cacheKey(id, code));
}

void GroupEmbedCard::invalidate(qint64 groupId)
{
    const QString key = QStringLiteral("g:") + QString::number(groupId);
    cache().removeKeyAndPrefix(key, key + u':');
}

void GroupEmbedCard::clearCache()
{
    cache().clear();
}

void GroupEmbedCard::setGroupProvider(GroupProvider *provider)
{
    m_groupOverride = provider;
    m_hasGroupOverride = true;
    followStore();
}

void GroupEmbedCard::setAcademyProvider(AcademyProvider *provider)
{
    m_academyOverride = provider;
    m_hasAcademyOverride = true;
}

GroupProvider *GroupEmbedCard::groups() const
{
    return m_hasGroupOverride ? m_groupOverride.data() : GroupProvider::current();
}

AcademyProvider *GroupEmbedCard::academies() const
{
    return m_hasAcademyOverride ? m_academyOverride.data() : AcademyProvider::current();
}

// ---------------------------------------------------------------------------------------------
// Inputs

void GroupEmbedCard::setGroupIdText(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    setInputs(ok ? id : 0, m_inviteCode);
}

void GroupEmbedCard::setInviteCode(const QString &code)
{
    setInputs(m_groupId, code);
}

void GroupEmbedCard::setInputs(qint64 groupId, const QString &inviteCode)
{
    if (m_started && groupId == m_groupId && inviteCode == m_inviteCode)
        return;
    m_groupId = groupId;
    m_inviteCode = inviteCode;
    emit inputsChanged();
    if (m_deferred)
        return;
    inputChanged();
}

void GroupEmbedCard::componentComplete()
{
    m_deferred = false;
    inputChanged();
}

void GroupEmbedCard::inputChanged()
{
    if (!m_started) {
        m_started = true;
        followStore();
    }
    m_watch.stop();
    m_group.reset();
    m_error.reset();
    m_waitingForConnection = false;
    if (!applyCachedGroup()) {
        m_loading = true;
        loadGroup();
    }
    m_signature = computeSignature();
    emit changed();
}

void GroupEmbedCard::followStore()
{
    // Unsubscribe from the store subscribed to, even if another became current meanwhile.
    disconnect(m_storeConnection);
    m_groupProvider = groups();
    if (m_groupProvider)
        m_storeConnection = connect(m_groupProvider, &GroupProvider::changed, this, &GroupEmbedCard::onGroupProviderChanged);
}

// ---------------------------------------------------------------------------------------------
// Derived values

qint64 GroupEmbedCard::effectiveGroupId() const
{
    return m_group ? m_group->id : m_groupId;
}

std::optional<AcademyGroup> GroupEmbedCard::resolvedGroup() const
{
    const qint64 id = effectiveGroupId();
    GroupProvider *store = groups();
    if (id <= 0 || !store)
        return m_group;
    if (store->isGroupDeleted(id))
        return std::nullopt;
    if (std::optional<AcademyGroup> stored = store->getGroupRecord(id))
        return stored;
    return m_group;
}

bool GroupEmbedCard::deleted() const
{
    const qint64 id = effectiveGroupId();
    GroupProvider *store = groups();
    return id >= 1 && store && store->isGroupDeleted(id);
}

QString GroupEmbedCard::face() const
{
    if (m_loading)
        return QStringLiteral("skeleton");
    if (m_error || !resolvedGroup())
        return QStringLiteral("error");
    return QStringLiteral("group");
}

QString GroupEmbedCard::faceKey() const
{
    const QString f = face();
    if (f == QLatin1String("skeleton"))
        return QStringLiteral("group_embed_skeleton");
    if (f == QLatin1String("error"))
        return QStringLiteral("group_embed_error");
    return QStringLiteral("group_embed_") + QString::number(resolvedGroup()->id);
}

QString GroupEmbedCard::errorText() const
{
    if (deleted() || !m_error)
        return AppLocalizations::current().groupEmbedNotFound();
    return *m_error;
}

namespace {
template<typename F>
auto groupField(const std::optional<AcademyGroup> &group, F read) -> decltype(read(*group))
{
    return group ? read(*group) : decltype(read(*group))();
}
} // namespace

QString GroupEmbedCard::name() const { return groupField(resolvedGroup(), [](const AcademyGroup &g) { return g.name; }); }
QString GroupEmbedCard::description() const { return groupField(resolvedGroup(), [](const AcademyGroup &g) { return g.description.trimmed(); }); }
QColor GroupEmbedCard::color() const
{
    const std::optional<AcademyGroup> g = resolvedGroup();
    return g ? g->parsedColor() : AcademyGroup().parsedColor();
}
QString GroupEmbedCard::iconUrl() const { return groupField(resolvedGroup(), [](const AcademyGroup &g) { return g.iconUrl; }); }
QString GroupEmbedCard::creatorName() const { return groupField(resolvedGroup(), [](const AcademyGroup &g) { return g.creatorName; }); }
QString GroupEmbedCard::creatorAvatarUrl() const { return groupField(resolvedGroup(), [](const AcademyGroup &g) { return g.creatorAvatarUrl; }); }
QString GroupEmbedCard::capacityLabel() const { return groupField(resolvedGroup(), [](const AcademyGroup &g) { return g.capacityLabel(); }); }
bool GroupEmbedCard::full() const { return groupField(resolvedGroup(), [](const AcademyGroup &g) { return g.isFull(); }); }
bool GroupEmbedCard::paid() const { return groupField(resolvedGroup(), [](const AcademyGroup &g) { return g.isPaidWithPrice(); }); }

QString GroupEmbedCard::priceText() const
{
    const std::optional<AcademyGroup> g = resolvedGroup();
    if (!g || !g->isPaidWithPrice())
        return {};
    if (g->periodType == QLatin1String("monthly"))
        return AppLocalizations::current().groupPerMonth(int(qMin<qint64>(g->priceEmeralds, std::numeric_limits<int>::max())));
    return QString::number(g->priceEmeralds);
}

QString GroupEmbedCard::action() const
{
    const std::optional<AcademyGroup> g = resolvedGroup();
    if (!g)
        return {};
    if (g->isMember)
        return QStringLiteral("joined");
    const bool hasCode = !m_inviteCode.trimmed().isEmpty();
    if (!g->isFull() && (g->joinMode != QLatin1String("invite_only") || hasCode))
        return QStringLiteral("join");
    if (!g->isFull())
        return QStringLiteral("inviteOnly");
    return QStringLiteral("full");
}

QString GroupEmbedCard::joinLabel() const
{
    return paid() ? priceText() : AppLocalizations::current().groupEmbedJoin();
}

int GroupEmbedCard::computeSignature() const
{
    const qint64 id = effectiveGroupId();
    GroupProvider *store = groups();
    if (id <= 0 || !store)
        return 0;
    const std::optional<AcademyGroup> g = store->getGroupRecord(id);
    size_t seed = qHash(store->isGroupDeleted(id));
    if (g) {
        seed = qHashMulti(seed, g->id, g->name, g->description, g->color, g->iconUrl, g->joinMode, g->isPaid,
                          g->priceEmeralds, g->maxMembers, g->memberCount, g->isMember, g->canManage);
    }
    return int(seed & 0x7fffffff) | 1;
}

// ---------------------------------------------------------------------------------------------
// Loading

void GroupEmbedCard::setGroup(const AcademyGroup &group)
{
    m_group = group;
    m_loading = false;
    m_error.reset();
}

bool GroupEmbedCard::applyCachedGroup()
{
    GroupProvider *store = groups();
    const QString code = m_inviteCode.trimmed();
    if (m_groupId >= 1 && code.isEmpty() && store) {
        if (store->isGroupDeleted(m_groupId)) {
            invalidate(m_groupId);
            return false;
        }
        if (const std::optional<AcademyGroup> stored = store->getGroupRecord(m_groupId)) {
            setGroup(*stored);
            return true;
        }
    }
    const std::optional<QJsonObject> cached = getCached(m_groupId, code);
    if (!cached)
        return false;
    const AcademyGroup group = AcademyGroup::fromJson(*cached);
    if (store && store->isGroupDeleted(group.id)) {
        invalidate(group.id);
        return false;
    }
    if (group.id < 1) {
        invalidate(m_groupId);
        return false;
    }
    setGroup(group);
    return true;
}

void GroupEmbedCard::loadGroup(bool forceRefresh)
{
    const QString code = m_inviteCode.trimmed();
    // A code from someone else's text that is not a plain code never reaches a request.
    if ((!code.isEmpty() && !EmbedCardSupport::isValidCode(code)) || (m_groupId <= 0 && code.isEmpty())) {
        m_watch.stop();
        m_loading = false;
        m_waitingForConnection = false;
        m_error = AppLocalizations::current().groupEmbedNotFound();
        return;
    }
    EmbedCardSupport::detach(loadGroupTask(forceRefresh));
}

QCoro::Task<void> GroupEmbedCard::loadGroupTask(bool forceRefresh)
{
    QPointer<GroupEmbedCard> self(this);
    const qint64 id = m_groupId;
    const QString code = m_inviteCode.trimmed();
    const auto inputs = std::make_pair(id, code);
    if (!forceRefresh) {
        if (const std::optional<QJsonObject> cached = getCached(id, code)) {
            const AcademyGroup group = AcademyGroup::fromJson(*cached);
            if (group.id >= 1) {
                setGroup(group);
                emit changed();
                co_return;
            }
        }
    }
    ApiGetOptions options;
    options.bypassOfflineGate = forceRefresh;
    options.maxTransientRetries = forceRefresh ? 3 : 2;
    QString path;
    if (id <= 0) {
        path = QStringLiteral("/api/v1/group-invites/") + ApiAddress::pathSegment(code);
    } else {
        path = QStringLiteral("/api/v1/groups/") + QString::number(id);
        if (!code.isEmpty())
            options.queryParams.append({QStringLiteral("invite"), code});
    }
    const ApiResponse response = co_await ApiClient::get(path, options);
    if (!EmbedCardSupport::isCurrent(self, inputs, self ? std::make_pair(self->m_groupId, self->m_inviteCode.trimmed()) : inputs))
        co_return;

    const QJsonObject json = response.json();
    const QJsonObject groupJson = json.value(QStringLiteral("group")).isObject() ? json.value(QStringLiteral("group")).toObject() : json;
    const AcademyGroup group = AcademyGroup::fromJson(groupJson);
    const AppLocalizations &l10n = AppLocalizations::current();
    if (response.isSuccess() && !json.isEmpty() && group.id >= 1) {
        m_watch.stop();
        setCache(id, groupJson, code);
        if (group.id != id)
            setCache(group.id, groupJson, code);
        setGroup(group);
        m_waitingForConnection = false;
        m_signature = computeSignature();
    } else if (response.isConnectivityOrTransientError()) {
        m_waitingForConnection = true;
        m_error = l10n.deepLinkWaitingForConnectionDesc();
        m_loading = false;
        m_watch.start();
    } else {
        m_watch.stop();
        m_waitingForConnection = false;
        const QString message = response.isSuccess() ? QString() : response.errorMessage();
        m_error = message.isEmpty() ? l10n.groupEmbedNotFound() : message;
        m_loading = false;
    }
    emit changed();
}

void GroupEmbedCard::onNetworkReconnected()
{
    if (!m_waitingForConnection || m_loading)
        return;
    m_loading = true;
    m_error.reset();
    m_waitingForConnection = false;
    emit changed();
    loadGroup(true);
}

void GroupEmbedCard::retry()
{
    m_loading = true;
    m_error.reset();
    emit changed();
    loadGroup(true);
}

void GroupEmbedCard::onGroupProviderChanged()
{
    const qint64 id = effectiveGroupId();
    GroupProvider *store = groups();
    if (id >= 1 && store && store->isGroupDeleted(id))
        invalidate(id);
    const int signature = computeSignature();
    if (signature == m_signature)
        return;
    m_signature = signature;
    ++m_rebuilds;
    emit changed();
}

// ---------------------------------------------------------------------------------------------
// Actions

void GroupEmbedCard::join()
{
    const std::optional<AcademyGroup> group = resolvedGroup();
    if (!group || m_joining)
        return;
    const AppLocalizations &l10n = AppLocalizations::current();
    if (group->isFull()) {
        emit toastRequested(QStringLiteral("error"), l10n.groupEmbedCapacityReached());
        return;
    }
    const QString code = m_inviteCode.trimmed();
    if ((group->joinMode == QLatin1String("invite_only") && code.isEmpty()) || group->isPaidWithPrice()) {
        openDetails();
        return;
    }
    if (!groups())
        return;
    EmbedCardSupport::detach(joinTask(*group));
}

QCoro::Task<void> GroupEmbedCard::joinTask(AcademyGroup group)
{
    QPointer<GroupEmbedCard> self(this);
    QPointer<GroupProvider> store = groups();
    const QString code = m_inviteCode.trimmed();
    m_joining = true;
    emit changed();
    bool ok = false;
    if (!code.isEmpty()) {
        QString given = code;
        ok = co_await store->acceptGroupInvite(given);
    } else {
        const qint64 groupId = group.id;
        QString ownCode = group.inviteCode;
        ok = co_await store->joinGroup(groupId, ownCode);
    }
    if (!self)
        co_return;
    m_joining = false;
    const AppLocalizations &l10n = AppLocalizations::current();
    if (ok) {
        QPointer<AcademyProvider> academyStore = academies();
        if (academyStore && !academyStore->isMember(group.academyId)) {
            co_await academyStore->fetchAcademies();
            if (self && store)
                co_await store->fetchGroups(group.academyId);
            if (!self)
                co_return;
        }
        emit toastRequested(QStringLiteral("success"), l10n.groupEmbedJoined());
        std::optional<AcademyGroup> joined = store ? store->getGroupRecord(group.id) : std::nullopt;
        if (!joined)
            joined = group.copyWith(true, group.memberCount + 1);
        m_group = *joined;
        m_signature = computeSignature();
        setCache(m_groupId, joined->toJson(), m_inviteCode);
    } else {
        const QString message = store ? store->lastError() : QString();
        emit toastRequested(QStringLiteral("error"), message.isEmpty() ? l10n.groupEmbedJoinFailed() : message);
    }
    emit changed();
}

void GroupEmbedCard::openDetails()
{
    const std::optional<AcademyGroup> group = resolvedGroup();
    if (!group)
        return;
    emit detailsRequested(group->toJson(), group->canManage, m_inviteCode);
}
