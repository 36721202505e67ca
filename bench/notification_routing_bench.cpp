// 100,000 mixed notification payloads (ids as numbers and as text, aliases, action URLs of
// every form) through the payload reader, the action URL grammar and the routing decision,
// against bare QVariantMap look-ups of the same keys in the same maps. Median of seven runs.
#include "ratio_reporter.h"
#include "views/home/internal_action_url.h"
#include "views/home/notification_payload.h"
#include "views/home/notification_route.h"

#include <QList>
#include <QVariantMap>

namespace {
QList<QVariantMap> makePayloads(int count)
{
    QList<QVariantMap> payloads;
    payloads.reserve(count);
    for (int i = 0; i < count; ++i) {
        const qlonglong id = 1300000000000000000LL + i;
        switch (i % 8) {
        case 0:
            payloads.append({{"type", "dm"}, {"partner_id", id}, {"message_id", QString::number(id + 1)}});
            break;
        case 1:
            payloads.append({{"type", "channel"}, {"academy_id", id}, {"channel_id", QString::number(id)}, {"message_id", id + 2}});
            break;
        case 2:
            payloads.append({{"navType", "grade"}, {"academyId", QString::number(id)}, {"assignmentId", id}});
            break;
        case 3:
            payloads.append({{"type", "feedback"}, {"lesson_id", id}, {"session", QString::number(i)}});
            break;
        case 4:
            payloads.append({{"type", "system_notification"}, {"action_url", QStringLiteral("/wallet?from=%1").arg(i)}});
            break;
        case 5:
            payloads.append({{"type", "broadcast"}, {"url", QStringLiteral("korvel://channels/%1/messages/%2").arg(id).arg(i + 1)}});
            break;
        case 6:
            payloads.append({{"type", "promo"}, {"actionUrl", QStringLiteral("https://example.org/offer/%1").arg(i)}});
            break;
        default:
            payloads.append({{"type", "stage"}, {"channelId", id}, {"post_id", QVariant::fromValue(nullptr)}, {"postId", 12.0}});
            break;
        }
    }
    return payloads;
}

const QList<QVariantMap> &payloads()
{
    static const QList<QVariantMap> p = makePayloads(100000);
    return p;
}

void BM_NotificationRouting(benchmark::State &state)
{
    for (auto _ : state) {
        int routes = 0;
        for (const QVariantMap &map : payloads()) {
            const NotificationPayload p = NotificationPayload::read(map);
            if (!p.actionUrl.isEmpty() && InternalActionUrl::parse(p.actionUrl).kind != InternalActionUrl::Kind::none) {
                ++routes;
                continue;
            }
            routes += int(NotificationRoute::decide(p).kind);
        }
        benchmark::DoNotOptimize(routes);
    }
}
BENCHMARK(BM_NotificationRouting)->Unit(benchmark::kMillisecond)->Repetitions(7);

void BM_BareLookups(benchmark::State &state)
{
    static const QStringList keys{
        "type", "nav_type", "navType", "partner_id", "partnerId", "sender_id", "academy_id", "academyId", "channel_id", "channelId",
        "message_id", "messageId", "dm_id", "post_id", "postId", "reply_id", "replyId", "event_id", "eventId", "lesson_id",
        "lessonId", "assignment_id", "assignmentId", "submission_id", "submissionId", "review_submission_id",
        "reviewSubmissionId", "group_id", "groupId", "action_url", "actionUrl", "url", "session_id", "sessionId", "session"};
    for (auto _ : state) {
        qsizetype found = 0;
        for (const QVariantMap &map : payloads()) {
            for (const QString &key : keys) {
                const auto it = map.constFind(key);
                found += it != map.cend() ? it->toString().size() : 0;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BareLookups)->Unit(benchmark::kMillisecond)->Repetitions(7);
} // namespace

int main(int argc, char **argv)
{
    return runBenchmarksWithRatios(argc, argv, {{"BM_NotificationRouting/repeats:7", "BM_BareLookups/repeats:7", 2.0}});
}
