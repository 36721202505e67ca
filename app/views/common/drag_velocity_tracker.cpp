#include "views/common/drag_velocity_tracker.h"

#include <array>
#include <cmath>
#include <optional>

namespace {
// The slope at t = 0 of the least-squares quadratic through (t, v); none when the times do not
// determine one.
std::optional<double> quadraticSlope(const QList<double> &t, const QList<double> &v)
{
    // Normal equations of a + b t + c t^2.
    std::array<std::array<double, 4>, 3> m{};
    for (qsizetype i = 0; i < t.size(); ++i) {
        const double p[3] = {1, t[i], t[i] * t[i]};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c)
                m[r][c] += p[r] * p[c];
            m[r][3] += p[r] * v[i];
        }
    }
    for (int col = 0; col < 3; ++col) {
        int pivot = col;
        for (int r = col + 1; r < 3; ++r)
            if (std::abs(m[r][col]) > std::abs(m[pivot][col]))
                pivot = r;
        if (std::abs(m[pivot][col]) < 1e-9)
            return std::nullopt;
        std::swap(m[col], m[pivot]);
        for (int r = 0; r < 3; ++r) {
            if (r == col)
                continue;
            const double f = m[r][col] / m[col][col];
            for (int c = col; c < 4; ++c)
                m[r][c] -= f * m[col][c];
        }
    }
    return m[1][3] / m[1][1];
}
} // namespace

void DragVelocityTracker::add(qint64 timeMs, const QPointF &position)
{
    m_samples.append({timeMs, position});
    if (m_samples.size() > kHistorySize)
        m_samples.removeFirst();
}

DragVelocityTracker::Estimate DragVelocityTracker::estimate(qint64 releaseMs) const
{
    if (m_samples.isEmpty() || releaseMs - m_samples.last().timeMs > kStoppedMs)
        return {};
    const Sample &newest = m_samples.last();
    QList<double> times, xs, ys;
    const Sample *oldest = &newest;
    const Sample *previous = &newest;
    for (qsizetype i = m_samples.size() - 1; i >= 0; --i) {
        const Sample &s = m_samples[i];
        const qint64 age = newest.timeMs - s.timeMs;
        const qint64 gap = std::abs(previous->timeMs - s.timeMs);
        previous = &s;
        if (age > kHorizonMs || gap > kStoppedMs)
            break;
        oldest = &s;
        // Times in milliseconds before the newest sample, positions relative to it.
        times.append(-double(age));
        xs.append(s.position.x() - newest.position.x());
        ys.append(s.position.y() - newest.position.y());
    }
    Estimate e;
    e.offset = newest.position - oldest->position;
    if (times.size() >= kMinSamples) {
        const auto vx = quadraticSlope(times, xs);
        const auto vy = quadraticSlope(times, ys);
        if (vx && vy)
            e.velocity = QPointF(*vx * 1000, *vy * 1000);
    }
    return e;
}
