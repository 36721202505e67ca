#pragma once

#include "utils/app_timer.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

// When a skeleton becomes visible and whether its pulse runs. It waits the appearance delay on
// the app timer first, so a skeleton replaced within that time is never seen; under reduced
// motion, or with no delay, it shows at once. A theme change during the wait starts it again.
class ShimmerAppearance : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(int delay READ delay WRITE setDelay NOTIFY delayChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
    Q_PROPERTY(bool pulsing READ pulsing NOTIFY pulsingChanged)
    // Showing after a wait fades in; with no delay there is no fade.
    Q_PROPERTY(bool fades READ fades NOTIFY delayChanged)
public:
    explicit ShimmerAppearance(QObject *parent = nullptr);
    ~ShimmerAppearance() override;

    int delay() const { return m_delay; }
    void setDelay(int ms);
    bool shown() const { return m_shown; }
    bool pulsing() const { return m_pulsing; }
    bool fades() const { return m_delay > 0; }

    void classBegin() override {}
    void componentComplete() override;

    // What the skeleton draws with changed (the theme): restarts a wait that is still pending.
    Q_INVOKABLE void dependenciesChanged();

signals:
    void delayChanged();
    void shownChanged();
    void pulsingChanged();

private:
    void sync();
    void cancelWait();
    void setState(bool shown, bool pulsing);

    int m_delay = 140;
    bool m_complete = false;
    bool m_shown = false;
    bool m_pulsing = false;
    AppTimer::Id m_wait = 0;
    AppTimer *m_waitTimer = nullptr;
};
