#pragma once

#include "korvel_app_export.h"
#include "services/health_probe.h"

#include <QHash>
#include <QObject>

class AppTimer;
class QNetworkAccessManager;
class QNetworkReply;

// The health GET on a connection of its own, so a stuck connection of the REST client's pool
// cannot hold it: 4 s to send the request, then 5 s for the answer's status; the body is not
// read and the connection is closed at once.
class KORVEL_APP_EXPORT HttpHealthProbe final : public QObject, public HealthProbe {
    Q_OBJECT
public:
    static constexpr int kConnectTimeoutMs = 4000;
    static constexpr int kAnswerTimeoutMs = 5000;

    // timer: nullptr means AppTimer::current() at construction.
    explicit HttpHealthProbe(AppTimer *timer = nullptr, QObject *parent = nullptr);
    ~HttpHealthProbe() override;

    void probe(const QUrl &url, Done done) override;

private:
    struct Run;
    void finish(quint64 runId, std::optional<int> status, const QString &logLine);
    void armTimer(quint64 runId, int delayMs, const QString &reason);

    AppTimer *m_timer;
    QHash<quint64, Run *> m_runs;
    quint64 m_nextRun = 1;
};
