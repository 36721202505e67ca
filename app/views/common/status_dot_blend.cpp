#include "views/common/status_dot_blend.h"

#include "config/app_motion.h"

#include <QEasingCurve>
#include <algorithm>

double StatusDotBlend::ease(double t)
{
    return AppMotion::standardEasing().valueForProgress(std::clamp(t, 0.0, 1.0));
}

QColor StatusDotBlend::blend(const QColor &a, const QColor &b, double e)
{
    const auto mix = [e](float x, float y) { return x + (y - x) * float(e); };
    const QColor ra = a.toRgb();
    const QColor rb = b.toRgb();
    return QColor::fromRgbF(mix(ra.redF(), rb.redF()), mix(ra.greenF(), rb.greenF()), mix(ra.blueF(), rb.blueF()),
                            mix(ra.alphaF(), rb.alphaF()));
}

bool StatusDotBlend::sync(const QString &status, const QColor &dot, const QColor &ring, bool animate, double progress)
{
    if (!m_initialised) {
        m_initialised = true;
        m_fromStatus = m_toStatus = status;
        m_fromDot = m_toDot = dot;
        m_fromRing = m_toRing = ring;
        return false;
    }
    if (status == m_toStatus && dot == m_toDot && ring == m_toRing)
        return false;
    if (!animate) {
        m_fromStatus = m_toStatus = status;
        m_fromDot = m_toDot = dot;
        m_fromRing = m_toRing = ring;
        return false;
    }
    const double e = ease(progress);
    m_fromStatus = m_toStatus;
    m_fromDot = blend(m_fromDot, m_toDot, e);
    m_fromRing = blend(m_fromRing, m_toRing, e);
    m_toStatus = status;
    m_toDot = dot;
    m_toRing = ring;
    return true;
}

QColor StatusDotBlend::dotAt(double t) const
{
    return blend(m_fromDot, m_toDot, ease(t));
}

QColor StatusDotBlend::ringAt(double t) const
{
    return blend(m_fromRing, m_toRing, ease(t));
}

QList<StatusDotBlend::Glyph> StatusDotBlend::glyphsAt(double t) const
{
    t = std::clamp(t, 0.0, 1.0);
    if (m_fromStatus != m_toStatus && t < 0.999) {
        return {{m_fromStatus, std::clamp((0.45 - t) / 0.45, 0.0, 1.0)},
                {m_toStatus, std::clamp((t - 0.15) / 0.85, 0.0, 1.0)}};
    }
    return {{m_toStatus, 1.0}};
}
