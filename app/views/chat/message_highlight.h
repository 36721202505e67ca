#pragma once

#include "korvel_app_export.h"
#include "utils/app_timer.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The message pulsing after a jump, for three seconds. A second jump moves it and restarts the
// time. The id reaches QML as text.
class KORVEL_APP_EXPORT MessageHighlight : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString messageId READ messageIdText NOTIFY changed)

public:
    static constexpr int durationMs = 3000;

    explicit MessageHighlight(QObject *parent = nullptr);
    ~MessageHighlight() override;

    Q_INVOKABLE void trigger(const QString &messageId) { trigger(messageId.toLongLong()); }
    void trigger(qint64 messageId);
    // Ends the highlight at once (the window's end).
    void cancel();

    std::optional<qint64> messageId() const { return m_messageId; }
    QString messageIdText() const { return m_messageId ? QString::number(*m_messageId) : QString(); }

signals:
    void changed();

private:
    void stopTimer();

    std::optional<qint64> m_messageId;
    AppTimer *m_timer = nullptr; // the timer the pending callback was scheduled on
    AppTimer::Id m_timerId = 0;
};
