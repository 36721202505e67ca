#pragma once

#include "korvel_app_export.h"
#include "models/academy_group.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class WebSocketService;

// What the main window reads of a learning group.
struct KORVEL_APP_EXPORT LearningGroupInfo {
    qint64 id = 0;
    bool educationEnabled = false;
    qint64 assignmentsChannelId = 0;
    // The sidebar's look-ups: the category the group owns, its other protected channel, its
    // name and colour, and whether the signed-in user manages it.
    qint64 categoryId = 0;
    qint64 announcementsChannelId = 0;
    bool canManage = false;
    QString name;
    QString color;
    qint64 academyId = 0;
};

// Stand-in for the learning-group store until its issue lands: the members the main window
// calls, each recorded in calls(), answering "no groups" unless a test puts some in `groups`.
class KORVEL_APP_EXPORT GroupProvider : public QObject {
    Q_OBJECT
    QML_ANONYMOUS

public:
    explicit GroupProvider(QObject *parent = nullptr);
    ~GroupProvider() override;

    void init(WebSocketService *socket);
    void dispose();
    void clear();
    QCoro::Task<void> fetchGroups(qint64 academyId, bool silent = false);
    bool hasLoaded(qint64 academyId) const { return m_loaded.contains(academyId); }
    QList<LearningGroupInfo> groupsForAcademy(qint64 academyId) const;
    std::optional<LearningGroupInfo> findGroupForAssignmentsChannel(qint64 channelId) const;
    std::optional<LearningGroupInfo> getGroupById(qint64 groupId) const;
    std::optional<LearningGroupInfo> findGroupForCategory(qint64 categoryId) const;
    // The group whose announcements or assignments channel this is.
    std::optional<LearningGroupInfo> findGroupForProtectedChannel(qint64 channelId) const;
    // The group of a channel's own group id, else the one that protects it.
    std::optional<LearningGroupInfo> findGroupForChannel(qint64 channelId, qint64 channelGroupId) const;

    QHash<qint64, QList<LearningGroupInfo>> groups; // by academy
    const QStringList &calls() const { return m_calls; }

    // What the group embed cards use (group_provider_joins.cpp). The last created store, or
    // nullptr once it is gone.
    static GroupProvider *current();
    // The full records the store learned (joins, accepted invites), by id.
    std::optional<AcademyGroup> getGroupRecord(qint64 groupId) const;
    bool isGroupDeleted(qint64 groupId) const { return m_deleted.contains(groupId); }
    // GROUP_DELETE: the group is gone for this session; its cards are told.
    void markGroupDeleted(qint64 groupId);
    // GROUP_UPDATE and the member events: the cards drop what they cached of the group.
    void groupChanged(qint64 groupId);
    // POST /api/v1/group-invites/{code}/accept; true on success.
    QCoro::Task<bool> acceptGroupInvite(QString code);
    // POST /api/v1/groups/{id}/join, with "?invite=" and the code when there is one.
    QCoro::Task<bool> joinGroup(qint64 groupId, QString inviteCode);
    const QString &lastError() const { return m_lastError; }

signals:
    void changed();

private:
    QStringList m_calls;
    QSet<qint64> m_loaded;
    QHash<qint64, AcademyGroup> m_records;
    QSet<qint64> m_deleted;
    QString m_lastError;
    void storeJoined(const AcademyGroup &group);
};
