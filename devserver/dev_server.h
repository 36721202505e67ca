#pragma once

#include "dev_context.h"
#include "dev_options.h"
#include "dev_router.h"
#include "http_gate.h"
#include "release_feed.h"
#include "request_log.h"
#include "sample_store.h"
#include "upload_store.h"

#include <QHostAddress>
#include <QHttpServer>
#include <QUrl>
#include <memory>

class SignInService;
class SocketServer;

// The local stand-in for the backend: REST under /api/v1/ answered from sample data, with the
// sign-in service and the real-time socket each on a loopback port of its own.
class DevServer {
public:
    // The origin the sample data names its pictures and files on; once listening, the server
    // answers them itself under /media/.
    static inline const QString kSampleMediaOrigin = QStringLiteral("https://cdn.korvel.uz/");

    explicit DevServer(const QString &dataDir, DevServerOptions options = {});
    ~DevServer();

    bool loadData(QString *error = nullptr);
    // The REST port actually bound (0 on failure, also when the sign-in service or the socket
    // cannot listen); port 0 picks a free one.
    quint16 listen(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    QUrl baseUrl() const;
    QUrl signInUrl() const;
    QUrl socketUrl() const;

    DevRouter &router() { return m_router; }
    const SampleStore &store() const { return m_store; }
    const DevServerOptions &options() const { return m_options; }
    // Sends later presigned uploads to a storage host (empty: back to this server).
    void setPresignTarget(const QUrl &target) { m_options.presignTarget = target; }
    // Test mode: what control calls must carry in HttpGate::kControlTokenHeader.
    QByteArray controlToken() const { return m_controlToken; }
    // Serves the sample attachments' files from `folder` (tests make theirs at set-up).
    void setAttachmentFolder(const QString &folder) { m_gate.setAttachmentFolder(folder); }

private:
    void resetProfile();

    DevServerOptions m_options;
    SampleStore m_store;
    TokenRegistry m_tokens;
    FaultPlan m_faults;
    RequestLog m_log;
    UserProfile m_profile;
    ReleaseFeed m_feed;
    UploadStore m_uploads;
    DevContext m_context{m_options, m_tokens, m_options.testMode ? &m_faults : nullptr, m_profile};
    DevRouter m_router;
    HttpGate m_gate{QStringLiteral("rest"), m_router};
    std::unique_ptr<SignInService> m_signIn;
    std::unique_ptr<SocketServer> m_socket;
    QByteArray m_controlToken;
    QHttpServer m_http;
    QHostAddress m_address;
    quint16 m_port = 0;
};
