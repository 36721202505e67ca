#include "views/common/staggered_entrance_controller.h"

#include "config/motion_policy.h"

#include <algorithm>

StaggeredEntranceController::~StaggeredEntranceController()
{
    if (m_delay && m_delayTimer)
        m_delayTimer->cancel(m_delay);
}

int StaggeredEntranceController::delayFor(int index, int step, int cap)
{
    return step * std::clamp(index, 0, std::max(cap, 0));
}

void StaggeredEntranceController::setIndex(int index)
{
    if (m_index != index) {
        m_index = index;
        emit indexChanged();
    }
}

void StaggeredEntranceController::setStep(int step)
{
    if (m_step != step) {
        m_step = step;
        emit stepChanged();
    }
}

void StaggeredEntranceController::setCap(int cap)
{
    if (m_cap != cap) {
        m_cap = cap;
        emit capChanged();
    }
}

void StaggeredEntranceController::place(double scrolledDistance)
{
    if (m_placed)
        return;
    m_placed = true;
    if (!animates(MotionPolicy::reduceMotion(), scrolledDistance))
        return;
    m_armed = true;
    emit armedChanged();
    const int delay = delayFor(m_index, m_step, m_cap);
    if (m_cap > 0 && delay > 0) {
        m_delayTimer = &AppTimer::current();
        m_delay = m_delayTimer->schedule(delay, [this] {
            m_delay = 0;
            m_delayTimer = nullptr;
            start();
        });
    } else {
        start();
    }
}

void StaggeredEntranceController::start()
{
    m_started = true;
    emit startedChanged();
}
