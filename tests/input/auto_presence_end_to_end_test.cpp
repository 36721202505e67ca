// The presence service wired to a real session against the devserver: the user's pick reaches
// the server as a manual PRESENCE_UPDATE and as the saved status; a hidden window as a
// CLIENT_STATE frame in alerts-only mode.
#include "dev_server.h"
#include "devserver_calls.h"
#include "loopback_wait.h"
#include "online_reachability.h"
#include "providers/auth_provider.h"
#include "requesting_url_launcher.h"
#include "services/api_client.h"
#include "services/auto_presence_service.h"
#include "services/auto_presence_wiring.h"
#include "services/in_flight_requests.h"
#include "services/offline_cache_service.h"
#include "services/secure_store_memory.h"
#include "services/storage_service.h"
#include "services/websocket_service.h"
#include "utils/app_settings.h"
#include "utils/limited_wait.h"
#include "utils/manual_app_timer.h"
#include "utils/preference_store.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class AutoPresenceEndToEndTest : public ::testing::Test, protected DevServerCalls {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(dev.loadData());
        ASSERT_NE(dev.listen(), 0);
        OfflineCacheService::setFolder(dir.path());
        QCoro::waitFor(OfflineCacheService::init());
        pointClientAtDevServer();
        StorageService::setStore(store);
        PreferenceStore::setShared(prefs);
        ApiClient::setReachability(std::make_shared<OnlineReachability>());
        ApiClient::resetConnectionPool();
        AuthProvider::Dependencies a;
        a.socketReachability = std::make_shared<OnlineSocketReachability>();
        a.timer = &timer;
        auth = std::make_unique<AuthProvider>(std::move(a));
    }
    void TearDown() override
    {
        wiring.reset();
        presence.reset();
        auth.reset();
        timer.advance(10000);
        EXPECT_TRUE(QTest::qWaitFor([] { return InFlightRequests::count() == 0; }, kWaitMs));
        ApiClient::setReachability(nullptr);
        ApiClient::resetConnectionPool();
        PreferenceStore::setShared(nullptr);
        OfflineCacheService::setFolder(QString());
    }

    // The frames of one type the server received, oldest first.
    QList<QJsonObject> received(const QString &type)
    {
        QList<QJsonObject> frames;
        const QJsonArray sessions = QJsonDocument::fromJson(http(QStringLiteral("/__test__/socket/sessions"), "GET")).array();
        for (const QJsonValue &session : sessions) {
            for (const QJsonValue &frame : session.toObject().value(QStringLiteral("received")).toArray()) {
                if (frame.toObject().value(QStringLiteral("t")).toString() == type)
                    frames.append(frame.toObject().value(QStringLiteral("d")).toObject());
            }
        }
        return frames;
    }

    ManualAppTimer timer{QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC)};
    QTemporaryDir dir;
    AppSettings::Scope settingsScope;
    DevServer dev{QStringLiteral(KORVEL_SAMPLE_DATA_DIR), clientTestOptions()};
    const DevServer &devServer() const override { return dev; }
    std::shared_ptr<SecureStoreMemory> store = std::make_shared<SecureStoreMemory>();
    std::shared_ptr<MemoryPreferenceStore> prefs = std::make_shared<MemoryPreferenceStore>();
    std::unique_ptr<AuthProvider> auth;
    std::unique_ptr<AutoPresenceService> presence = std::make_unique<AutoPresenceService>(&timer);
    std::unique_ptr<AutoPresenceWiring> wiring;
};

TEST_F(AutoPresenceEndToEndTest, APickAndAHiddenWindowReachTheServer)
{
    wiring = std::make_unique<AutoPresenceWiring>(auth.get(), nullptr, presence.get());
    RequestingUrlLauncher browser;
    const Deferred<bool> done = shareTask(auth->login());
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.isResolved(); }, kWaitMs));
    ASSERT_TRUE(auth->isAuthenticated());
    ASSERT_TRUE(QTest::qWaitFor([&] { return presence->isStarted() && auth->socket().isConnected(); }, kWaitMs));

    presence->setManualStatus(QStringLiteral("dnd"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received(QStringLiteral("PRESENCE_UPDATE")).isEmpty() &&
                                             received(QStringLiteral("PRESENCE_UPDATE")).last().value("status").toString() == "dnd"; },
                                kWaitMs));
    const QJsonObject update = received(QStringLiteral("PRESENCE_UPDATE")).last();
    EXPECT_EQ(update.value("manual_status").toString(), "dnd");
    EXPECT_TRUE(update.value("is_manual").toBool());
    EXPECT_FALSE(update.contains("is_auto"));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return QJsonDocument::fromJson(http(QStringLiteral("/api/v1/users/@me"), "GET")).object().value("status").toString() == "dnd";
    }, kWaitMs)) << "the pick is saved on the server";

    presence->setWindowClosed(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received(QStringLiteral("CLIENT_STATE")).isEmpty(); }, kWaitMs));
    const QJsonObject state = received(QStringLiteral("CLIENT_STATE")).last();
    EXPECT_EQ(state.value("mode").toString(), "alerts_only");
    EXPECT_TRUE(state.value("window_closed").toBool());
    EXPECT_FALSE(state.value("in_call").toBool());
}

} // namespace
