#include "dev_server.h"

#include "community_routes.h"

#include <QHttpServerResponder>

DevServer::DevServer(const QString &dataDir) : m_store(dataDir)
{
    m_router.get(QStringLiteral("/api/v1/health"), [](const DevRequest &) {
        return QHttpServerResponse(QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")}});
    });
    CommunityRoutes::install(m_router, m_store);

    m_http.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        std::optional<QHttpServerResponse> response = m_router.dispatch(request);
        if (!response) {
            responder.write(QJsonDocument(QJsonObject{{QStringLiteral("error"), QStringLiteral("not_found")}}),
                            QHttpServerResponder::StatusCode::NotFound);
            return;
        }
        response->write(std::move(responder));
    });
}

quint16 DevServer::listen(const QHostAddress &address, quint16 port)
{
    m_address = address;
    m_port = m_http.listen(address, port);
    return m_port;
}

QUrl DevServer::baseUrl() const
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(m_address.toString());
    url.setPort(m_port);
    return url;
}
