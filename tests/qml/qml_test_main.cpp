#include "config/app_fonts.h"
#include "config/motion_policy.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

// Seams the QML tests reach through the context property TestHooks.
class TestHooks : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void setReduceMotion(bool reduce) { MotionPolicy::setOverride(reduce); }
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
