#include "models/queue_state.h"

#include "models/json_read.h"
#include "utils/voice_timing_helper.h"
#include "utils/app_clock.h"

#include <QJsonArray>
#include <QtNumeric>
#include <limits>

namespace {

using L = QLatin1StringView;
constexpr qint64 kMaxRemainingSec = 86'400;

qint64 clampRemaining(qint64 seconds)
{
    return std::clamp<qint64>(seconds, 0, kMaxRemainingSec);
}

// Turn times: 0 when missing or below 1; seconds become milliseconds. An expiry is a deadline,
// so it skips the near-future rounding to now that start times get: that would swallow the
// last 5 seconds of every turn.
qint64 turnTime(const QJsonValue &value, bool deadline)
{
    const qint64 n = JsonRead::int64(value, 0);
    if (n < 1)
        return 0;
    if (deadline)
        return n < 10'000'000'000LL ? n * 1000 : n;
    return VoiceTimingHelper::normalizeTimestampMs(QJsonValue(n));
}

} // namespace

QueueState QueueState::fromJson(const QJsonObject &json)
{
    QueueState q;
    q.channelId = JsonRead::int64(json.value(L("channel_id")), 0);
    q.academyId = JsonRead::int64(json.value(L("academy_id")), 0);
    q.topic = JsonRead::string(json.value(L("topic")), QString());
    q.turnDurationSec = JsonRead::int64(json.value(L("turn_duration_sec")), 120);
    q.autoAdvance = JsonRead::boolean(json.value(L("auto_advance")), true);
    q.isQueueOpen = JsonRead::boolean(json.value(L("is_queue_open")), true);
    q.requeueAfterTurn = JsonRead::boolean(json.value(L("requeue_after_turn")), false);
    q.completedTurns = JsonRead::int64(json.value(L("completed_turns")), 0);
    const QJsonValue speaker = json.value(L("current_speaker"));
    if (speaker.isObject())
        q.currentSpeaker = QueueParticipant::fromJson(speaker.toObject());
    q.turnStartedAt = turnTime(json.value(L("turn_started_at")), false);
    q.turnExpiresAt = turnTime(json.value(L("turn_expires_at")), true);
    q.isPaused = JsonRead::boolean(json.value(L("is_paused")), false);
    q.remainingSec = JsonRead::int64(json.value(L("remaining_sec")), 0);
    q.pausedRemainingSec = JsonRead::int64(json.value(L("paused_remaining_sec")), 0);
    const QJsonArray line = JsonRead::array(json.value(L("queue")));
    q.queue.reserve(line.size());
    for (const QJsonValue &entry : line) {
        if (entry.isObject())
            q.queue.append(QueueParticipant::fromJson(entry.toObject()));
    }
    q.receivedAtMs = AppClock::nowMs();
    return q;
}

OrderedJson QueueState::toJson() const
{
    OrderedJson out = OrderedJson::object();
    out.insert(QStringLiteral("channel_id"), channelId);
    out.insert(QStringLiteral("academy_id"), academyId);
    out.insert(QStringLiteral("topic"), topic);
    out.insert(QStringLiteral("turn_duration_sec"), turnDurationSec);
    out.insert(QStringLiteral("auto_advance"), autoAdvance);
    out.insert(QStringLiteral("is_queue_open"), isQueueOpen);
    out.insert(QStringLiteral("requeue_after_turn"), requeueAfterTurn);
    out.insert(QStringLiteral("completed_turns"), completedTurns);
    if (currentSpeaker)
        out.insert(QStringLiteral("current_speaker"), currentSpeaker->toJson());
    out.insert(QStringLiteral("turn_started_at"), turnStartedAt);
    out.insert(QStringLiteral("turn_expires_at"), turnExpiresAt);
    out.insert(QStringLiteral("is_paused"), isPaused);
    out.insert(QStringLiteral("remaining_sec"), remainingSec);
    out.insert(QStringLiteral("paused_remaining_sec"), pausedRemainingSec);
    OrderedJson line = OrderedJson::array();
    for (const QueueParticipant &p : queue)
        line.append(p.toJson());
    out.insert(QStringLiteral("queue"), std::move(line));
    return out;
}

QueueState QueueState::copyWith(const Changes &c) const
{
    QueueState q = *this;
    q.topic = c.topic.value_or(topic);
    q.turnDurationSec = c.turnDurationSec.value_or(turnDurationSec);
    q.autoAdvance = c.autoAdvance.value_or(autoAdvance);
    q.isQueueOpen = c.isQueueOpen.value_or(isQueueOpen);
    q.requeueAfterTurn = c.requeueAfterTurn.value_or(requeueAfterTurn);
    q.completedTurns = c.completedTurns.value_or(completedTurns);
    if (c.queue)
        q.queue = *c.queue;
    if (c.clearCurrentSpeaker)
        q.currentSpeaker.reset();
    return q;
}

std::optional<int> QueueState::getQueuePosition(qint64 userId) const
{
    for (qsizetype i = 0; i < queue.size(); ++i) {
        if (queue.at(i).userId == userId)
            return int(i + 1);
    }
    return std::nullopt;
}

qint64 QueueState::effectiveRemainingSec() const
{
    if (!currentSpeaker)
        return 0;
    if (isPaused)
        return clampRemaining(pausedRemainingSec > 0 ? pausedRemainingSec : remainingSec);
    const qint64 now = AppClock::nowMs();
    if (remainingSec > 0) {
        // Overflow-checked: the clock may jump either way between receipt and now.
        qint64 elapsedMs = 0;
        if (qSubOverflow(now, receivedAtMs, &elapsedMs))
            elapsedMs = now < receivedAtMs ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        qint64 left = 0;
        if (qSubOverflow(remainingSec, elapsedMs / 1000, &left))
            left = elapsedMs < 0 ? kMaxRemainingSec : 0;
        return clampRemaining(left);
    }
    if (turnExpiresAt > 0) {
        qint64 leftMs = 0;
        if (qSubOverflow(turnExpiresAt, now, &leftMs))
            leftMs = now < 0 ? std::numeric_limits<qint64>::max() : 0;
        if (leftMs <= 0)
            return 0;
        return clampRemaining(leftMs / 1000 + (leftMs % 1000 != 0 ? 1 : 0));
    }
    return 0;
}
