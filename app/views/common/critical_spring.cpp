#include "views/common/critical_spring.h"

#include <cmath>

CriticalSpring::CriticalSpring(double stiffness, double from, double to, double velocity)
    : m_to(to), m_w(std::sqrt(stiffness)), m_c1(from - to), m_c2(velocity + m_w * (from - to))
{
}

double CriticalSpring::x(double t) const
{
    return m_to + (m_c1 + m_c2 * t) * std::exp(-m_w * t);
}

double CriticalSpring::dx(double t) const
{
    return (m_c2 - m_w * (m_c1 + m_c2 * t)) * std::exp(-m_w * t);
}

bool CriticalSpring::isDone(double t) const
{
    return std::abs(x(t) - m_to) < kDistanceTolerance && std::abs(dx(t)) < kVelocityTolerance;
}
