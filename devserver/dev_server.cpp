#include "dev_server.h"

#include "academy_routes.h"
#include "access_rule.h"
#include "auth_routes.h"
#include "channel_routes.h"
#include "community_routes.h"
#include "group_routes.h"
#include "friend_routes.h"
#include "dm_routes.h"
#include "link_routes.h"
#include "markup_samples.h"
#include "attachment_fixtures.h"
#include "attachment_samples.h"
#include "member_routes.h"
#include "message_routes.h"
#include "presence_routes.h"
#include "media_routes.h"
#include "notification_routes.h"
#include "profile_routes.h"
#include "quiet_logging.h"
#include "signin_service.h"
#include "socket_server.h"
#include "test_control_routes.h"
#include "update_routes.h"
#include "upload_routes.h"

#include <QDir>
#include <QHttpServerResponder>

namespace {
// Usernames of everyone in the sample data but the signed-in user, for the "taken" check.
void collectUsernames(const QJsonValue &value, const QString &own, QSet<QString> &out)
{
    if (value.isArray()) {
        for (const QJsonValue &v : value.toArray())
            collectUsernames(v, own, out);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() == QLatin1String("username") && it.value().isString() && it.value().toString() != own)
                out.insert(it.value().toString().toLower());
            else
                collectUsernames(it.value(), own, out);
        }
    }
}
} // namespace

DevServer::DevServer(const QString &dataDir, DevServerOptions options) : m_options(std::move(options)), m_store(dataDir)
{
    QuietLogging::install();
    m_signIn = std::make_unique<SignInService>(m_context);
    m_socket = std::make_unique<SocketServer>(m_context, m_store);

    m_router.get(QStringLiteral("/api/v1/health"), [](const DevRequest &) {
        return QHttpServerResponse(QJsonObject{{QStringLiteral("status"), QStringLiteral("ok")}});
    });
    AuthRoutes::install(m_router, m_context);
    // Before the community routes, whose read of @me this one (which also sees PATCHes) shadows.
    ProfileRoutes::install(m_router, m_context, [this](const QJsonObject &changed) {
        m_socket->deliver(QStringLiteral("USER_UPDATE"), changed);
    });
    UploadRoutes::install(m_router, m_uploads, [this] { return m_options.presignTarget; });
    MediaRoutes::install(m_router);
    UpdateRoutes::install(m_router, m_feed);
    ChannelRoutes::install(m_router, m_context, m_store, *m_socket, m_options.testMode);
    MessageRoutes::install(m_router, m_context, m_store, *m_socket, m_options.testMode);
    AcademyRoutes::install(m_router, m_context, m_store, *m_socket);
    FriendRoutes::install(m_router, m_context, m_store, *m_socket, m_options.testMode);
    DmRoutes::install(m_router, m_context, m_store, *m_socket, m_options.testMode);
    MemberRoutes::install(m_router, m_context, m_store, *m_socket, m_options.testMode);
    PresenceRoutes::install(m_router, *m_socket, m_options.testMode);
    CommunityRoutes::install(m_router, m_store);
    GroupRoutes::install(m_router, m_context, m_store, *m_socket);
    NotificationRoutes::install(m_router, m_context, *m_socket, m_options.testMode);
    LinkRoutes::install(m_router, m_store);
    if (m_options.testMode) {
        TestControlRoutes::install(m_router, m_context, m_log, *m_socket, m_feed);
        m_controlToken = m_options.controlToken.isEmpty() ? TokenRegistry::randomValue(24).toLatin1() : m_options.controlToken;
        m_gate.setControlToken(m_controlToken);
        m_gate.setTestHooks(&m_faults, &m_log);
        m_signIn->setTestHooks(&m_faults, &m_log);
    }
    QString attachments = m_options.attachmentFolder;
    if (attachments.isEmpty() && !m_options.testMode) {
        attachments = AttachmentFixtures::defaultFolder();
        AttachmentFixtures::ensure(attachments);
    }
    m_gate.setAttachmentFolder(attachments);
    m_gate.setCheck([this](const QHttpServerRequest &request) { return AccessRule::check(request, m_context); });

    m_http.setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        m_gate.serve(request, std::move(responder));
    });
}

DevServer::~DevServer() = default;

bool DevServer::loadData(QString *error)
{
    if (!m_store.load(error))
        return false;
    MarkupSamples::install(m_store);
    AttachmentSamples::install(m_store, kSampleMediaOrigin);
    resetProfile();
    m_feed.reset(m_store.object(QStringLiteral("app_version")), QDir(m_store.dataDir()).filePath(QStringLiteral("releases")));
    return true;
}

void DevServer::resetProfile()
{
    const QJsonObject me = m_store.object(QStringLiteral("me"));
    QSet<QString> taken;
    for (const QString &name : {QStringLiteral("members"), QStringLiteral("friends"), QStringLiteral("dms")})
        collectUsernames(m_store.file(name), me.value(QStringLiteral("username")).toString(), taken);
    m_profile.reset(me, taken);
}

quint16 DevServer::listen(const QHostAddress &address, quint16 port)
{
    m_address = address;
    m_port = m_http.listen(address, port);
    if (m_port == 0 || m_signIn->listen(address, m_options.signInPort) == 0 || m_socket->listen(address, m_options.socketPort) == 0)
        return 0;
    // The sample media are served here, so the client shows pictures without an outside host.
    QUrl media = baseUrl();
    media.setPath(QStringLiteral("/media/"));
    m_store.rebase(kSampleMediaOrigin, media.toString());
    resetProfile();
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

QUrl DevServer::signInUrl() const
{
    return m_signIn->baseUrl();
}

QUrl DevServer::socketUrl() const
{
    return m_socket->url();
}
