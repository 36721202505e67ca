#pragma once

#include "utils/app_timer.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The press-and-hold rule of a stepper button: a tap steps once; a held button starts repeating
// after 340 ms and speeds up (115 ms apart for six steps, 70 ms for eight, then 42 ms). Releasing
// over the button adds the tap's step; sliding off, cancelling or disabling stops without one.
class AppHoldStepper : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool pressed READ pressed NOTIFY pressedChanged)
public:
    static constexpr int kHoldMs = 340;
    static constexpr int kSlowRepeatMs = 115;
    static constexpr int kMediumRepeatMs = 70;
    static constexpr int kFastRepeatMs = 42;

    explicit AppHoldStepper(QObject *parent = nullptr);
    ~AppHoldStepper() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool pressed() const { return m_pressed; }
    int repeatCount() const { return m_repeats; }

    // The delay before the repeat that follows `repeats` steps.
    static int repeatDelayMs(int repeats);

    Q_INVOKABLE void press();
    // The press ended; over the button it counts as a tap.
    Q_INVOKABLE void release(bool overButton);
    Q_INVOKABLE void cancel();

signals:
    void step();
    void enabledChanged();
    void pressedChanged();

private:
    void tick();
    void stop();

    AppTimer &m_timer;
    AppTimer::Id m_pending = 0;
    bool m_enabled = true;
    bool m_pressed = false;
    int m_repeats = 0;
};
