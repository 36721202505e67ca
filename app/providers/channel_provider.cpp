#include "providers/channel_provider.h"

#include "models/json_read.h"
#include "models/ws_event.h"
#include "providers/channel_tree_model.h"
#include "services/api_client.h"
#include "services/websocket_service.h"
#include "services/ws_resync.h"

#include <QCoroSignal>
#include <QDebug>
#include <QJsonArray>
#include <QPointer>
#include <algorithm>

using namespace ChannelOrganizeRules;

namespace {
ChannelProvider *g_currentChannelProvider = nullptr;

bool isReadableChannelType(const QString &type)
{
    return type == QLatin1StringView("text") || type == QLatin1StringView("announcement")
        || type == QLatin1StringView("forum");
}

QString channelAcademyPath(qint64 academyId, const char *rest)
{
    return QStringLiteral("/api/v1/academies/%1/%2").arg(academyId).arg(QLatin1StringView(rest));
}

void sortChannelGroupByPosition(QList<Channel> &channels)
{
    std::stable_sort(channels.begin(), channels.end(), [](const Channel &a, const Channel &b) {
        return a.position != b.position ? a.position < b.position : a.id < b.id;
    });
}
} // namespace

ChannelProvider::ChannelProvider(QObject *parent) : ChannelProvider(Dependencies{}, parent) {}

