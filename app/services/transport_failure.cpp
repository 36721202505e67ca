#include "services/transport_failure.h"

#include <QNetworkReply>

std::optional<TransportFailure> TransportFailure::of(const QNetworkReply &reply)
{
    const QNetworkReply::NetworkError error = reply.error();
    if (error == QNetworkReply::NoError)
        return std::nullopt;
    const QString text = reply.errorString();
    switch (error) {
    case QNetworkReply::SslHandshakeFailedError:
        return TransportFailure{Kind::tls, QStringLiteral("TLS error: ") + text};
    case QNetworkReply::TooManyRedirectsError:
    case QNetworkReply::InsecureRedirectError:
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolFailure:
        return TransportFailure{Kind::http, QStringLiteral("HTTP error: ") + text};
    case QNetworkReply::OperationCanceledError:
        return TransportFailure{Kind::cancelled, text};
    default:
        break;
    }
    if (error < QNetworkReply::ContentAccessDenied) // connection and proxy errors
        return TransportFailure{Kind::network, QStringLiteral("Network error: ") + text};
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return TransportFailure{Kind::http, QStringLiteral("HTTP error: ") + text};
    return std::nullopt;
}
