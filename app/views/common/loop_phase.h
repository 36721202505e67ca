#pragma once

#include <QAbstractAnimation>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

// A repeating animation phase running 0..1 once per `period`, ticking with the display's frames
// (the animation timer). While it does not run it rests at `restPhase`; started again it goes on
// from there. The ticker is made on the first start.
class LoopPhase : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int period READ period WRITE setPeriod NOTIFY periodChanged)
    Q_PROPERTY(double restPhase READ restPhase WRITE setRestPhase NOTIFY restPhaseChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(double phase READ phase NOTIFY phaseChanged)

public:
    explicit LoopPhase(QObject *parent = nullptr);
    ~LoopPhase() override;

    int period() const { return m_period; }
    void setPeriod(int ms);
    double restPhase() const { return m_restPhase; }
    void setRestPhase(double phase);
    bool running() const { return m_running; }
    void setRunning(bool running);
    double phase() const { return m_running ? m_phase : m_restPhase; }
    // Whether the ticker exists (it is made on the first start).
    bool hasTicker() const { return m_ticker != nullptr; }

signals:
    void periodChanged();
    void restPhaseChanged();
    void runningChanged();
    void phaseChanged();

private:
    class Ticker;
    void tick(int elapsedMs);

    int m_period = 1000;
    double m_restPhase = 0;
    bool m_running = false;
    double m_phase = 0;
    double m_startPhase = 0;
    std::unique_ptr<QAbstractAnimation> m_ticker;
};