ChannelProvider::ChannelProvider(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_deps(std::move(dependencies)), m_tree(new ChannelTreeModel(this))
{
    g_currentChannelProvider = this;
}

ChannelProvider::~ChannelProvider()
{
    dispose();
}

ChannelProvider *ChannelProvider::current()
{
    return g_currentChannelProvider;
}

AppTimer &ChannelProvider::timer() const
{
    return m_deps.timer ? *m_deps.timer : AppTimer::current();
}

void ChannelProvider::init(WebSocketService *socket)
{
    QObject::disconnect(m_eventConnection);
    QObject::disconnect(m_resyncConnection);
    if (!socket || m_disposed)
        return;
    m_eventConnection = connect(socket, &WebSocketService::events, this, &ChannelProvider::onWsEvent);
    m_resyncConnection = connect(socket, &WebSocketService::resyncNeeded, this, &ChannelProvider::onResync);
}

void ChannelProvider::notify()
{
    if (m_disposed)
        return;
    m_tree->sync(*this);
    emit changed();
}

void ChannelProvider::clear()
{
    if (m_refreshTimer)
        timer().cancel(std::exchange(m_refreshTimer, 0));
    ++m_requestCounter;
    m_selectedAcademyId.reset();
    m_inFlightFetch.reset();
    m_inFlightAcademyId.reset();
    m_pendingPreferredChannelId.reset();
    m_isLoading = false;
    m_channelGroups.clear();
    m_channelAcademyIds.clear();
    m_channelAcademyOrder.clear();
    m_groupsByAcademy.clear();
    m_cacheOrder.clear();
    m_loadedAcademyIds.clear();
    m_lastReadableChannelByAcademy.clear();
    m_collapsedCategoryIds.clear();
    invalidateDerivedCaches();
    m_selectedChannel.reset();
    notify();
}

void ChannelProvider::dispose()
{
    if (m_disposed)
        return;
    if (m_refreshTimer)
        timer().cancel(std::exchange(m_refreshTimer, 0));
    m_disposed = true;
    ++m_requestCounter;
    QObject::disconnect(m_eventConnection);
    QObject::disconnect(m_resyncConnection);
    if (g_currentChannelProvider == this)
        g_currentChannelProvider = nullptr;
}

// ---- Derived lists.

void ChannelProvider::invalidateDerivedCaches()
{
    m_allChannels.reset();
    m_readableChannels.reset();
    m_voiceAndStageChannels.reset();
    m_categories.reset();
    if (m_selectedAcademyId) {
        if (!m_groupsByAcademy.contains(*m_selectedAcademyId))
            m_cacheOrder.append(*m_selectedAcademyId);
        m_groupsByAcademy.insert(*m_selectedAcademyId, m_channelGroups);
    }
}

const QList<Channel> &ChannelProvider::allChannels() const
{
    if (!m_allChannels) {
        QList<Channel> all;
        for (const ChannelGroup &g : m_channelGroups)
            all += g.channels;
        m_allChannels = std::move(all);
    }
    return *m_allChannels;
}

const QList<Channel> &ChannelProvider::readableChannels() const
{
    if (!m_readableChannels) {
        QList<Channel> list;
        for (const Channel &c : allChannels()) {
            if (isReadableChannelType(c.type))
                list.append(c);
        }
        m_readableChannels = std::move(list);
    }
    return *m_readableChannels;
}

const QList<Channel> &ChannelProvider::voiceAndStageChannels() const
{
    if (!m_voiceAndStageChannels) {
        QList<Channel> list;
        for (const Channel &c : allChannels()) {
            if (c.isVoiceOrStage())
                list.append(c);
        }
        m_voiceAndStageChannels = std::move(list);
    }
    return *m_voiceAndStageChannels;
}

const QList<Category> &ChannelProvider::categories() const
{
    if (!m_categories) {
        QList<Category> list;
        for (const ChannelGroup &g : m_channelGroups) {
            if (g.category)
                list.append(*g.category);
        }
        m_categories = std::move(list);
    }
    return *m_categories;
}

// ---- Loading.

QCoro::Task<void> ChannelProvider::fetchChannels(qint64 academyId, FetchOptions options)
{
    if (m_disposed)
        co_return;
    const int requestNumber = ++m_requestCounter;
    const bool academyChanged = m_selectedAcademyId != academyId;
    if (academyChanged) {
        m_pendingPreferredChannelId = options.preferredChannelId;
        const QList<ChannelGroup> cached = m_groupsByAcademy.value(academyId);
        m_selectedAcademyId = academyId;
        if (cached.isEmpty()) {
            m_channelGroups.clear();
            invalidateDerivedCaches();
            m_selectedChannel.reset();
        } else {
            m_channelGroups = cached;
            invalidateDerivedCaches();
            m_selectedChannel = resolveSelectedChannel(academyId, options.preferredChannelId);
            m_isLoading = false;
            notify();
        }
    } else if (options.preferredChannelId) {
        m_pendingPreferredChannelId = options.preferredChannelId;
        for (const Channel &c : allChannels()) {
            if (c.id == *options.preferredChannelId) {
                if (!m_selectedChannel || m_selectedChannel->id != c.id) {
                    m_selectedChannel = c;
                    notify();
                }
                break;
            }
        }
    }
    if (m_channelGroups.isEmpty() && (!options.silent || academyChanged)) {
        m_isLoading = true;
        notify();
    }
    m_inFlightAcademyId = academyId;
    m_inFlightRequest = requestNumber;
    auto state = std::make_shared<FetchState>();
    m_inFlightFetch = state;
    co_await executeFetchChannels(academyId, options, requestNumber, state);
}

QCoro::Task<void> ChannelProvider::executeFetchChannels(qint64 academyId, FetchOptions options, int requestNumber,
                                                        std::shared_ptr<FetchState> state)
{
    QPointer<ChannelProvider> self(this);
    ApiGetOptions get;
    get.bypassOfflineGate = options.bypassOfflineGate;
    get.maxTransientRetries = options.maxTransientRetries;
    const QString path = channelAcademyPath(academyId, "channels");
    const ApiResponse response = co_await ApiClient::get(path, get);
    if (!self || m_disposed) {
        if (self)
            finishFetch(requestNumber, state);
        co_return;
    }
    if (requestNumber == m_requestCounter) {
        if (response.isSuccess()) {
            // Parsed aside and swapped in whole; a malformed element is skipped.
            QList<ChannelGroup> groups;
            const std::optional<QJsonValue> &body = response.decodedBody();
            if (body && body->isArray()) {
                const QJsonArray items = body->toArray();
                for (const QJsonValue &item : items) {
                    if (item.isObject())
                        groups.append(ChannelGroup::fromJson(item.toObject()));
                }
            }
            m_channelGroups = std::move(groups);
            invalidateDerivedCaches();
            for (const Channel &c : allChannels()) {
                if (!m_channelAcademyIds.contains(c.id))
                    m_channelAcademyOrder.append(c.id);
                m_channelAcademyIds.insert(c.id, academyId);
            }
            std::optional<qint64> keep = options.preferredChannelId;
            if (!keep)
                keep = m_pendingPreferredChannelId;
            if (!keep && m_selectedChannel)
                keep = m_selectedChannel->id;
            m_selectedChannel = resolveSelectedChannel(academyId, keep);
        } else {
            qDebug() << "[ChannelProvider] Channels of an academy failed with status" << response.statusCode();
        }
        m_pendingPreferredChannelId.reset();
        m_loadedAcademyIds.insert(academyId);
        m_isLoading = false;
        notify();
    } else if (m_selectedAcademyId == academyId && m_inFlightAcademyId == academyId && m_inFlightFetch
               && m_inFlightRequest > requestNumber) {
        // Overtaken: an older caller resumes only once the newest data is in place.
        const std::shared_ptr<FetchState> newest = m_inFlightFetch;
        while (self && !m_disposed && !newest->done)
            co_await qCoro(this, &ChannelProvider::fetchSettled);
        if (!self)
            co_return;
    }
    finishFetch(requestNumber, state);
}

void ChannelProvider::finishFetch(int requestNumber, const std::shared_ptr<FetchState> &state)
{
    if (m_inFlightRequest == requestNumber) {
        m_inFlightFetch.reset();
        m_inFlightAcademyId.reset();
    }
    state->done = true;
    emit fetchSettled();
}

std::optional<Channel> ChannelProvider::resolveSelectedChannel(qint64 academyId, std::optional<qint64> preferredChannelId) const
{
    if (preferredChannelId) {
        for (const Channel &c : allChannels()) {
            if (c.id == *preferredChannelId)
                return c;
        }
    }
    if (const auto it = m_lastReadableChannelByAcademy.constFind(academyId); it != m_lastReadableChannelByAcademy.cend()) {
        for (const Channel &c : readableChannels()) {
            if (c.id == it.value())
                return c;
        }
    }
    if (!readableChannels().isEmpty())
        return readableChannels().first();
    if (!allChannels().isEmpty())
        return allChannels().first();
    return std::nullopt;
}

void ChannelProvider::selectChannel(const Channel &channel)
{
    // A new copy of the same channel counts as a change.
    const bool changedSelection = !m_selectedChannel || m_selectedChannel->id != channel.id
        || m_selectedChannel->name != channel.name || m_selectedChannel->position != channel.position
        || m_selectedChannel->categoryId != channel.categoryId || m_selectedChannel->topic != channel.topic;
    m_selectedChannel = channel;
    const std::optional<qint64> academy = channel.academyId >= 1 ? std::optional<qint64>(channel.academyId) : m_selectedAcademyId;
    if (academy && m_inFlightAcademyId == academy)
        m_pendingPreferredChannelId = channel.id;
    if (isReadableChannelType(channel.type) && academy && *academy > 0)
        m_lastReadableChannelByAcademy.insert(*academy, channel.id);
    if (changedSelection)
        notify();
}

void ChannelProvider::selectChannelById(const QString &channelId)
{
    if (const auto channel = getChannelById(channelId.toLongLong()))
        selectChannel(*channel);
}

std::optional<Channel> ChannelProvider::getChannelById(qint64 channelId) const
{
    if (channelId <= 0)
        return std::nullopt;
    if (m_selectedChannel && m_selectedChannel->id == channelId)
        return m_selectedChannel;
    for (const Channel &c : allChannels()) {
        if (c.id == channelId)
            return c;
    }
    for (qint64 academy : m_cacheOrder) {
        for (const ChannelGroup &g : m_groupsByAcademy.value(academy)) {
            for (const Channel &c : g.channels) {
                if (c.id == channelId)
                    return c;
            }
        }
    }
    return std::nullopt;
}

std::optional<qint64> ChannelProvider::getAcademyIdForChannel(qint64 channelId) const
{
    if (const auto it = m_channelAcademyIds.constFind(channelId); it != m_channelAcademyIds.cend())
        return it.value();
    return std::nullopt;
}

QList<qint64> ChannelProvider::getChannelIdsForAcademy(qint64 academyId) const
{
    QList<qint64> ids;
    for (qint64 id : m_channelAcademyOrder) {
        if (m_channelAcademyIds.value(id) == academyId)
            ids.append(id);
    }
    if (m_selectedAcademyId == academyId) {
        for (const Channel &c : allChannels()) {
            if (!ids.contains(c.id))
                ids.append(c.id);
        }
    }
    return ids;
}

// ---- Upserts.

std::optional<Channel> ChannelProvider::knownChannel(qint64 channelId) const
{
    for (const Channel &c : allChannels()) {
        if (c.id == channelId)
            return c;
    }
    return std::nullopt;
}

void ChannelProvider::updateChannelInGroups(const Channel &channel)
{
    if (m_disposed || m_selectedAcademyId != channel.academyId)
        return;
    if (!m_channelAcademyIds.contains(channel.id))
        m_channelAcademyOrder.append(channel.id);
    m_channelAcademyIds.insert(channel.id, channel.academyId);
    if (m_selectedChannel && m_selectedChannel->id == channel.id)
        m_selectedChannel = channel;
    for (ChannelGroup &g : m_channelGroups)
        g.channels.removeIf([&](const Channel &c) { return c.id == channel.id; });
    for (ChannelGroup &g : m_channelGroups) {
        const bool fits = channel.categoryId ? (g.category && g.category->id == *channel.categoryId) : !g.category;
        if (fits) {
            g.channels.append(channel);
            sortChannelGroupByPosition(g.channels);
            invalidateDerivedCaches();
            return;
        }
    }
    if (!channel.categoryId) {
        m_channelGroups.prepend(ChannelGroup{std::nullopt, {channel}});
        invalidateDerivedCaches();
        return;
    }
    invalidateDerivedCaches();
    fetchSilently(channel.academyId);
}

Channel ChannelProvider::hydrateChannelGroupName(const Channel &channel, const std::optional<Channel> &previous) const
{
    if (!channel.groupId || *channel.groupId <= 0 || (channel.groupName && !channel.groupName->isEmpty()))
        return channel;
    QString name;
    if (m_deps.groups.groupById) {
        if (const auto group = m_deps.groups.groupById(*channel.groupId))
            name = group->name;
    }
    if (name.isEmpty() && previous && previous->groupId == channel.groupId && previous->groupName)
        name = *previous->groupName;
    if (name.isEmpty())
        return channel;
    Channel copy = channel;
    copy.groupName = name;
    return copy;
}

void ChannelProvider::removeChannelFromGroups(qint64 channelId)
{
    for (ChannelGroup &g : m_channelGroups)
        g.channels.removeIf([&](const Channel &c) { return c.id == channelId; });
    invalidateDerivedCaches();
}

void ChannelProvider::fetchSilently(qint64 academyId)
{
    FetchOptions options;
    options.silent = true;
    fetchChannels(academyId, options);
}

// ---- Organising.

QCoro::Task<std::optional<Category>> ChannelProvider::createCategory(qint64 academyId, QString name, bool isPrivate,
                                                                     std::optional<QList<qint64>> roleIds)
{
    QPointer<ChannelProvider> self(this);
    QJsonObject body{{QStringLiteral("name"), name}, {QStringLiteral("is_private"), isPrivate}};
    if (roleIds && !roleIds->isEmpty()) {
        QJsonArray roles;
        for (qint64 id : *roleIds)
            roles.append(id);
        body.insert(QStringLiteral("role_ids"), roles);
    }
    const QString path = channelAcademyPath(academyId, "categories");
    const QJsonValue payload(body);
    const ApiResponse response = co_await ApiClient::post(path, payload);
    if (!self || m_disposed)
        co_return std::nullopt;
    if (!response.isSuccess()) {
        m_error = response.errorMessage();
        notify();
        co_return std::nullopt;
    }
    m_error.reset();
    const Category category = Category::fromJson(response.json());
    const bool known = std::any_of(m_channelGroups.cbegin(), m_channelGroups.cend(),
                                   [&](const ChannelGroup &g) { return g.category && g.category->id == category.id; });
    if (!known)
        m_channelGroups.append(ChannelGroup{category, {}});
    invalidateDerivedCaches();
    notify();
    co_return category;
}

QCoro::Task<bool> ChannelProvider::updateCategory(qint64 categoryId, CategoryUpdate update)
{
    QPointer<ChannelProvider> self(this);
    QJsonObject body;
    if (update.name)
        body.insert(QStringLiteral("name"), *update.name);
    if (update.position)
        body.insert(QStringLiteral("position"), *update.position);
    if (update.isPrivate)
        body.insert(QStringLiteral("is_private"), *update.isPrivate);
    const QString path = QStringLiteral("/api/v1/categories/%1").arg(categoryId);
    const ApiResponse response = co_await ApiClient::patch(path, body);
    if (!self || m_disposed)
        co_return false;
    if (!response.isSuccess()) {
        m_error = response.errorMessage();
        notify();
        co_return false;
    }
    m_error.reset();
    const Category category = Category::fromJson(response.json());
    for (ChannelGroup &g : m_channelGroups) {
        if (!g.category || g.category->id != categoryId)
            continue;
        g.category = category;
        if (update.isPrivate) {
            for (Channel &c : g.channels) {
                const bool inGroup = c.groupId && *c.groupId >= 1;
                // A group's channel keeps its own flag when the category opens up.
                if (!inGroup || category.isPrivate)
                    c.isPrivate = category.isPrivate;
            }
        }
        break;
    }
    invalidateDerivedCaches();
    notify();
    if (update.isPrivate && m_selectedAcademyId)
        fetchSilently(*m_selectedAcademyId);
    co_return true;
}

QCoro::Task<bool> ChannelProvider::deleteCategory(qint64 categoryId)
{
    QPointer<ChannelProvider> self(this);
    m_error.reset();
    for (const Category &c : categories()) {
        if (c.id == categoryId && c.groupId && *c.groupId >= 1)
            co_return false;
    }
    if (m_deps.groups.groupForCategory && m_deps.groups.groupForCategory(categoryId))
        co_return false;
    const QString path = QStringLiteral("/api/v1/categories/%1").arg(categoryId);
    const ApiResponse response = co_await ApiClient::del(path);
    if (!self || m_disposed)
        co_return false;
    if (!response.isSuccess()) {
        m_error = response.errorMessage();
        notify();
        co_return false;
    }
    m_error.reset();
    m_collapsedCategoryIds.remove(categoryId);
    QList<Channel> orphans;
    for (qsizetype i = 0; i < m_channelGroups.size(); ++i) {
        if (m_channelGroups[i].category && m_channelGroups[i].category->id == categoryId) {
            orphans = m_channelGroups.takeAt(i).channels;
            break;
        }
    }
    if (!orphans.isEmpty()) {
        auto loose = std::find_if(m_channelGroups.begin(), m_channelGroups.end(), [](const ChannelGroup &g) { return !g.category; });
        if (loose == m_channelGroups.end()) {
            m_channelGroups.prepend(ChannelGroup{});
            loose = m_channelGroups.begin();
        }
        for (const Channel &c : std::as_const(orphans)) {
            Channel::Changes changes;
            changes.clearCategoryId = true;
            loose->channels.append(c.copyWith(changes));
        }
    }
    invalidateDerivedCaches();
    notify();
    if (m_selectedAcademyId)
        fetchSilently(*m_selectedAcademyId);
    co_return true;
}

void ChannelProvider::restoreGroups(const QList<ChannelGroup> &snapshot)
{
    if (m_disposed)
        return;
    m_channelGroups = snapshot;
    invalidateDerivedCaches();
    notify();
}

QCoro::Task<bool> ChannelProvider::saveReorder(QList<ChannelGroup> snapshot, bool categoryOrder, qint64 academyId, QList<qint64> ids)
{
    QPointer<ChannelProvider> self(this);
    bool saved = false;
    if (categoryOrder)
        saved = co_await persistCategoryOrder(academyId, ids);
    else
        saved = co_await persistChannelOrder(academyId, ids);
    if (!self)
        co_return false;
    if (!saved) {
        restoreGroups(snapshot);
        // Socket changes that came in while the save was out are not lost with the snapshot.
        if (m_selectedAcademyId && !m_disposed)
            scheduleSilentRefresh();
    }
    co_return saved;
}

QCoro::Task<bool> ChannelProvider::reorderCategories(int oldIndex, int newIndex)
{
    if (m_disposed || !ApiClient::requireOnline())
        co_return false;
    QList<int> categorised;
    for (int i = 0; i < m_channelGroups.size(); ++i) {
        if (m_channelGroups[i].category)
            categorised.append(i);
    }
    const std::optional<int> target = dragTarget(int(categorised.size()), oldIndex, newIndex);
    if (!target)
        co_return false;
    const qint64 categoryId = m_channelGroups[categorised[oldIndex]].category->id;
    co_return co_await moveCategoryPosition(categoryId, *target - oldIndex);
}

QCoro::Task<bool> ChannelProvider::moveCategoryPosition(qint64 categoryId, int step)
{
    if (m_disposed || !ApiClient::requireOnline())
        co_return false;
    QList<ChannelGroup> loose, ordered;
    for (const ChannelGroup &g : std::as_const(m_channelGroups))
        (g.category ? ordered : loose).append(g);
    int index = -1;
    for (int i = 0; i < ordered.size(); ++i) {
        if (ordered[i].category->id == categoryId)
            index = i;
    }
    const std::optional<int> target = index < 0 ? std::nullopt : stepTarget(int(ordered.size()), index, step);
    if (!target)
        co_return false;
    const QList<ChannelGroup> snapshot = snapshotGroups();
    ordered.move(index, *target);
    QList<qint64> ids;
    for (int i = 0; i < ordered.size(); ++i) {
        Category c = *ordered[i].category;
        c.position = i;
        ordered[i].category = c;
        ids.append(c.id);
    }
    m_channelGroups = loose + ordered;
    invalidateDerivedCaches();
    notify();
    const qint64 academy = m_selectedAcademyId.value_or(ordered.first().category->academyId);
    co_return co_await saveReorder(snapshot, true, academy, ids);
}

QCoro::Task<bool> ChannelProvider::reorderChannelsInGroup(std::optional<qint64> categoryId, int oldIndex, int newIndex)
{
    if (m_disposed || !ApiClient::requireOnline())
        co_return false;
    for (const ChannelGroup &g : std::as_const(m_channelGroups)) {
        const bool match = categoryId ? (g.category && g.category->id == *categoryId) : !g.category;
        if (!match)
            continue;
        const std::optional<int> target = dragTarget(int(g.channels.size()), oldIndex, newIndex);
        if (!target)
            co_return false;
        co_return co_await moveChannelPosition(g.channels[oldIndex].id, *target - oldIndex);
    }
    co_return false;
}

QCoro::Task<bool> ChannelProvider::moveChannelPosition(qint64 channelId, int step)
{
    if (m_disposed || !ApiClient::requireOnline())
        co_return false;
    for (qsizetype groupIndex = 0; groupIndex < m_channelGroups.size(); ++groupIndex) {
        const QList<Channel> &channels = std::as_const(m_channelGroups)[groupIndex].channels;
        const auto it = std::find_if(channels.cbegin(), channels.cend(), [&](const Channel &c) { return c.id == channelId; });
        if (it == channels.cend())
            continue;
        const int index = int(it - channels.cbegin());
        const std::optional<int> target = stepTarget(int(channels.size()), index, step);
        if (!target)
            co_return false;
        // Taken before anything is changed, and changed only through the list itself, so the
        // shared copy detaches instead of changing with it.
        const QList<ChannelGroup> snapshot = snapshotGroups();
        QList<Channel> moved = channels;
        moved.move(index, *target);
        QList<qint64> ids;
        for (int i = 0; i < moved.size(); ++i) {
            Channel::Changes changes;
            changes.position = i;
            moved[i] = moved[i].copyWith(changes);
            ids.append(moved[i].id);
        }
        m_channelGroups[groupIndex].channels = moved;
        invalidateDerivedCaches();
        notify();
        const qint64 academy = m_selectedAcademyId ? *m_selectedAcademyId : getAcademyIdForChannel(channelId).value_or(0);
        co_return co_await saveReorder(snapshot, false, academy, ids);
    }
    co_return false;
}

namespace {

// The order request: saved, refused, or unknown to this server (404/405, or no academy).
enum class ReorderAnswer { saved, refused, unsupported };

QCoro::Task<ReorderAnswer> postChannelReorder(qint64 academyId, QString path, QString key, QList<qint64> ids)
{
    if (academyId <= 0)
        co_return ReorderAnswer::unsupported;
    QJsonArray list;
    for (qint64 id : ids)
        list.append(id);
    const QJsonValue body(QJsonObject{{key, list}});
    const ApiResponse response = co_await ApiClient::post(path, body);
    if (response.isSuccess())
        co_return ReorderAnswer::saved;
    const bool unsupported = response.statusCode() == 404 || response.statusCode() == 405;
    co_return unsupported ? ReorderAnswer::unsupported : ReorderAnswer::refused;
}

} // namespace

QCoro::Task<bool> ChannelProvider::persistCategoryOrder(qint64 academyId, QList<qint64> categoryIds)
{
    QPointer<ChannelProvider> self(this);
    const ReorderAnswer answer =
        co_await postChannelReorder(academyId, channelAcademyPath(academyId, "categories/reorder"), QStringLiteral("category_ids"), categoryIds);
    if (!self || answer != ReorderAnswer::unsupported)
        co_return self && answer == ReorderAnswer::saved;
    // A server without the order request: one position update per category.
    for (int i = 0; i < categoryIds.size(); ++i) {
        CategoryUpdate update;
        update.position = i;
        const bool ok = co_await updateCategory(categoryIds[i], update);
        if (!self || m_disposed || !ok)
            co_return false;
    }
    co_return true;
}

QCoro::Task<bool> ChannelProvider::persistChannelOrder(qint64 academyId, QList<qint64> channelIds)
{
    QPointer<ChannelProvider> self(this);
    const ReorderAnswer answer =
        co_await postChannelReorder(academyId, channelAcademyPath(academyId, "channels/reorder"), QStringLiteral("channel_ids"), channelIds);
    if (!self || answer != ReorderAnswer::unsupported)
        co_return self && answer == ReorderAnswer::saved;
    for (int i = 0; i < channelIds.size(); ++i) {
        ChannelUpdate update;
        update.position = i;
        const bool ok = co_await updateChannel(channelIds[i], update);
        if (!self || m_disposed || !ok)
            co_return false;
    }
    co_return true;
}

std::optional<OwningGroup> ChannelProvider::owningGroupOf(const std::optional<Category> &category) const
{
    if (!category)
        return std::nullopt;
    if (m_deps.groups.groupForCategory) {
        if (auto group = m_deps.groups.groupForCategory(category->id))
            return group;
    }
    if (m_deps.groups.groupById && category->groupId && *category->groupId >= 1)
        return m_deps.groups.groupById(*category->groupId);
    return std::nullopt;
}

QCoro::Task<bool> ChannelProvider::moveChannelToCategory(qint64 channelId, std::optional<qint64> targetCategoryId)
{
    QPointer<ChannelProvider> self(this);
    m_error.reset();
    if (m_disposed || !ApiClient::requireOnline())
        co_return false;
    if (m_deps.groups.groupForProtectedChannel && m_deps.groups.groupForProtectedChannel(channelId))
        co_return false;
    const QList<ChannelGroup> snapshot = snapshotGroups();
    const std::optional<Channel> selectedBefore = m_selectedChannel;

    std::optional<Channel> moving;
    std::optional<Category> sourceCategory;
    for (ChannelGroup &g : m_channelGroups) {
        const auto it = std::find_if(g.channels.begin(), g.channels.end(), [&](const Channel &c) { return c.id == channelId; });
        if (it == g.channels.end())
            continue;
        moving = *it;
        sourceCategory = g.category;
        g.channels.erase(it);
        break;
    }
    if (!moving)
        co_return false;
    ChannelGroup *targetGroup = nullptr;
    for (ChannelGroup &g : m_channelGroups) {
        const bool match = targetCategoryId ? (g.category && g.category->id == *targetCategoryId) : !g.category;
        if (match) {
            targetGroup = &g;
            break;
        }
    }
    const std::optional<Category> targetCategory = targetGroup ? targetGroup->category : std::nullopt;

    MoveInput input{*moving, sourceCategory, targetCategory, owningGroupOf(sourceCategory), owningGroupOf(targetCategory)};
    const MoveDecision decision = decideMove(input);
    Channel moved = *moving;
    moved.categoryId = targetCategoryId;
    moved.groupId = decision.groupId;
    moved.groupName = decision.groupName;
    moved.isPrivate = decision.isPrivate;
    moved.position = targetGroup ? targetGroup->channels.size() : 0;

    if (targetGroup) {
        targetGroup->channels.append(moved);
    } else if (!targetCategoryId) {
        m_channelGroups.prepend(ChannelGroup{std::nullopt, {moved}});
    } else {
        // A category this store does not hold: shown loose until the save's reload.
        auto loose = std::find_if(m_channelGroups.begin(), m_channelGroups.end(), [](const ChannelGroup &g) { return !g.category; });
        if (loose == m_channelGroups.end()) {
            m_channelGroups.prepend(ChannelGroup{});
            loose = m_channelGroups.begin();
        }
        loose->channels.append(moved);
    }
    if (m_selectedChannel && m_selectedChannel->id == channelId)
        m_selectedChannel = moved;
    invalidateDerivedCaches();
    notify();

    ChannelUpdate update;
    update.categoryId = targetCategoryId;
    update.clearCategory = !targetCategoryId;
    if (decision.joinedGroup)
        update.groupId = decision.groupId;
    update.clearGroup = decision.leftGroup;
    if (decision.privacyChanged)
        update.isPrivate = decision.isPrivate;
    const bool saved = co_await saveChannel(channelId, update, true);
    if (!self)
        co_return false;
    if (!saved) {
        m_selectedChannel = selectedBefore;
        restoreGroups(snapshot);
        if (m_selectedAcademyId && !m_disposed)
            scheduleSilentRefresh();
    }
    co_return saved;
}

QCoro::Task<bool> ChannelProvider::updateChannel(qint64 channelId, ChannelUpdate update)
{
    return saveChannel(channelId, std::move(update), false);
}

QCoro::Task<bool> ChannelProvider::saveChannel(qint64 channelId, ChannelUpdate update, bool serverWording)
{
    QPointer<ChannelProvider> self(this);
    const QString path = QStringLiteral("/api/v1/channels/%1").arg(channelId);
    const QJsonObject body = updateBody(update);
    const ApiResponse response = co_await ApiClient::patch(path, body);
    if (!self || m_disposed)
        co_return false;
    if (!response.isSuccess()) {
        const std::optional<QString> own = serverWording ? response.serverErrorText() : std::nullopt;
        m_error = own && !own->trimmed().isEmpty() ? own->trimmed() : response.errorMessage();
        notify();
        co_return false;
    }
    m_error.reset();
    const std::optional<Channel> known = knownChannel(channelId);
    const QJsonObject json = response.json();
    Channel fresh = Channel::fromJson(json);
    const QJsonValue permissions = json.value(QStringLiteral("my_permissions"));
    if ((permissions.isUndefined() || permissions.isNull()) && known && known->myPermissions)
        fresh.myPermissions = known->myPermissions;
    fresh = hydrateChannelGroupName(fresh, known);
    updateChannelInGroups(fresh);
    if (m_selectedChannel && m_selectedChannel->id == channelId)
        m_selectedChannel = fresh;
    notify();
    co_return true;
}

QCoro::Task<bool> ChannelProvider::deleteChannel(qint64 channelId)
{
    QPointer<ChannelProvider> self(this);
    m_error.reset();
    if (m_deps.groups.groupForProtectedChannel && m_deps.groups.groupForProtectedChannel(channelId))
        co_return false;
    const QString path = QStringLiteral("/api/v1/channels/%1").arg(channelId);
    const ApiResponse response = co_await ApiClient::del(path);
    if (!self || m_disposed)
        co_return false;
    if (!response.isSuccess()) {
        m_error = response.errorMessage();
        notify();
        co_return false;
    }
    m_error.reset();
    removeChannelFromGroups(channelId);
    if (m_selectedChannel && m_selectedChannel->id == channelId) {
        m_selectedChannel.reset();
        if (!readableChannels().isEmpty())
            m_selectedChannel = readableChannels().first();
    }
    notify();
    co_return true;
}

// ---- Folding.

bool ChannelProvider::isCategoryCollapsed(const QString &categoryId) const
{
    return isCategoryCollapsed(categoryId.toLongLong());
}

void ChannelProvider::toggleCategoryCollapsed(qint64 categoryId)
{
    if (!m_collapsedCategoryIds.remove(categoryId))
        m_collapsedCategoryIds.insert(categoryId);
    notify();
}

void ChannelProvider::toggleCategoryCollapsed(const QString &categoryId)
{
    toggleCategoryCollapsed(categoryId.toLongLong());
}

bool ChannelProvider::areAllCategoriesCollapsed() const
{
    const QList<Category> &all = categories();
    return !all.isEmpty()
        && std::all_of(all.cbegin(), all.cend(), [this](const Category &c) { return m_collapsedCategoryIds.contains(c.id); });
}

void ChannelProvider::collapseAllCategories()
{
    bool added = false;
    for (const Category &c : categories()) {
        if (!m_collapsedCategoryIds.contains(c.id)) {
            m_collapsedCategoryIds.insert(c.id);
            added = true;
        }
    }
    if (added)
        notify();
}

void ChannelProvider::expandAllCategories()
{
    if (m_collapsedCategoryIds.isEmpty())
        return;
    m_collapsedCategoryIds.clear();
    notify();
}

// ---- Socket.

void ChannelProvider::scheduleSilentRefresh()
{
    if (m_refreshTimer)
        timer().cancel(m_refreshTimer);
    QPointer<ChannelProvider> self(this);
    m_refreshTimer = timer().schedule(silentRefreshDelayMs, [self] {
        if (!self)
            return;
        self->m_refreshTimer = 0;
        if (!self->m_disposed && self->m_selectedAcademyId)
            self->fetchSilently(*self->m_selectedAcademyId);
    });
}

void ChannelProvider::dropCacheEntry(qint64 academyId)
{
    if (m_groupsByAcademy.remove(academyId))
        m_cacheOrder.removeOne(academyId);
}

void ChannelProvider::onWsEvent(const WsEvent &event)
{
    if (m_disposed)
        return;
    const QJsonObject *data = event.d ? &*event.d : nullptr;
    const QString &t = event.t;
    if (t == QLatin1StringView("READY")) {
        handleReady(data);
    } else if (t == QLatin1StringView("CHANNELS_INVALIDATE")) {
        handleAcademyScopedEvent(data, true);
    } else if (t == QLatin1StringView("MEMBER_UPDATE") || t == QLatin1StringView("ROLE_UPDATE")
               || t == QLatin1StringView("ROLE_DELETE") || t == QLatin1StringView("GROUP_CREATE")
               || t == QLatin1StringView("GROUP_UPDATE") || t == QLatin1StringView("GROUP_MEMBER_ADD")
               || t == QLatin1StringView("GROUP_MEMBER_REMOVE") || t == QLatin1StringView("GROUP_DELETE")) {
        handleAcademyScopedEvent(data, false);
    } else if (!data) {
        return;
    } else if (t == QLatin1StringView("CHANNEL_CREATE") || t == QLatin1StringView("CHANNEL_UPDATE")) {
        handleChannelUpsert(*data);
    } else if (t == QLatin1StringView("CHANNEL_DELETE")) {
        handleChannelDelete(*data);
    } else if (t == QLatin1StringView("FORUM_TAGS_UPDATE")) {
        handleForumTags(*data);
    }
}

void ChannelProvider::onResync(const WsResync &)
{
    // Events may have been missed: other academies load afresh on their next visit, this one now.
    handleReady(nullptr);
}

void ChannelProvider::handleReady(const QJsonObject *data)
{
    if (data && JsonRead::boolean(data->value(QStringLiteral("was_seamless_handoff")), false) && !m_channelGroups.isEmpty())
        return;
    m_groupsByAcademy.clear();
    m_cacheOrder.clear();
    if (!m_selectedAcademyId)
        return;
    if (m_inFlightAcademyId == m_selectedAcademyId && m_channelGroups.isEmpty())
        return;
    fetchSilently(*m_selectedAcademyId);
}

void ChannelProvider::handleAcademyScopedEvent(const QJsonObject *data, bool invalidate)
{
    const std::optional<qint64> academy = data ? JsonRead::int64(data->value(QStringLiteral("academy_id"))) : std::nullopt;
    if (!academy) {
        if (invalidate) {
            m_groupsByAcademy.clear();
            m_cacheOrder.clear();
        }
        scheduleSilentRefresh();
    } else if (academy == m_selectedAcademyId) {
        scheduleSilentRefresh();
    } else {
        dropCacheEntry(*academy);
    }
}

void ChannelProvider::handleChannelUpsert(const QJsonObject &data)
{
    Channel channel = Channel::fromJson(data);
    const std::optional<Channel> known = knownChannel(channel.id);
    if (known) {
        const QJsonValue permissions = data.value(QStringLiteral("my_permissions"));
        if ((permissions.isUndefined() || permissions.isNull()) && known->myPermissions)
            channel.myPermissions = known->myPermissions;
        const QJsonValue tags = data.value(QStringLiteral("forum_tags"));
        if (channel.isForum() && (tags.isUndefined() || tags.isNull()) && !known->forumTags.isEmpty())
            channel.forumTags = known->forumTags;
    }
    channel = hydrateChannelGroupName(channel, known);
    if (m_selectedAcademyId == channel.academyId) {
        updateChannelInGroups(channel);
        notify();
    } else {
        dropCacheEntry(channel.academyId);
    }
}

void ChannelProvider::handleChannelDelete(const QJsonObject &data)
{
    const qint64 channelId = JsonRead::int64(data.value(QStringLiteral("channel_id")), 0);
    const std::optional<qint64> academy = JsonRead::int64(data.value(QStringLiteral("academy_id")));
    if (academy && academy != m_selectedAcademyId)
        dropCacheEntry(*academy);
    if (channelId <= 0)
        return;
    removeChannelFromGroups(channelId);
    if (m_selectedChannel && m_selectedChannel->id == channelId) {
        m_selectedChannel.reset();
        if (!readableChannels().isEmpty())
            m_selectedChannel = readableChannels().first();
    }
    notify();
}

void ChannelProvider::handleForumTags(const QJsonObject &data)
{
    const qint64 channelId = JsonRead::int64(data.value(QStringLiteral("channel_id")), 0);
    const QJsonValue tagsValue = data.value(QStringLiteral("tags"));
    if (channelId <= 0 || !tagsValue.isArray())
        return;
    QList<ForumTag> tags;
    for (const QJsonValue &v : tagsValue.toArray()) {
        if (v.isObject())
            tags.append(ForumTag::fromJson(v.toObject()));
    }
    for (ChannelGroup &g : m_channelGroups) {
        for (Channel &c : g.channels) {
            if (c.id != channelId)
                continue;
            c.forumTags = tags;
            if (m_selectedChannel && m_selectedChannel->id == channelId)
                m_selectedChannel = c;
            invalidateDerivedCaches();
            notify();
            return;
        }
    }
}

QString ChannelProvider::selectedAcademyIdText() const
{
    return m_selectedAcademyId ? QString::number(*m_selectedAcademyId) : QString();
}

QString ChannelProvider::selectedChannelIdText() const
{
    return m_selectedChannel ? QString::number(m_selectedChannel->id) : QString();
}

QString ChannelProvider::selectedChannelName() const
{
    return m_selectedChannel ? m_selectedChannel->name : QString();
}
