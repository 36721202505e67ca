#pragma once

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <functional>
#include <optional>

class DevRouter;
class FaultPlan;
class RequestLog;

// The way every request of one HTTP server goes: logged and exposed to armed faults in test
// mode, checked by the server's access rule, routed, then answered now, later or when released.
class HttpGate {
public:
    using Check = std::function<std::optional<QHttpServerResponse>(const QHttpServerRequest &)>;

    HttpGate(QString serverName, DevRouter &router) : m_name(std::move(serverName)), m_router(router) {}

    // Test mode only: faults and the request log.
    void setTestHooks(FaultPlan *faults, RequestLog *log)
    {
        m_faults = faults;
        m_log = log;
    }
    void setCheck(Check check) { m_check = std::move(check); }
    // Where /media/files/ is served from (shaped transfers, straight to the socket).
    void setAttachmentFolder(QString folder) { m_attachmentFolder = std::move(folder); }
    // Test mode only: control calls (/__test__/) must carry this token in kControlTokenHeader,
    // and a call with a body must say it is JSON, so no web page can reach them.
    void setControlToken(QByteArray token) { m_controlToken = std::move(token); }

    static constexpr auto kControlTokenHeader = "X-Korvel-Test-Token";

    void serve(const QHttpServerRequest &request, QHttpServerResponder &&responder);

    static QString methodName(QHttpServerRequest::Method method);

private:
    QHttpServerResponse answer(const QHttpServerRequest &request);
    std::optional<QHttpServerResponse> refuseControl(const QHttpServerRequest &request) const;

    QString m_name;
    DevRouter &m_router;
    FaultPlan *m_faults = nullptr;
    RequestLog *m_log = nullptr;
    Check m_check;
    QByteArray m_controlToken;
    QString m_attachmentFolder;
};
