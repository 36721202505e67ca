#include "http_gate.h"

#include "access_rule.h"
#include "attachment_file_route.h"
#include "dev_json.h"
#include "dev_router.h"
#include "fault_plan.h"
#include "request_log.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {
constexpr auto kControlPrefix = QLatin1String("/__test__/");

struct PendingAnswer {
    QHttpServerResponder responder;
    QHttpServerResponse response;
    QPointer<QTcpSocket> socket;
};
} // namespace

QString HttpGate::methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return QStringLiteral("GET");
    case QHttpServerRequest::Method::Put: return QStringLiteral("PUT");
    case QHttpServerRequest::Method::Delete: return QStringLiteral("DELETE");
    case QHttpServerRequest::Method::Post: return QStringLiteral("POST");
    case QHttpServerRequest::Method::Head: return QStringLiteral("HEAD");
    case QHttpServerRequest::Method::Options: return QStringLiteral("OPTIONS");
    case QHttpServerRequest::Method::Patch: return QStringLiteral("PATCH");
    default: return QStringLiteral("OTHER");
    }
}

std::optional<QHttpServerResponse> HttpGate::refuseControl(const QHttpServerRequest &request) const
{
    using Status = QHttpServerResponder::StatusCode;
    const QByteArray token = AccessRule::header(request, kControlTokenHeader);
    // Compared in full whatever the first difference, so timing tells nothing of the token.
    unsigned difference = token.size() != m_controlToken.size() || m_controlToken.isEmpty();
    for (qsizetype i = 0; i < std::min(token.size(), m_controlToken.size()); ++i)
        difference |= unsigned(token[i] ^ m_controlToken[i]);
    if (difference)
        return DevJson::error(Status::Forbidden, QStringLiteral("control token required"));
    const QByteArray type = AccessRule::header(request, QByteArrayLiteral("Content-Type")).trimmed().toLower();
    const bool json = type == "application/json" || type.startsWith("application/json;");
    if ((request.method() != QHttpServerRequest::Method::Get || !request.body().isEmpty()) && !json)
        return DevJson::error(Status::UnsupportedMediaType, QStringLiteral("control calls take application/json"));
    return std::nullopt;
}

QHttpServerResponse HttpGate::answer(const QHttpServerRequest &request)
{
    if (!m_controlToken.isEmpty() && request.url().path().startsWith(kControlPrefix)) {
        if (std::optional<QHttpServerResponse> refused = refuseControl(request))
            return std::move(*refused);
    }
    if (m_check) {
        if (std::optional<QHttpServerResponse> refused = m_check(request))
            return std::move(*refused);
    }
    std::optional<QHttpServerResponse> response = m_router.dispatch(request);
    if (!response)
        return DevJson::error(QHttpServerResponder::StatusCode::NotFound, QStringLiteral("not_found"));
    return std::move(*response);
}

void HttpGate::serve(const QHttpServerRequest &request, QHttpServerResponder &&responder)
{
    const QString path = request.url().path();
    const bool control = path.startsWith(kControlPrefix);
    std::optional<FaultPlan::Fault> fault;
    if (m_faults && !control) {
        if (m_log)
            m_log->add(m_name, methodName(request.method()), path);
        fault = m_faults->takeHttp(path, methodName(request.method()));
    }

    if (fault && fault->kind == FaultPlan::Kind::Status) {
        QHttpServerResponse refused = DevJson::error(static_cast<QHttpServerResponder::StatusCode>(fault->status),
                                                     QStringLiteral("injected fault"));
        if (fault->retryAfter)
            refused.setHeader(QByteArrayLiteral("Retry-After"), QByteArray::number(*fault->retryAfter));
        refused.write(std::move(responder));
        return;
    }

    if (AttachmentFileRoute::matches(path) && !control) {
        AttachmentFileRoute::serve(m_attachmentFolder, request, std::move(responder));
        return;
    }

    QHttpServerResponse response = answer(request);
    if (!fault) {
        response.write(std::move(responder));
        return;
    }
    QPointer<QTcpSocket> socket = responder.socket();
    auto pending = std::make_shared<PendingAnswer>(PendingAnswer{std::move(responder), std::move(response), socket});
    // The client may have given up meanwhile; its socket is then gone and nothing is written.
    auto send = [pending] {
        if (pending->socket)
            pending->response.write(std::move(pending->responder));
    };
    if (fault->kind == FaultPlan::Kind::Delay)
        QTimer::singleShot(fault->delayMs, Qt::PreciseTimer, send);
    else
        m_faults->hold(send);
}
