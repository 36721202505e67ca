#include "config/app_fonts.h"
#include "config/motion_policy.h"
#include "manual_animation_driver.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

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
