#pragma once

#include "korvel_app_export.h"
#include "models/academy.h"
#include "models/academy_category.h"
#include "providers/academy_list_model.h"
#include "services/api_response.h"
#include "utils/app_timer.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

class WebSocketService;
struct WsEvent;
struct WsResync;

// What one discovery request gave: the academies, or the failure's message.
struct AcademyDiscoverResult {
    bool ok = false;
    QList<Academy> academies;
    QString error;
};

// A request that later callers join instead of sending their own; it outlives the store, so a
// caller waiting on it always wakes.
class KORVEL_APP_EXPORT AcademySharedFlight : public QObject {
    Q_OBJECT
public:
    bool done = false;
    AcademyDiscoverResult discover;
    QList<AcademyCategory> categories;
    void finish()
    {
        done = true;
        emit settled();
    }
signals:
    void settled();
};

// The signed-in user's academies: the joined list (server order) with the selected academy,
// membership questions, create, join and leave, and discovery: result lists cached per filter
// (30 keys, requests for one key shared), the discovery categories with the count of public
// academies, and the socket events discovery views listen to. Answers that arrive after a
// newer load, `clear` or `dispose` change nothing.
class KORVEL_APP_EXPORT AcademyProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The session makes the academy store")
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool hasLoaded READ hasLoaded NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(QString selectedAcademyId READ selectedAcademyIdText NOTIFY changed)
    Q_PROPERTY(QString selectedAcademyName READ selectedAcademyName NOTIFY changed)
    Q_PROPERTY(AcademyListModel *academies READ model CONSTANT)

public:
    static constexpr int categoriesRefreshDelayMs = 500;

    struct Dependencies {
        AppTimer *timer = nullptr; // nullptr: AppTimer::current()
        // The signed-in user's id (0: none); empty: the session store's current user.
        std::function<qint64()> currentUserId;
        // Ends the session after a refused list request; empty: the session store's.
        std::function<void()> sessionExpired;
    };
    struct FetchOptions {
        bool silent = false;
        bool bypassOfflineGate = false;
        int maxTransientRetries = 2;
    };
    struct CreateInput {
        QString name;
        QString description;
        QString category;
        bool isPublic = true;
    };

    explicit AcademyProvider(QObject *parent = nullptr);
    explicit AcademyProvider(Dependencies dependencies, QObject *parent = nullptr);
    ~AcademyProvider() override;

    // The store of the running session, or nullptr.
    static AcademyProvider *current();

    void init(WebSocketService *socket);
    void clear();
    void dispose();

    // The response, or none when the store is disposed.
    QCoro::Task<std::optional<ApiResponse>> fetchAcademies(FetchOptions options);
    QCoro::Task<std::optional<ApiResponse>> fetchAcademies() { return fetchAcademies(FetchOptions{}); }
    void selectAcademy(const std::optional<Academy> &academy);
    bool isMember(qint64 academyId) const { return m_joinedIds.contains(academyId); }
    std::optional<Academy> getAcademyById(qint64 academyId) const;

    QCoro::Task<std::optional<Academy>> createAcademy(CreateInput input);
    QCoro::Task<bool> joinAcademy(qint64 academyId);
    QCoro::Task<bool> leaveAcademy(qint64 academyId);

    QCoro::Task<AcademyDiscoverResult> discoverAcademies(std::optional<QString> category, std::optional<QString> query,
                                                         QString sort);
    std::optional<QList<Academy>> getCachedDiscover(const std::optional<QString> &category, const QString &sort,
                                                    const std::optional<QString> &query) const;
    QCoro::Task<QList<AcademyCategory>> fetchCategories();
    void scheduleCategoriesRefresh();
    qint64 totalPublicAcademies() const;

    const QList<Academy> &academies() const { return m_academies; }
    const std::optional<Academy> &selectedAcademy() const { return m_selectedAcademy; }
    const QList<AcademyCategory> &categories() const { return m_categories; }
    bool categoriesLoaded() const { return m_categoriesLoaded; }
    bool isLoading() const { return m_isLoading; }
    bool hasLoaded() const { return m_hasLoaded; }
    bool loadedFromServer() const { return m_loadedFromServer; }
    const std::optional<QString> &error() const { return m_error; }
    qsizetype discoverCacheSize() const { return m_discoverOrder.size(); }
    AcademyListModel *model() const { return m_model; }

    void onWsEvent(const WsEvent &event);
    void onResync(const WsResync &resync);

    // For views: ids are text.
    Q_INVOKABLE void selectAcademyById(const QString &academyId);

signals:
    void changed();
    // Socket events discovery views care about, republished as they arrive.
    void discoverEvent(const WsEvent &event);

private:
    void notify();
    void syncJoinedIds();
    AppTimer &timer() const;
    qint64 signedInUserId() const;
    QString limitMessage() const;
    QCoro::Task<void> runDiscover(QString key, std::optional<QString> category, std::optional<QString> query,
                                  QString sort, std::shared_ptr<AcademySharedFlight> flight);
    QCoro::Task<void> runCategories(std::shared_ptr<AcademySharedFlight> flight);
    void subscribeSocketTo(qint64 academyId);

    void invalidateDiscovery(const WsEvent &event);
    void mergeInto(qint64 academyId, const QJsonObject &data);
    void replaceJoined(const Academy &academy);
    void dropAcademy(qint64 academyId);
    void handleMembership(const WsEvent &event, bool joined);
    void handleOnboarding(const QJsonObject &data);
    void handleTeaching(const QJsonObject &data);
    void handleFinance(const QJsonObject &data);
    void handleDiscoverUpdate(const WsEvent &event);

    QString errorText() const { return m_error.value_or(QString()); }
    QString selectedAcademyIdText() const { return m_selectedAcademy ? m_selectedAcademy->idText() : QString(); }
    QString selectedAcademyName() const { return m_selectedAcademy ? m_selectedAcademy->name : QString(); }

    Dependencies m_deps;
    QList<Academy> m_academies;
    QSet<qint64> m_joinedIds;
    std::optional<Academy> m_selectedAcademy;
    bool m_isLoading = false;
    bool m_hasLoaded = false;
    bool m_loadedFromServer = false;
    std::optional<QString> m_error;
    QList<AcademyCategory> m_categories;
    bool m_categoriesLoaded = false;
    qint64 m_storedTotalPublicAcademies = 0;
    QHash<QString, QList<Academy>> m_discoverCache;
    QList<QString> m_discoverOrder; // oldest first
    QHash<QString, std::shared_ptr<AcademySharedFlight>> m_discoverInFlight;
    std::shared_ptr<AcademySharedFlight> m_categoriesInFlight;
    AppTimer::Id m_categoriesRefreshTimer = 0;
    int m_fetchGeneration = 0;
    int m_discoverGeneration = 0;
    // Raised by clear: a create, leave or categories load begun before it writes nothing.
    int m_clearEpoch = 0;
    bool m_disposed = false;
    QPointer<WebSocketService> m_socket;
    QMetaObject::Connection m_eventConnection;
    QMetaObject::Connection m_resyncConnection;
    AcademyListModel *m_model = nullptr;
};
