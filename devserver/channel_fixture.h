#pragma once

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>

// A long generated channel for trying the message list: several hundred messages over a few
// days, ids rising with time, runs by one author inside and just past the five-minute grouping
// window, pairs one millisecond either side of a minute, of local midnight in Tashkent (UTC+5,
// 19:00 UTC) and of UTC midnight, and a few replies and attachments. The same input always gives
// the same messages; nothing reads the wall clock.
namespace ChannelFixture {
inline constexpr qint64 kChannelId = 1300000000000000011;
inline constexpr qint64 kAcademyId = 1100000000000000001;
inline constexpr qint64 kFirstId = 1410000000000000001;
inline constexpr int kCount = 420;
// Monday 2025-11-03, 01:00 UTC.
inline const QDateTime kStart = QDateTime(QDate(2025, 11, 3), QTime(1, 0), Qt::UTC);
// The zone whose midnights the fixture straddles, as hours east of UTC.
inline constexpr int kZoneHours = 5;

struct Spec {
    qint64 channelId = kChannelId;
    qint64 firstId = kFirstId;
    int count = kCount;
    QDateTime start = kStart;
    QList<QJsonObject> authors; // user records; the first one writes the boundary runs
    QString mediaOrigin;        // prefix of attachment addresses, ending in "/"
};

// The messages newest first, as a channel page serves them; empty without authors.
QJsonArray messages(const Spec &spec);
} // namespace ChannelFixture
