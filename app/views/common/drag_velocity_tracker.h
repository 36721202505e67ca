#pragma once

#include <QList>
#include <QPointF>

// Estimates a pointer's velocity at release from its recent positions: a least-squares
// quadratic through the samples of the last 100 ms (at most 20, none across a pause of more
// than 40 ms), its slope at the newest sample. A pointer that rested 40 ms before the release
// has no velocity.
class DragVelocityTracker {
public:
    static constexpr int kHistorySize = 20;
    static constexpr qint64 kHorizonMs = 100;
    static constexpr qint64 kStoppedMs = 40;
    static constexpr int kMinSamples = 3;

    struct Estimate {
        QPointF velocity; // pixels per second
        QPointF offset;   // newest minus oldest sample used
    };

    void add(qint64 timeMs, const QPointF &position);
    void clear() { m_samples.clear(); }
    Estimate estimate(qint64 releaseMs) const;

private:
    struct Sample {
        qint64 timeMs;
        QPointF position;
    };
    QList<Sample> m_samples;
};
