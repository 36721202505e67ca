#include "services/api_realtime_credentials.h"

#include "services/api_client.h"

#include <QDebug>
#include <QJsonObject>

ApiRealtimeCredentials::ApiRealtimeCredentials(TokenProvider tokenProvider) : m_tokenProvider(std::move(tokenProvider))
{
}

QCoro::Task<std::optional<QString>> ApiRealtimeCredentials::accessToken()
{
    if (!m_tokenProvider)
        co_return std::nullopt;
    std::optional<QString> token = co_await m_tokenProvider();
    co_return token;
}

QCoro::Task<SocketTicket> ApiRealtimeCredentials::fetchTicket()
{
    const ApiResponse response = co_await ApiClient::post(QStringLiteral("/api/v1/ws-ticket"));
    const int status = response.statusCode();
    if (status == 401)
        co_return SocketTicket::refusedBySession();
    if (status == 0 && response.error())
        qDebug().noquote() << "[WebSocketService] Notice: ticket request failed:" << *response.error();
    if (status < 200 || status > 299)
        co_return SocketTicket::none();
    const QJsonValue ticket = response.json().value(QStringLiteral("ticket"));
    if (!ticket.isUndefined() && !ticket.isNull() && !ticket.isString()) {
        qDebug() << "[WebSocketService] Notice: ticket request failed: ticket is not text";
        co_return SocketTicket::none();
    }
    const QString text = ticket.toString();
    co_return text.isEmpty() ? SocketTicket::none() : SocketTicket::issuedWith(text);
}
