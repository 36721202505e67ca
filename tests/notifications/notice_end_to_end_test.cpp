// A notice pushed by the devserver over the real socket lands in the inbox, shows as a desktop
// notification in a real daemon (dunst on a private bus, under its own Xvfb), and a click on it
// comes back through the host's channel to the main window's router (its stand-in records it).
#include "../host/private_session_bus.h"
#include "channel_contract.h"
#include "channel_messenger.h"
#include "dev_server.h"
#include "host_qt.h"
#include "http_gate.h"
#include "loopback_wait.h"
#include "main/host_app_calls.h"
#include "main/host_channel.h"
#include "method_channel.h"
#include "online_reachability.h"
#include "plugin_registrar.h"
#include "services/api_address.h"
#include "services/api_client.h"
#include "services/api_realtime_credentials.h"
#include "services/local_notification_service.h"
#include "services/notification_payload_router_stand_in.h"
#include "services/pkce.h"
#include "services/secure_store_memory.h"
#include "services/storage_service.h"
#include "services/system_notification_service.h"
#include "services/websocket_service.h"
#include "utils/app_settings.h"
#include "utils/preference_store.h"

#include <QDBusConnectionInterface>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

QCoro::Task<std::optional<QString>> noticeAccessToken()
{
    std::optional<QString> token = co_await StorageService::getAccessToken();
    co_return token;
}

class NoticeEndToEnd : public ::testing::Test {
protected:
    struct HttpAnswer {
        int status = 0;
        QByteArray body;
        QByteArray location;
        QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
    };

    void SetUp() override
    {
        for (const char *program : {"dunst", "dunstctl", "Xvfb", "dbus-daemon"}) {
            if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
                GTEST_SKIP() << program << " missing";
        }
        startDesktop();
        if (HasFatalFailure())
            return;
        startBackend();
        if (HasFatalFailure())
            return;

        // The host program's Qt backend on its own messenger, its calls on the app's channel
        // handed to the app's registered handlers.
        messenger = std::make_unique<ChannelMessenger>();
        registrar = std::make_unique<PluginRegistrar>(messenger.get(), nullptr);
        host = std::make_unique<HostQt>(messenger.get(), hostBus, QGuiApplication::clipboard());
        host->registerWith(*registrar);
        window = std::make_unique<QWindow>();
        host->adoptWindow(window.get());
        messenger->setHandler(HostAppCalls::nativeChannel, [](const MethodCall &call, ChannelMessenger::Reply reply) {
            HostAppCalls::dispatch(HostAppCalls::nativeChannel, call);
            reply(MethodResult::success());
        });
        ChannelMessenger *channels = messenger.get();
        HostChannel::setCaller([channels](QString method, QVariant arguments) -> QCoro::Task<MethodResult> {
            const MethodChannel channel(channels, HostChannel::name);
            MethodResult result = co_await channel.call(method, arguments);
            co_return result;
        });
        LocalNotificationService::installHostHandler();
        NotificationPayloadRouterStandIn::install();
        NotificationPayloadRouterStandIn::instance().clear();

        SystemNotificationService::Dependencies inboxDeps;
        inboxDeps.store = preferences;
        inboxDeps.alerts.settings = [] {
            NotificationSettings quiet;
            quiet.playSound = false; // no audio device here
            return quiet;
        };
        inbox = std::make_unique<SystemNotificationService>(inboxDeps);
        inbox->onOpenNotices = [] { NotificationPayloadRouterStandIn::instance().openNotices(); };

        WebSocketService::Dependencies socketDeps;
        socketDeps.credentials = std::make_shared<ApiRealtimeCredentials>(noticeAccessToken);
        socketDeps.reachability = std::make_shared<OnlineSocketReachability>();
        socketDeps.inbox = std::shared_ptr<RealtimeNotificationInbox>(inbox.get(), [](RealtimeNotificationInbox *) {});
        socket = std::make_unique<WebSocketService>(std::move(socketDeps));
    }

