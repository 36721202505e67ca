#include "config/app_fonts.h"
#include "config/assistive_technology.h"
#include "config/motion_policy.h"
#include "manual_animation_driver.h"
#include "utils/app_clock.h"
#include "utils/manual_app_timer.h"
#include "views/common/swipe_back_gesture_area.h"

#include <QAnimationDriver>
#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

// Seams the QML tests reach through the context property TestHooks.
class TestHooks : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void setReduceMotion(bool reduce) { MotionPolicy::setOverride(reduce); }
    Q_INVOKABLE void setAssistiveTechnology(bool active) { AssistiveTechnology::setOverride(active); }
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

    // Virtual time for the app timer; turn it off only after the objects that scheduled on it.
    Q_INVOKABLE void useManualTimer(bool on)
    {
        m_timer.reset();
        if (on)
            m_timer = std::make_unique<ManualAppTimer>();
    }
    Q_INVOKABLE void advanceTimer(int ms) { if (m_timer) m_timer->advance(ms); }

    // The time swipe gestures stamp their pointer samples with; a negative value returns to the
    // events' own.
    Q_INVOKABLE void setPointerTimeMs(double ms)
    {
        SwipeBackGestureArea::setTimeOverride(ms < 0 ? std::nullopt : std::optional<qint64>(qint64(ms)));
    }

    // A fixed "now" (ISO 8601 with its offset) and local zone (an IANA name); "" restores the
    // system's.
    Q_INVOKABLE void setNow(const QString &iso)
    {
        const QDateTime now = QDateTime::fromString(iso, Qt::ISODateWithMs);
        AppClock::setOverride(iso.isEmpty() ? std::function<QDateTime()>() : [now] { return now; });
    }
    Q_INVOKABLE void setTimeZone(const QString &zone)
    {
        AppClock::setTimeZoneOverride(zone.isEmpty() ? std::nullopt : std::optional<QTimeZone>(QTimeZone(zone.toUtf8())));
    }

private:
    ManualAnimationDriver m_driver;
    bool m_manualClock = false;
    std::unique_ptr<ManualAppTimer> m_timer;
};

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        MotionPolicy::setOverride(false);
        AppFonts::registerStartupFonts();
        // Every synthetic touch move reaches the items: Qt Quick otherwise merges the moves that
        // arrive between two frames, and tests step through gestures move by move.
        qputenv("QML_NO_TOUCH_COMPRESSION", "1");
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
