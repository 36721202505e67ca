#pragma once

#include "korvel_app_export.h"
#include "models/member.h"
#include "providers/member_list_model.h"
#include "utils/app_timer.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonValue>
#include <QMetaObject>
#include <QObject>
#include <QSet>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class WebSocketService;
struct WsEvent;
struct WsResync;

// The member lists of the academies the user looks at: one load per academy in flight (later
// callers share it), each list a model with an index by user id, patched from socket events,
// reloaded quietly 250 ms after the last event that needs it, and the statuses found in a loaded
// list handed to the presence store.
class KORVEL_APP_EXPORT MemberProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The session makes the member store")
    // Raised with every notification, so bindings that call the lookups re-evaluate.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    static constexpr int silentRefreshDelayMs = 250;

    struct Dependencies {
        AppTimer *timer = nullptr; // nullptr: AppTimer::current()
    };

    explicit MemberProvider(QObject *parent = nullptr);
    explicit MemberProvider(Dependencies dependencies, QObject *parent = nullptr);
    ~MemberProvider() override;

    // The store of the running session, or nullptr.
    static MemberProvider *current();

    void init(WebSocketService *socket);
    void clear();
    void dispose();

    QCoro::Task<void> fetchMembers(qint64 academyId);
    // The academy's list (a read-only copy); empty when none is loaded.
    QList<Member> getMembers(qint64 academyId) const;
    std::optional<Member> getMember(qint64 academyId, qint64 userId) const;
    // User id to member; when a user appears twice the later entry wins.
    QHash<qint64, Member> getMemberMap(qint64 academyId) const;
    bool hasLoaded(qint64 academyId) const { return m_loadedAcademyIds.contains(academyId); }
    bool isLoading(qint64 academyId) const { return m_loadingByAcademy.value(academyId, false); }
    std::optional<qint64> currentAcademyId() const { return m_currentAcademyId; }
    QCoro::Task<bool> banMember(qint64 academyId, qint64 userId);
    QCoro::Task<bool> kickMember(qint64 academyId, qint64 userId);
    // The server's text for the last refused kick or ban; none after a success.
    const std::optional<QString> &moderationError() const { return m_moderationError; }

    // The academy's model, made on first use and kept for the store's life (emptied by clear).
    MemberListModel *model(qint64 academyId);

    void onWsEvent(const WsEvent &event);
    void onResync(const WsResync &resync);

    // Applies a successful list answer: the list, its index and the statuses for presence.
    void applyMembersAnswer(qint64 academyId, const std::optional<QJsonValue> &body);

    // For views: ids are text.
    Q_INVOKABLE MemberListModel *membersOf(const QString &academyId);
    Q_INVOKABLE void fetch(const QString &academyId);
    Q_INVOKABLE bool loadingOf(const QString &academyId) const;

    int revision() const { return m_revision; }

signals:
    void changed();
    // A load ended (applied, dropped or failed); callers that share it resume.
    void fetchSettled();

private:
    struct MemberFetch {
        bool done = false;
    };
    AppTimer &timer() const;
    void notify();
    bool hasList(qint64 academyId) const { return m_listAcademyIds.contains(academyId); }
    // fetchMembers without making the academy the current one.
    QCoro::Task<void> loadMembers(qint64 academyId);
    QCoro::Task<void> executeFetchMembers(qint64 academyId);
    void rebuildIndex(qint64 academyId);
    int rowOfUser(qint64 academyId, qint64 userId) const;
    // Removes every row of the user; true when the list got shorter.
    bool removeUser(qint64 academyId, qint64 userId);
    QCoro::Task<bool> moderate(QString method, qint64 academyId, qint64 userId);
    void scheduleSilentRefresh(qint64 academyId);
    void handleReady(bool seamless);
    void handleMemberUpdate(const QJsonObject &data);
    void handleUserUpdate(const QJsonObject &data);

    Dependencies m_deps;
    QHash<qint64, MemberListModel *> m_models;
    QSet<qint64> m_listAcademyIds; // academies whose list is held (membersByAcademy)
    QHash<qint64, QHash<qint64, int>> m_indexByAcademy; // user id -> row
    QHash<qint64, bool> m_loadingByAcademy;
    QSet<qint64> m_loadedAcademyIds;
    QHash<qint64, int> m_requestNumbers;
    QHash<qint64, std::shared_ptr<MemberFetch>> m_inFlight;
    QHash<qint64, AppTimer::Id> m_refreshTimers;
    std::optional<qint64> m_currentAcademyId;
    int m_revision = 0;
    bool m_disposed = false;
    QMetaObject::Connection m_eventConnection;
    QMetaObject::Connection m_resyncConnection;
    std::optional<QString> m_moderationError;
};
