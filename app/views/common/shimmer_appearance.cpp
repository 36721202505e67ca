#include "views/common/shimmer_appearance.h"

#include "config/motion_policy.h"
#include "config/theme.h"

ShimmerAppearance::ShimmerAppearance(QObject *parent) : QObject(parent)
{
    connect(&MotionPolicy::instance(), &MotionPolicy::reduceMotionChanged, this, &ShimmerAppearance::sync);
    connect(&Theme::instance(), &Theme::themeChanged, this, &ShimmerAppearance::dependenciesChanged);
}

ShimmerAppearance::~ShimmerAppearance()
{
    cancelWait();
}

void ShimmerAppearance::setDelay(int ms)
{
    if (m_delay == ms)
        return;
    m_delay = ms;
    emit delayChanged();
    sync();
}

void ShimmerAppearance::componentComplete()
{
    m_complete = true;
    sync();
}

void ShimmerAppearance::dependenciesChanged()
{
    if (!MotionPolicy::reduceMotion() && !m_pulsing)
        sync();
}

void ShimmerAppearance::sync()
{
    if (!m_complete)
        return;
    cancelWait();
    if (MotionPolicy::reduceMotion()) {
        setState(true, false);
    } else if (m_delay <= 0 || m_shown) {
        setState(true, true);
    } else {
        // The timer that scheduled the wait is the one that must cancel it, even if a test
        // swaps the current timer meanwhile.
        m_waitTimer = &AppTimer::current();
        m_wait = m_waitTimer->schedule(m_delay, [this] {
            m_wait = 0;
            m_waitTimer = nullptr;
            if (!MotionPolicy::reduceMotion())
                setState(true, true);
        });
    }
}

void ShimmerAppearance::cancelWait()
{
    if (m_wait && m_waitTimer)
        m_waitTimer->cancel(m_wait);
    m_wait = 0;
    m_waitTimer = nullptr;
}

void ShimmerAppearance::setState(bool shown, bool pulsing)
{
    const bool shownChange = m_shown != shown;
    const bool pulsingChange = m_pulsing != pulsing;
    m_shown = shown;
    m_pulsing = pulsing;
    if (shownChange)
        emit shownChanged();
    if (pulsingChange)
        emit pulsingChanged();
}
