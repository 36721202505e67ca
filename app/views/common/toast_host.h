#pragma once

#include "korvel_app_export.h"
#include "utils/app_timer.h"
#include "views/common/toast_type.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>

// The toast of one window: what is on screen and for how long. One at a time: a new toast
// replaces the shown one at once (no exit animation, `replaced`); the shown one hides by its
// timer on AppTimer::current(), its close button or its action (with the exit animation).
class KORVEL_APP_EXPORT ToastHost : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("One per window, made by AppToast")
    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(int kind READ kindIndex NOTIFY changed)
    Q_PROPERTY(QString actionLabel READ actionLabel NOTIFY changed)
    Q_PROPERTY(bool hasAction READ hasAction NOTIFY changed)
    // Counts the toasts shown; a view restarts its entrance when it changes.
    Q_PROPERTY(int serial READ serial NOTIFY changed)

public:
    static constexpr int kDefaultDurationMs = 3000;
    static constexpr int kErrorDurationMs = 4000;

    struct Toast {
        QString message;
        ToastType type = ToastType::info;
        QString actionLabel;
        int durationMs = kDefaultDurationMs;
        std::function<void()> onAction;
    };

    explicit ToastHost(QObject *parent = nullptr);
    ~ToastHost() override;

    void show(Toast toast);

    bool isShown() const { return m_shown; }
    QString message() const { return m_toast.message; }
    ToastType type() const { return m_toast.type; }
    int kindIndex() const { return int(m_toast.type); }
    QString actionLabel() const { return m_hasAction ? m_toast.actionLabel : QString(); }
    // Only a toast given both a label and an action shows the action button.
    bool hasAction() const { return m_hasAction; }
    int serial() const { return m_serial; }

    // The close button: hides the toast.
    Q_INVOKABLE void close();
    // The action button: hides the toast, then runs its action.
    Q_INVOKABLE void activateAction();

signals:
    void changed();
    // The shown toast was swapped for a new one: the old one leaves without its exit animation.
    void replaced();

private:
    void cancelTimer();
    void hide();

    Toast m_toast;
    bool m_shown = false;
    bool m_hasAction = false;
    int m_serial = 0;
    AppTimer *m_timer = nullptr;
    AppTimer::Id m_timerId = 0;
};
