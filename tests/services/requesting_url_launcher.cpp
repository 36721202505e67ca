#include "requesting_url_launcher.h"

#include <QNetworkReply>
#include <QNetworkRequest>

RequestingUrlLauncher::RequestingUrlLauncher()
{
    UrlLauncher::setOverride(this);
}

RequestingUrlLauncher::~RequestingUrlLauncher()
{
    UrlLauncher::setOverride(nullptr);
}

bool RequestingUrlLauncher::canLaunch(const QUrl &url) const
{
    return !refuse && url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

bool RequestingUrlLauncher::launch(const QUrl &url)
{
    m_launched.append(url);
    if (failLaunch)
        return false;
    Deferred<Visit> visit;
    m_lastVisit = visit;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    QNetworkReply *reply = m_network.get(request);
    QObject::connect(reply, &QNetworkReply::finished, reply, [reply, url, visit] {
        Visit result;
        result.launched = url;
        result.finalUrl = reply->url();
        result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
        result.body = reply->readAll();
        if (reply->error() != QNetworkReply::NoError && result.status == 0)
            result.networkError = reply->errorString();
        reply->deleteLater();
        visit.resolve(result);
    });
    return true;
}