    void TearDown() override
    {
        socket.reset();
        inbox.reset();
        HostChannel::setCaller({});
        HostAppCalls::setHandler(HostAppCalls::nativeChannel, QStringLiteral("onNotificationPayloadTapped"), {});
        LocalNotificationService::instance().clearPendingSessionState();
        host.reset();
        window.reset();
        PreferenceStore::setShared(nullptr);
        ApiClient::setReachability(nullptr);
        ApiClient::resetConnectionPool();
        dunst.terminate();
        dunst.waitForFinished(5000);
        bus.reset();
        xvfb.terminate();
        xvfb.waitForFinished(5000);
    }

    void startDesktop()
    {
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        ASSERT_TRUE(xvfb.waitForStarted(kWaitMs));
        while (xvfb.state() == QProcess::Running && !xvfb.canReadLine())
            xvfb.waitForReadyRead(kWaitMs);
        const QString display = QStringLiteral(":") + QString::fromUtf8(xvfb.readLine()).trimmed();
        ASSERT_NE(display, QStringLiteral(":"));
        bus = std::make_unique<PrivateSessionBus>();
        ASSERT_TRUE(bus->ok());
        env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus->address());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
        dunst.setProcessEnvironment(env);
        dunst.start(QStringLiteral("dunst"), {});
        ASSERT_TRUE(dunst.waitForStarted(kWaitMs));
        hostBus = bus->connect(QStringLiteral("notice-e2e-host"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return hostBus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.Notifications")); }, kWaitMs));
    }

    void startBackend()
    {
        DevServerOptions options;
        options.testMode = true;
        server = std::make_unique<DevServer>(QStringLiteral(KORVEL_SAMPLE_DATA_DIR), options);
        QString error;
        ASSERT_TRUE(server->loadData(&error)) << error.toStdString();
        ASSERT_NE(server->listen(QHostAddress::LocalHost, 0), 0);
        AppSettings::setBackendUrl(server->baseUrl());
        AppSettings::setSocketUrl(server->socketUrl());
        StorageService::setStore(std::make_shared<SecureStoreMemory>());
        ASSERT_TRUE(QCoro::waitFor(StorageService::saveTokens(signIn(), StorageService::demraRefreshMarker)));
        ApiClient::setReachability(std::make_shared<OnlineReachability>());
        ApiClient::resetConnectionPool();
        PreferenceStore::setShared(preferences);
    }

    HttpAnswer send(const QUrl &url, const QByteArray &method, const QByteArray &body = {}, const QByteArray &type = {})
    {
        QNetworkRequest request(url);
        if (!type.isEmpty())
            request.setHeader(QNetworkRequest::ContentTypeHeader, type);
        if (url.path().startsWith(QLatin1String("/__test__/")))
            request.setRawHeader(HttpGate::kControlTokenHeader, server->controlToken());
        nam.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply *reply = nam.sendCustomRequest(request, method, body);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        EXPECT_TRUE(finished.wait(kWaitMs)) << url.path().toStdString();
        HttpAnswer a{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(), reply->rawHeader("Location")};
        reply->deleteLater();
        return a;
    }
    HttpAnswer rest(const QByteArray &method, const QString &path, const QJsonObject &body = {})
    {
        return send(server->baseUrl().resolved(QUrl(path)), method, QJsonDocument(body).toJson(QJsonDocument::Compact),
                    "application/json");
    }

    // The browser sign-in with PKCE, then the backend exchange: a session token of the sample user.
    QString signIn()
    {
        const QString verifier = Pkce::generateCodeVerifier();
        const QString redirect = QStringLiteral("http://localhost:50100/callback");
        const QString clientId = server->options().signInClientId;
        QUrl authorize = server->signInUrl().resolved(QUrl(QStringLiteral("/o/authorize")));
        authorize.setQuery(ApiAddress::encodeQuery({{QStringLiteral("response_type"), QStringLiteral("code")},
                                                    {QStringLiteral("client_id"), clientId},
                                                    {QStringLiteral("redirect_uri"), redirect},
                                                    {QStringLiteral("scope"), QStringLiteral("openid profile offline_access")},
                                                    {QStringLiteral("code_challenge"), Pkce::generateCodeChallenge(verifier)},
                                                    {QStringLiteral("code_challenge_method"), QStringLiteral("S256")},
                                                    {QStringLiteral("state"), Pkce::generateState()}}),
                           QUrl::StrictMode);
        const QString code = QUrlQuery(QUrl::fromEncoded(send(authorize, "GET").location)).queryItemValue(QStringLiteral("code"));
        const QByteArray form = ApiAddress::encodeQuery({{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                                         {QStringLiteral("code"), code},
                                                         {QStringLiteral("redirect_uri"), redirect},
                                                         {QStringLiteral("client_id"), clientId},
                                                         {QStringLiteral("code_verifier"), verifier}})
                                    .toLatin1();
        const HttpAnswer tokens = send(server->signInUrl().resolved(QUrl(QStringLiteral("/o/token"))), "POST", form,
                                       "application/x-www-form-urlencoded");
        const HttpAnswer session = rest("POST", QStringLiteral("/api/v1/auth/demra"),
                                        {{QStringLiteral("access_token"), tokens.json().value(QStringLiteral("access_token"))}});
        return session.json().value(QStringLiteral("access_token")).toString();
    }

    QString dunstctl(const QStringList &args)
    {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("dunstctl"), args);
        p.waitForFinished(kWaitMs);
        return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    }

    QProcess xvfb;
    QProcess dunst;
    QTemporaryDir config;
    QProcessEnvironment env;
    std::unique_ptr<PrivateSessionBus> bus;
    QDBusConnection hostBus{QString()};
    std::unique_ptr<DevServer> server;
    QNetworkAccessManager nam;
    AppSettings::Scope settings;
    std::shared_ptr<MemoryPreferenceStore> preferences = std::make_shared<MemoryPreferenceStore>();
    std::unique_ptr<ChannelMessenger> messenger;
    std::unique_ptr<PluginRegistrar> registrar;
    std::unique_ptr<HostQt> host;
    std::unique_ptr<QWindow> window;
    std::unique_ptr<SystemNotificationService> inbox;
    std::unique_ptr<WebSocketService> socket;
};

TEST_F(NoticeEndToEnd, PushedNoticeReachesTheInboxTheDesktopAndItsClickOpensTheNotices)
{
    QCoro::waitFor(inbox->bindAccount(1200000000000000001LL));
    inbox->setAppInForeground(false); // the window is hidden: a desktop notification, no card
    socket->connect();
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket->isConnected(); }, kWaitMs));

    const HttpAnswer pushed = rest("POST", QStringLiteral("/__test__/notifications/push"),
                                   {{QStringLiteral("title"), QStringLiteral("Maintenance <b>tonight</b>")},
                                    {QStringLiteral("body"), QStringLiteral("Lessons pause from 02:00 to 03:00.")},
                                    {QStringLiteral("urgency"), QStringLiteral("high")}});
    ASSERT_EQ(pushed.status, 200) << pushed.body.toStdString();
    const QString id = pushed.json().value(QStringLiteral("notice")).toObject().value(QStringLiteral("id")).toString();

    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<SystemNotificationItem> items = inbox->notifications();
            return !items.isEmpty() && items.constFirst().id == id;
        },
        kWaitMs));
    EXPECT_EQ(inbox->notifications().constFirst().title, QStringLiteral("Maintenance <b>tonight</b>"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dunstctl({QStringLiteral("count"), QStringLiteral("displayed")}) == QStringLiteral("1"); }, kWaitMs));

    dunstctl({QStringLiteral("action"), QStringLiteral("0")});
    ASSERT_TRUE(QTest::qWaitFor([] { return !NotificationPayloadRouterStandIn::instance().routes().isEmpty(); }, kWaitMs));
    EXPECT_EQ(NotificationPayloadRouterStandIn::instance().routes(), QStringList{QStringLiteral("open system_notification")});
}

} // namespace
