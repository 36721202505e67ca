#pragma once

#include "dev_router.h"
#include "http_gate.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QUrl>

struct DevContext;
class RequestLog;

// The stand-in Demra sign-in service on its own loopback port: /o/authorize approves the
// sample user at once and redirects to the client's loopback address, /o/token redeems codes
// (PKCE S256 required) and rotates refresh tokens, /o/revoke ends one of its own tokens (a
// refresh token with its rotation chain). Google's authorization endpoint stand-in is served
// here too.
class SignInService {
public:
    explicit SignInService(DevContext &context);

    void setTestHooks(FaultPlan *faults, RequestLog *log) { m_gate.setTestHooks(faults, log); }
    quint16 listen(const QHostAddress &address, quint16 port);
    QUrl baseUrl() const;

    // Only loopback callbacks at /callback are ever redirected to (RFC 8252).
    static bool isLoopbackRedirect(const QUrl &url);

private:
    QHttpServerResponse authorize(const DevRequest &request);
    QHttpServerResponse token(const DevRequest &request);
    QHttpServerResponse codeGrant(const QHash<QString, QString> &form);
    QHttpServerResponse refreshGrant(const QHash<QString, QString> &form);
    QHttpServerResponse tokenAnswer(qint64 userId, const QString &family, bool withRefresh);
    QHttpServerResponse revoke(const DevRequest &request);

    DevContext &m_context;
    DevRouter m_router;
    HttpGate m_gate{QStringLiteral("signin"), m_router};
    QHttpServer m_http;
    QHostAddress m_address;
    quint16 m_port = 0;
};
