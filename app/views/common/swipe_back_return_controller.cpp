#include "views/common/swipe_back_return_controller.h"

#include <algorithm>
#include <cmath>

namespace {
// NaN counts as none.
double strengthWithin(double v)
{
    return std::isnan(v) ? 0.0 : std::clamp(v, 0.0, 1.0);
}
} // namespace

void SwipeBackReturnController::activate(const QString &id, double strength)
{
    setStrength(strengthWithin(strength));
    if (m_activeId != id) {
        m_activeId = id;
        emit activeIdChanged();
    }
}

void SwipeBackReturnController::updateStrength(double strength)
{
    if (m_activeId.isEmpty())
        return;
    const double s = strengthWithin(strength);
    if (std::abs(s - m_strength) > 0.001)
        setStrength(s);
}

void SwipeBackReturnController::clear()
{
    setStrength(0);
    if (!m_activeId.isEmpty()) {
        m_activeId.clear();
        emit activeIdChanged();
    }
}

double SwipeBackReturnController::strengthFor(const QString &id) const
{
    if (id.isEmpty() || id != m_activeId || m_strength <= 0.005)
        return 0;
    return m_strength;
}

void SwipeBackReturnController::setStrength(double strength)
{
    if (m_strength == strength)
        return;
    m_strength = strength;
    emit strengthChanged();
}
