#include "config/app_fonts.h"
#include "config/motion_policy.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// Animation time that moves only when a test advances it.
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

// Seams the QML tests reach through the context property TestHooks.
class TestHooks : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void setReduceMotion(bool reduce) { MotionPolicy::setOverride(reduce); }
    // Every animation (and QML Timer) waits for advanceAnimations while the manual clock is on.
    Q_INVOKABLE void setManualAnimationClock(bool on)
    {
        if (on == m_manualClock)
            return;
        m_manualClock = on;
        if (on)
            m_driver.install();
        else
            m_driver.uninstall();
    }
    Q_INVOKABLE void advanceAnimations(int ms) { m_driver.advanceBy(ms); }

private:
    ManualAnimationDriver m_driver;
    bool m_manualClock = false;
};

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        MotionPolicy::setOverride(false);
        AppFonts::registerStartupFonts();
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("TestHooks"), &m_hooks);
    }

private:
    TestHooks m_hooks;
};

QUICK_TEST_MAIN_WITH_SETUP(korvel, Setup)

#include "qml_test_main.moc"
