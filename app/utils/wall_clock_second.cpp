#include "utils/wall_clock_second.h"

#include "utils/voice_timing_helper.h"

WallClockSecond::WallClockSecond(QObject *parent) : QObject(parent)
{
    setActive(true);
}

WallClockSecond::~WallClockSecond()
{
    if (m_handle)
        VoiceTimingHelper::secondTick().removeListener(m_handle);
}

void WallClockSecond::setActive(bool active)
{
    if (active == this->active())
        return;
    WallClockSecondTicker &ticker = VoiceTimingHelper::secondTick();
    if (active) {
        m_handle = ticker.addListener([this] { emit valueChanged(); });
        emit valueChanged(); // the ticker refreshed its second on start
    } else {
        ticker.removeListener(m_handle);
        m_handle = 0;
    }
    emit activeChanged();
}

qint64 WallClockSecond::value() const
{
    return VoiceTimingHelper::secondTick().value();
}
