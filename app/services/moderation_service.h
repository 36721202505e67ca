#pragma once

#include "korvel_app_export.h"
#include "models/report.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <optional>

struct KORVEL_APP_EXPORT ReportSubmissionResult {
    bool success = false;
    bool rateLimited = false;
    std::optional<QString> error;

    bool operator==(const ReportSubmissionResult &) const = default;
};

struct KORVEL_APP_EXPORT ReportRequest {
    ReportTargetType targetType = ReportTargetType::user;
    qint64 targetId = 0;
    QString targetName;
    std::optional<QString> targetAvatar;
    QString targetContent;
    qint64 channelId = 0;
    QString channelName;
    qint64 academyId = 0;
    QString academyName;
    QString shopItemId;
    QString reason;
    QString customReason;

    QJsonObject toJson() const;
};

// The signed-in account's block list (stored per account, then refreshed from the friends
// list) and the sending of reports. One process-wide instance. A single generation orders
// account switches, refreshes, blocks and unblocks: only the latest started is applied.
class KORVEL_APP_EXPORT ModerationService : public QObject {
    Q_OBJECT

public:
    static ModerationService &instance();

    static QString storageKey(qint64 userId);

    QCoro::Task<void> bindAccount(std::optional<qint64> userId);
    QCoro::Task<void> refreshBlocklist();
    bool isBlocked(qint64 userId) const { return m_blockedIds.contains(userId); }
    QCoro::Task<bool> blockUser(qint64 userId, std::optional<QString> avatarUrl = std::nullopt,
                                std::optional<QString> displayName = std::nullopt,
                                std::optional<QString> username = std::nullopt);
    QCoro::Task<bool> unblockUser(qint64 userId);
    QList<QJsonObject> getBlockedUsersList() const;
    QCoro::Task<ReportSubmissionResult> submitReport(ReportRequest report);

    QList<qint64> blockedIds() const { return m_blockedIds; }
    bool isReady() const { return m_ready; }
    std::optional<qint64> boundUserId() const { return m_userId; }

signals:
    void changed();

private:
    ModerationService() = default;
    void readStored(qint64 userId);
    void writeStored();
    void addEntry(qint64 id, const std::optional<QJsonObject> &record);

    QList<qint64> m_blockedIds; // insertion order
    QHash<qint64, QJsonObject> m_blockedUsers;
    bool m_ready = false;
    std::optional<qint64> m_userId;
    quint64 m_generation = 0;
};
