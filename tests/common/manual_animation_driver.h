#pragma once

#include <QAnimationDriver>
#include <QCoreApplication>

// Animation time that moves only when a test advances it (install() to take over the clock).
class ManualAnimationDriver : public QAnimationDriver {
public:
    qint64 elapsed() const override { return m_ms; }
    // Counted from each start, as the animation timer expects of a driver.
    void start() override
    {
        m_ms = 0;
        QAnimationDriver::start();
    }
    void advanceBy(int ms)
    {
        // Newly started animations join the timer over two queued hops.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        // While nothing animates the timer has stopped this driver: no time passes for it.
        if (!isRunning())
            return;
        m_ms += ms;
        advance();
    }

private:
    qint64 m_ms = 0;
};
