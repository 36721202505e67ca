#include "channel_fixture.h"

#include <array>

namespace {
struct FixtureSlot {
    QDateTime at;
    int author = 0;
};

// Gaps between filler messages, seconds: 300 and 359 sit exactly on and just inside the window.
constexpr std::array<int, 10> kFixtureGaps{190, 47, 720, 120, 1560, 270, 65, 2280, 300, 359};
constexpr std::array<int, 13> kFixtureAuthors{1, 1, 2, 3, 3, 3, 0, 4, 2, 1, 4, 0, 0};

const std::array<const char *, 12> kFixtureTexts{
    "Has anyone solved problem 4 from the sheet?",
    "I think the trick is to look at it modulo 3",
    "Sharing my notes from today's lecture",
    "Can we go over induction again tomorrow?",
    "The answer key says 42 but I get 41",
    "ok",
    "Thanks, that helped a lot!",
    "Practice test is up, due Friday",
    "Who is joining the study room tonight?",
    "Try drawing the triangle first, then label the angles",
    "Good luck everyone",
    "Check the pinned formula sheet"};

// Filler messages from `from` until `until`, continuing the gap and author cycles.
void fillFixture(QList<FixtureSlot> &plan, QDateTime from, const QDateTime &until, int gapScale, size_t &cycle)
{
    for (QDateTime at = from; at < until; ++cycle) {
        plan.append({at, kFixtureAuthors[cycle % kFixtureAuthors.size()]});
        at = at.addSecs(qint64(kFixtureGaps[cycle % kFixtureGaps.size()]) * gapScale);
    }
}

QDateTime fixtureAt(const QDate &day, int h, int m, int s, int ms = 0)
{
    return QDateTime(day, QTime(h, m, s, ms), Qt::UTC);
}

// Every slot of the fixture, oldest first, until at least `count` exist.
QList<FixtureSlot> fixtureSlots(const QDateTime &start, int count)
{
    QList<FixtureSlot> plan;
    size_t cycle = 0;
    const int localMidnightUtcHour = 24 - ChannelFixture::kZoneHours;
    for (QDate day = start.date(); plan.size() < count; day = day.addDays(1)) {
        if (day != start.date())
            plan.append({fixtureAt(day, 0, 0, 30), 0}); // one minute after the previous day's 23:59:30
        fillFixture(plan, std::max(start, fixtureAt(day, 1, 0, 0)), fixtureAt(day, 10, 0, 0), 1, cycle);
        // One author across the grouping window: 5:59.999 joins, 6:00.001 starts a group, 5:00 joins,
        // then one millisecond across a minute.
        for (const QDateTime &at : {fixtureAt(day, 10, 0, 0), fixtureAt(day, 10, 5, 59, 999), fixtureAt(day, 10, 12, 0),
                                    fixtureAt(day, 10, 17, 0), fixtureAt(day, 10, 17, 59, 999), fixtureAt(day, 10, 18, 0)})
            plan.append({at, 0});
        plan.append({fixtureAt(day, 10, 21, 0), 1});
        plan.append({fixtureAt(day, 10, 24, 0), 1});
        // A run of four-minute steps, sixteen minutes from first to last, is still one group.
        for (int minute = 26; minute <= 42; minute += 4)
            plan.append({fixtureAt(day, 10, minute, 0), 2});
        fillFixture(plan, fixtureAt(day, 10, 50, 0), fixtureAt(day, localMidnightUtcHour - 1, 50, 0), 1, cycle);
        // One millisecond either side of local midnight: a new local day, so a divider and a header.
        plan.append({fixtureAt(day, localMidnightUtcHour - 1, 59, 59, 999), 0});
        plan.append({fixtureAt(day, localMidnightUtcHour, 0, 0), 0});
        plan.append({fixtureAt(day, localMidnightUtcHour, 0, 30), 3});
        fillFixture(plan, fixtureAt(day, localMidnightUtcHour, 10, 0), fixtureAt(day, 23, 50, 0), 2, cycle);
        plan.append({fixtureAt(day, 23, 59, 30), 0});
    }
    return plan;
}

QString fixtureIso(const QDateTime &at)
{
    return at.toUTC().toString(Qt::ISODateWithMs);
}

QJsonArray fixtureAttachments(int index, const ChannelFixture::Spec &spec)
{
    const QString folder = spec.mediaOrigin + QStringLiteral("attachments/");
    if (index % 29 == 13) {
        const QString name = QStringLiteral("fixture-%1.png").arg(index);
        return {QJsonObject{{QStringLiteral("url"), folder + name},
                            {QStringLiteral("filename"), name},
                            {QStringLiteral("size"), 40000 + index},
                            {QStringLiteral("content_type"), QStringLiteral("image/png")},
                            {QStringLiteral("width"), 640},
                            {QStringLiteral("height"), 400},
                            {QStringLiteral("thumbnail_url"), folder + name}}};
    }
    if (index % 41 == 20) {
        const QString name = QStringLiteral("worksheet-%1.pdf").arg(index);
        return {QJsonObject{{QStringLiteral("url"), folder + name},
                            {QStringLiteral("filename"), name},
                            {QStringLiteral("size"), 120000 + index},
                            {QStringLiteral("content_type"), QStringLiteral("application/pdf")}}};
    }
    return {};
}

constexpr int kFarReplyDistance = 150;

QString fixtureContent(int index, bool hasAttachment)
{
    if (hasAttachment && index % 2 == 0)
        return QString(); // an attachment alone
    if (index % 17 == 5)
        return QStringLiteral("Summary of step %1:\n1. Read the problem twice\n2. Write what is given\n3. Find the invariant\n"
                              "4. Check small cases before the general proof")
            .arg(index);
    return QString::fromUtf8(kFixtureTexts[size_t(index) % kFixtureTexts.size()]);
}
} // namespace

