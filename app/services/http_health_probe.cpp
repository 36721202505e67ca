#include "services/http_health_probe.h"

#include "utils/app_timer.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

struct HttpHealthProbe::Run {
    QNetworkAccessManager *manager = nullptr;
    QNetworkReply *reply = nullptr;
    quint64 timerId = 0;
    Done done;
};

HttpHealthProbe::HttpHealthProbe(AppTimer *timer, QObject *parent)
    : QObject(parent), m_timer(timer ? timer : &AppTimer::current())
{
}

HttpHealthProbe::~HttpHealthProbe()
{
    for (Run *run : std::as_const(m_runs)) {
        m_timer->cancel(run->timerId);
        run->reply->disconnect(this);
        delete run->manager; // takes the reply with it
        delete run;
    }
}

void HttpHealthProbe::probe(const QUrl &url, Done done)
{
    const quint64 id = m_nextRun++;
    auto *run = new Run;
    run->done = std::move(done);
    // A fresh manager is a fresh connection: nothing shared with the REST client's pool.
    run->manager = new QNetworkAccessManager(this);
    run->manager->setAutoDeleteReplies(false);

    QNetworkRequest request(url);
    request.setRawHeader("Accept", "application/json");
    // A redirect is an answer of its own (3xx counts as healthy); never follow it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::ConnectionCacheExpiryTimeoutSecondsAttribute, 0);
    run->reply = run->manager->get(request);
    m_runs.insert(id, run);

    armTimer(id, kConnectTimeoutMs, QStringLiteral("connection timed out"));
    connect(run->reply, &QNetworkReply::requestSent, this, [this, id] {
        armTimer(id, kAnswerTimeoutMs, QStringLiteral("no answer in time"));
    });
    auto statusOf = [](QNetworkReply *reply) -> std::optional<int> {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid())
            return std::nullopt;
        return status.toInt();
    };
    QNetworkReply *reply = run->reply;
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, id, reply, statusOf] {
        if (const auto status = statusOf(reply))
            finish(id, status, QString());
    });
    connect(reply, &QNetworkReply::finished, this, [this, id, reply, statusOf] {
        if (const auto status = statusOf(reply)) {
            finish(id, status, QString());
            return;
        }
        // Transport-level failures (refused, reset, unknown host, socket time-out) are below 100.
        const bool socketError = reply->error() > QNetworkReply::NoError && reply->error() < 100;
        finish(id, std::nullopt,
               (socketError ? QStringLiteral("[Connectivity] Health check socket error: ")
                            : QStringLiteral("[Connectivity] Health check error: "))
                   + reply->errorString());
    });
}

void HttpHealthProbe::armTimer(quint64 runId, int delayMs, const QString &reason)
{
    Run *run = m_runs.value(runId);
    if (!run)
        return;
    m_timer->cancel(run->timerId);
    run->timerId = m_timer->schedule(delayMs, [this, runId, reason] {
        if (Run *r = m_runs.value(runId))
            r->timerId = 0;
        finish(runId, std::nullopt, QStringLiteral("[Connectivity] Health check error: ") + reason);
    });
}

void HttpHealthProbe::finish(quint64 runId, std::optional<int> status, const QString &logLine)
{
    Run *run = m_runs.take(runId);
    if (!run)
        return;
    m_timer->cancel(run->timerId);
    run->reply->disconnect(this);
    run->reply->abort(); // the body is not wanted; close the connection now
    run->reply->deleteLater();
    run->manager->deleteLater();
    if (!logLine.isEmpty())
        qDebug().noquote() << logLine;
    const Done done = std::move(run->done);
    delete run;
    done(status);
}
