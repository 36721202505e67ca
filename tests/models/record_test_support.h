#pragma once

#include "utils/app_clock.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <gtest/gtest.h>

// A test whose clock stands still at a fixed instant until it moves it.
class FixedClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppClock::setOverride([this] { return QDateTime::fromMSecsSinceEpoch(m_nowMs, Qt::UTC); });
    }
    void TearDown() override { AppClock::setOverride({}); }

    void advanceMs(qint64 ms) { m_nowMs += ms; }
    qint64 nowMs() const { return m_nowMs; }

    static QJsonObject json(const char *text) { return QJsonDocument::fromJson(QByteArray(text)).object(); }

private:
    qint64 m_nowMs = 1'767'225'600'000LL; // 2026-01-01T00:00:00Z
};

// Texts built from a seeded generator: random bytes, and random edits of well-formed seeds,
// for checking that a decoder returns on anything.
inline QList<QByteArray> garbledInputs(const QList<QByteArray> &seeds, int count)
{
    QRandomGenerator rng(20260101);
    QList<QByteArray> out;
    for (int i = 0; i < count; ++i) {
        QByteArray bytes = seeds.at(rng.bounded(int(seeds.size())));
        const int edits = 1 + rng.bounded(6);
        for (int e = 0; e < edits; ++e) {
            const int kind = rng.bounded(4);
            const int pos = bytes.isEmpty() ? 0 : rng.bounded(int(bytes.size()));
            if (kind == 0 && !bytes.isEmpty())
                bytes[pos] = char(rng.bounded(256));
            else if (kind == 1)
                bytes.insert(pos, char(rng.bounded(256)));
            else if (kind == 2 && !bytes.isEmpty())
                bytes.remove(pos, 1 + rng.bounded(4));
            else
                bytes.insert(pos, bytes.mid(rng.bounded(int(bytes.size()) + 1)));
        }
        out.append(bytes);
    }
    return out;
}
