#include "views/common/loop_phase.h"

#include <cmath>

class LoopPhase::Ticker : public QAbstractAnimation {
public:
    explicit Ticker(LoopPhase *owner) : m_owner(owner) {}
    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int currentTime) override { m_owner->tick(currentTime); }

private:
    LoopPhase *m_owner;
};

LoopPhase::LoopPhase(QObject *parent) : QObject(parent) {}

LoopPhase::~LoopPhase() = default;

void LoopPhase::setPeriod(int ms)
{
    ms = std::max(ms, 1);
    if (ms == m_period)
        return;
    m_period = ms;
    emit periodChanged();
}

void LoopPhase::setRestPhase(double phase)
{
    if (phase == m_restPhase)
        return;
    m_restPhase = phase;
    emit restPhaseChanged();
    if (!m_running)
        emit phaseChanged();
}

void LoopPhase::setRunning(bool running)
{
    if (running == m_running)
        return;
    m_running = running;
    if (running) {
        if (!m_ticker)
            m_ticker = std::make_unique<Ticker>(this);
        m_startPhase = m_restPhase;
        m_phase = m_restPhase;
        m_ticker->start();
    } else if (m_ticker) {
        m_ticker->stop();
    }
    emit runningChanged();
    emit phaseChanged();
}

void LoopPhase::tick(int elapsedMs)
{
    const double next = std::fmod(m_startPhase + double(elapsedMs) / m_period, 1.0);
    if (next == m_phase)
        return;
    m_phase = next;
    emit phaseChanged();
}