QJsonArray ChannelFixture::messages(const Spec &spec)
{
    if (spec.authors.isEmpty() || spec.count <= 0)
        return {};
    QList<FixtureSlot> plan = fixtureSlots(spec.start, spec.count);
    plan.resize(spec.count);
    QList<QJsonObject> oldestFirst;
    oldestFirst.reserve(spec.count);
    for (int i = 0; i < spec.count; ++i) {
        const QJsonObject &user = spec.authors[plan[i].author % spec.authors.size()];
        const QString at = fixtureIso(plan[i].at);
        const QJsonArray attachments = fixtureAttachments(i, spec);
        QJsonObject m{{QStringLiteral("id"), spec.firstId + i},
                      {QStringLiteral("channel_id"), spec.channelId},
                      {QStringLiteral("user_id"), user.value(QStringLiteral("id"))},
                      {QStringLiteral("user"), user},
                      {QStringLiteral("content"), fixtureContent(i, !attachments.isEmpty())},
                      {QStringLiteral("reply_to_id"), QJsonValue::Null},
                      {QStringLiteral("attachments"), attachments},
                      {QStringLiteral("reactions"), QJsonArray()},
                      {QStringLiteral("is_edited"), false},
                      {QStringLiteral("created_at"), at},
                      {QStringLiteral("updated_at"), at}};
        if (i % 11 == 7) {
            QJsonObject quoted = oldestFirst[i - 3];
            quoted.remove(QStringLiteral("reply_to"));
            m.insert(QStringLiteral("reply_to_id"), quoted.value(QStringLiteral("id")));
            m.insert(QStringLiteral("reply_to"), quoted);
        } else if (i % 53 == 31 && i >= kFarReplyDistance) {
            // An answer to a message pages away, sent without its quote: the client shows the
            // placeholder until that page is loaded.
            m.insert(QStringLiteral("reply_to_id"), oldestFirst[i - kFarReplyDistance].value(QStringLiteral("id")));
        }
        oldestFirst.append(m);
    }
    QJsonArray newestFirst;
    for (auto it = oldestFirst.crbegin(); it != oldestFirst.crend(); ++it)
        newestFirst.append(*it);
    return newestFirst;
}
