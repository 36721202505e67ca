#pragma once

#include "korvel_app_export.h"
#include "models/category.h"
#include "models/channel.h"
#include "models/channel_group.h"
#include "providers/channel_organize_rules.h"
#include "providers/channel_tree_model.h"
#include "utils/app_timer.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class WebSocketService;
struct WsEvent;
struct WsResync;

// The channels and categories of the academy the user has open, a cache of every academy opened
// before in the session, the selected channel, and the organising writes (optimistic reorders and
// moves saved in the background and put back when the save fails). Socket events patch the open
// academy in place, drop other academies' cache entries, and otherwise ask for one quiet reload
// 150 ms after the last related event.
class KORVEL_APP_EXPORT ChannelProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The session makes the channel store")
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(QString selectedAcademyId READ selectedAcademyIdText NOTIFY changed)
    Q_PROPERTY(QString selectedChannelId READ selectedChannelIdText NOTIFY changed)
    Q_PROPERTY(QString selectedChannelName READ selectedChannelName NOTIFY changed)
    Q_PROPERTY(ChannelTreeModel *tree READ tree CONSTANT)

public:
    static constexpr int silentRefreshDelayMs = 150;

    // What the store asks of the learning-group store; an empty hook means no group store.
    struct GroupLookup {
        std::function<std::optional<ChannelOrganizeRules::OwningGroup>(qint64 groupId)> groupById;
        std::function<std::optional<ChannelOrganizeRules::OwningGroup>(qint64 categoryId)> groupForCategory;
        std::function<std::optional<ChannelOrganizeRules::OwningGroup>(qint64 channelId)> groupForProtectedChannel;
    };
    struct Dependencies {
        AppTimer *timer = nullptr; // nullptr: AppTimer::current()
        GroupLookup groups;
    };

    struct FetchOptions {
        bool silent = false;
        std::optional<qint64> preferredChannelId;
        bool bypassOfflineGate = false;
        int maxTransientRetries = 2;
    };

    explicit ChannelProvider(QObject *parent = nullptr);
    explicit ChannelProvider(Dependencies dependencies, QObject *parent = nullptr);
    ~ChannelProvider() override;

    // The store of the running session, or nullptr.
    static ChannelProvider *current();

    void init(WebSocketService *socket);
    void clear();
    void dispose();

    // ---- Loading, selection and lookups.
    QCoro::Task<void> fetchChannels(qint64 academyId, FetchOptions options);
    QCoro::Task<void> fetchChannels(qint64 academyId) { return fetchChannels(academyId, FetchOptions{}); }
    void selectChannel(const Channel &channel);
    std::optional<Channel> getChannelById(qint64 channelId) const;
    std::optional<qint64> getAcademyIdForChannel(qint64 channelId) const;
    QList<qint64> getChannelIdsForAcademy(qint64 academyId) const;
    bool hasLoadedAcademy(qint64 academyId) const { return m_loadedAcademyIds.contains(academyId); }

    const QList<ChannelGroup> &channelGroups() const { return m_channelGroups; }
    const std::optional<Channel> &selectedChannel() const { return m_selectedChannel; }
    std::optional<qint64> selectedAcademyId() const { return m_selectedAcademyId; }
    bool isLoading() const { return m_isLoading; }
    const std::optional<QString> &error() const { return m_error; }
    const QList<Channel> &allChannels() const;
    const QList<Channel> &readableChannels() const;
    const QList<Channel> &voiceAndStageChannels() const;
    const QList<Category> &categories() const;

    // ---- Organising.
    QCoro::Task<std::optional<Category>> createCategory(qint64 academyId, QString name, bool isPrivate,
                                                        std::optional<QList<qint64>> roleIds = std::nullopt);
    struct CategoryUpdate {
        std::optional<QString> name;
        std::optional<qint64> position;
        std::optional<bool> isPrivate;
    };
    QCoro::Task<bool> updateCategory(qint64 categoryId, CategoryUpdate update);
    QCoro::Task<bool> deleteCategory(qint64 categoryId);
    QCoro::Task<bool> reorderCategories(int oldIndex, int newIndex);
    QCoro::Task<bool> moveCategoryPosition(qint64 categoryId, int step);
    QCoro::Task<bool> reorderChannelsInGroup(std::optional<qint64> categoryId, int oldIndex, int newIndex);
    QCoro::Task<bool> moveChannelPosition(qint64 channelId, int step);
    QCoro::Task<bool> moveChannelToCategory(qint64 channelId, std::optional<qint64> targetCategoryId);
    QCoro::Task<bool> updateChannel(qint64 channelId, ChannelOrganizeRules::ChannelUpdate update);
    QCoro::Task<bool> deleteChannel(qint64 channelId);

    Q_INVOKABLE bool isCategoryCollapsed(const QString &categoryId) const;
    bool isCategoryCollapsed(qint64 categoryId) const { return m_collapsedCategoryIds.contains(categoryId); }
    void toggleCategoryCollapsed(qint64 categoryId);
    bool areAllCategoriesCollapsed() const;
    void collapseAllCategories();
    void expandAllCategories();

    // ---- Socket.
    void onWsEvent(const WsEvent &event);
    void onResync(const WsResync &resync);
    void scheduleSilentRefresh();

    ChannelTreeModel *tree() const { return m_tree; }

    // For views: ids are text.
    Q_INVOKABLE void selectChannelById(const QString &channelId);
    Q_INVOKABLE void toggleCategoryCollapsed(const QString &categoryId);

