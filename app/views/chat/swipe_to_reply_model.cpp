#include "views/chat/swipe_to_reply_model.h"

#include <algorithm>
#include <cmath>

double SwipeToReplyModel::visualOffset(double raw)
{
    const double mapped = raw <= triggerOffset ? raw : triggerOffset + (raw - triggerOffset) * resistance;
    return std::clamp(mapped, 0.0, offsetLimit);
}

double SwipeToReplyModel::rawDistance(double offset)
{
    return offset <= triggerOffset ? offset : triggerOffset + (offset - triggerOffset) / resistance;
}

double SwipeToReplyModel::progress() const
{
    return std::clamp(m_offset / triggerOffset, 0.0, 1.0);
}

void SwipeToReplyModel::start()
{
    m_raw = rawDistance(m_offset);
}

bool SwipeToReplyModel::update(double dx)
{
    m_raw = std::clamp(m_raw - dx, 0.0, rawLimit);
    const double next = visualOffset(m_raw);
    if (std::abs(next - m_offset) < minStep)
        return false;
    bool ticked = false;
    if (next >= triggerOffset && !m_armed) {
        m_armed = true;
        ticked = true;
    } else if (next < triggerOffset && m_armed) {
        m_armed = false;
    }
    m_offset = next;
    emit offsetChanged();
    return ticked;
}

bool SwipeToReplyModel::end()
{
    const bool wasArmed = m_armed;
    m_armed = false;
    m_raw = 0;
    emit offsetChanged();
    return wasArmed;
}

void SwipeToReplyModel::cancel()
{
    m_armed = false;
    m_raw = 0;
    emit offsetChanged();
}

void SwipeToReplyModel::setOffset(double offset)
{
    if (offset == m_offset)
        return;
    m_offset = offset;
    emit offsetChanged();
}
