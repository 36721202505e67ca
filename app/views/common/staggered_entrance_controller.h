#pragma once

#include "utils/app_timer.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The entrance of one list item, decided once when the item is first placed: an item placed
// under reduced motion, or in a list already scrolled away from its start, shows plainly;
// otherwise it starts after step x its index (capped), on the app timer.
class StaggeredEntranceController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int index READ index WRITE setIndex NOTIFY indexChanged)
    Q_PROPERTY(int step READ step WRITE setStep NOTIFY stepChanged)
    Q_PROPERTY(int cap READ cap WRITE setCap NOTIFY capChanged)
    Q_PROPERTY(bool armed READ armed NOTIFY armedChanged)
    Q_PROPERTY(bool started READ started NOTIFY startedChanged)
public:
    // A list scrolled further than this from its start places its items without an entrance.
    static constexpr double kScrolledSlop = 8;

    explicit StaggeredEntranceController(QObject *parent = nullptr) : QObject(parent) {}
    ~StaggeredEntranceController() override;

    static int delayFor(int index, int step, int cap);
    static bool animates(bool reducedMotion, double scrolledDistance)
    {
        return !reducedMotion && scrolledDistance <= kScrolledSlop;
    }

    int index() const { return m_index; }
    void setIndex(int index);
    int step() const { return m_step; }
    void setStep(int step);
    int cap() const { return m_cap; }
    void setCap(int cap);
    bool armed() const { return m_armed; }
    bool started() const { return m_started; }

    // The first placement; later calls do nothing. `scrolledDistance` is how far the nearest
    // enclosing scroll view is from its start (0 without one).
    Q_INVOKABLE void place(double scrolledDistance);

signals:
    void indexChanged();
    void stepChanged();
    void capChanged();
    void armedChanged();
    void startedChanged();

private:
    void start();

    int m_index = 0;
    int m_step = 14;
    int m_cap = 4;
    bool m_placed = false;
    bool m_armed = false;
    bool m_started = false;
    AppTimer::Id m_delay = 0;
    AppTimer *m_delayTimer = nullptr;
};