signals:
    void changed();
    // A fetch finished its work (applied, dropped or failed); older callers wait on it.
    void fetchSettled();

private:
    void notify();
    void invalidateDerivedCaches();
    std::optional<Channel> resolveSelectedChannel(qint64 academyId, std::optional<qint64> preferredChannelId) const;
    void updateChannelInGroups(const Channel &channel);
    Channel hydrateChannelGroupName(const Channel &channel, const std::optional<Channel> &previous) const;
    void removeChannelFromGroups(qint64 channelId);
    std::optional<Channel> knownChannel(qint64 channelId) const;
    // The PATCH of updateChannel; a refusal keeps the server's own words when `serverWording`
    // is set and the answer has them (a move's toast names the right that was missing).
    QCoro::Task<bool> saveChannel(qint64 channelId, ChannelOrganizeRules::ChannelUpdate update, bool serverWording);

    struct FetchState {
        bool done = false;
    };
    QCoro::Task<void> executeFetchChannels(qint64 academyId, FetchOptions options, int requestNumber,
                                           std::shared_ptr<FetchState> state);
    void finishFetch(int requestNumber, const std::shared_ptr<FetchState> &state);

    QList<ChannelGroup> snapshotGroups() const { return m_channelGroups; }
    void restoreGroups(const QList<ChannelGroup> &snapshot);
    QCoro::Task<bool> persistCategoryOrder(qint64 academyId, QList<qint64> categoryIds);
    QCoro::Task<bool> persistChannelOrder(qint64 academyId, QList<qint64> channelIds);
    QCoro::Task<bool> saveReorder(QList<ChannelGroup> snapshot, bool categoryOrder, qint64 academyId, QList<qint64> ids);
    std::optional<ChannelOrganizeRules::OwningGroup> owningGroupOf(const std::optional<Category> &category) const;

    void fetchSilently(qint64 academyId);
    void dropCacheEntry(qint64 academyId);
    void handleAcademyScopedEvent(const QJsonObject *data, bool invalidate);
    void handleChannelUpsert(const QJsonObject &data);
    void handleChannelDelete(const QJsonObject &data);
    void handleForumTags(const QJsonObject &data);
    void handleReady(const QJsonObject *data);

    QString errorText() const { return m_error.value_or(QString()); }
    QString selectedAcademyIdText() const;
    QString selectedChannelIdText() const;
    QString selectedChannelName() const;

    Dependencies m_deps;
    AppTimer &timer() const;

    QList<ChannelGroup> m_channelGroups;
    std::optional<Channel> m_selectedChannel;
    bool m_isLoading = false;
    std::optional<QString> m_error;
    std::optional<qint64> m_selectedAcademyId;
    int m_requestCounter = 0;
    std::shared_ptr<FetchState> m_inFlightFetch;
    std::optional<qint64> m_inFlightAcademyId;
    int m_inFlightRequest = 0;
    std::optional<qint64> m_pendingPreferredChannelId;
    bool m_disposed = false;
    AppTimer::Id m_refreshTimer = 0;
    QSet<qint64> m_collapsedCategoryIds;
    QSet<qint64> m_loadedAcademyIds;
    // Insertion-ordered: lookups walk academies and channels in the order they were first seen.
    QList<qint64> m_cacheOrder;
    QHash<qint64, QList<ChannelGroup>> m_groupsByAcademy;
    QHash<qint64, qint64> m_lastReadableChannelByAcademy;
    QList<qint64> m_channelAcademyOrder;
    QHash<qint64, qint64> m_channelAcademyIds;

    mutable std::optional<QList<Channel>> m_allChannels;
    mutable std::optional<QList<Channel>> m_readableChannels;
    mutable std::optional<QList<Channel>> m_voiceAndStageChannels;
    mutable std::optional<QList<Category>> m_categories;

    QMetaObject::Connection m_eventConnection;
    QMetaObject::Connection m_resyncConnection;
    ChannelTreeModel *m_tree = nullptr;
};
