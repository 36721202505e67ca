#pragma once

#include "korvel_app_export.h"
#include "models/ordered_json.h"
#include "models/queue_participant.h"

#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QString>
#include <algorithm>
#include <climits>
#include <optional>

// The state of a queue channel: speaker turns with a countdown and the waiting line.
struct KORVEL_APP_EXPORT QueueState {
    Q_GADGET
    Q_PROPERTY(QString channelId READ channelIdText CONSTANT)
    Q_PROPERTY(QString academyId READ academyIdText CONSTANT)
    Q_PROPERTY(QString topic MEMBER topic CONSTANT)
    Q_PROPERTY(int turnDurationSec READ turnDurationSecInt CONSTANT)
    Q_PROPERTY(bool autoAdvance MEMBER autoAdvance CONSTANT)
    Q_PROPERTY(bool isQueueOpen MEMBER isQueueOpen CONSTANT)
    Q_PROPERTY(bool requeueAfterTurn MEMBER requeueAfterTurn CONSTANT)
    Q_PROPERTY(bool isPaused MEMBER isPaused CONSTANT)
    Q_PROPERTY(bool hasCurrentSpeaker READ hasCurrentSpeaker CONSTANT)

public:
    qint64 channelId = 0;
    qint64 academyId = 0;
    QString topic;
    qint64 turnDurationSec = 120;
    bool autoAdvance = true;
    bool isQueueOpen = true;
    bool requeueAfterTurn = false;
    qint64 completedTurns = 0;
    std::optional<QueueParticipant> currentSpeaker;
    qint64 turnStartedAt = 0; // ms since the epoch, 0 when none
    qint64 turnExpiresAt = 0; // ms since the epoch, 0 when none
    bool isPaused = false;
    qint64 remainingSec = 0;       // as the server counted when it sent the state
    qint64 pausedRemainingSec = 0;
    QList<QueueParticipant> queue; // in line order, first is next
    qint64 receivedAtMs = 0;       // local clock when read from JSON

    static QueueState fromJson(const QJsonObject &json);
    // The receipt time is not written.
    OrderedJson toJson() const;

    struct Changes {
        std::optional<QString> topic;
        std::optional<qint64> turnDurationSec;
        std::optional<bool> autoAdvance;
        std::optional<bool> isQueueOpen;
        std::optional<bool> requeueAfterTurn;
        std::optional<qint64> completedTurns;
        std::optional<QList<QueueParticipant>> queue;
        bool clearCurrentSpeaker = false;
    };
    // Every other field, the receipt time included, is copied unchanged.
    QueueState copyWith(const Changes &changes) const;

    // 1-based place of the user's first entry in the line.
    std::optional<int> getQueuePosition(qint64 userId) const;
    bool isUserInQueue(qint64 userId) const { return getQueuePosition(userId).has_value(); }
    // Seconds left in the current turn as of now, 0 to 86,400; ask again as time passes.
    qint64 effectiveRemainingSec() const;

    QString channelIdText() const { return QString::number(channelId); }
    QString academyIdText() const { return QString::number(academyId); }
    int turnDurationSecInt() const { return int(std::clamp<qint64>(turnDurationSec, INT_MIN, INT_MAX)); }
    bool hasCurrentSpeaker() const { return currentSpeaker.has_value(); }

    bool operator==(const QueueState &) const = default;
};

Q_DECLARE_METATYPE(QueueState)
