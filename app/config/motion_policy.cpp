#include "config/motion_policy.h"

#include <QSettings>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

MotionPolicy &MotionPolicy::instance()
{
    static MotionPolicy policy;
    return policy;
}

bool MotionPolicy::platformReduceMotion()
{
#ifdef Q_OS_WIN
    BOOL animations = TRUE;
    if (SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animations, 0))
        return !animations;
    return false;
#else
    return QSettings().value(QStringLiteral("accessibility/reduceMotion"), false).toBool();
#endif
}

bool MotionPolicy::reduceMotion()
{
    MotionPolicy &p = instance();
    if (!p.m_read)
        p.update();
    return p.m_current;
}

void MotionPolicy::setOverride(std::optional<bool> reduce)
{
    instance().m_override = reduce;
    instance().update();
}

void MotionPolicy::refresh()
{
    instance().m_read = false;
    instance().update();
}

void MotionPolicy::update()
{
    if (!m_read) {
        m_platform = platformReduceMotion();
        m_read = true;
    }
    const bool next = m_override.value_or(m_platform);
    if (next != m_current) {
        m_current = next;
        emit reduceMotionChanged(next);
    }
}
