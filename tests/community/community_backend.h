#pragma once

#include "devserver_calls.h"
#include "online_reachability.h"
#include "services/api_client.h"
#include "services/in_flight_requests.h"
#include "services/offline_cache_service.h"
#include "services/secure_store_memory.h"
#include "services/storage_service.h"
#include "utils/manual_app_timer.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

// A test-mode devserver as the backend, a session token for the sample user in a memory store,
// and virtual time for the stores' timers.
class CommunityBackend : public ::testing::Test, protected DevServerCalls {
protected:
    static constexpr int kWaitMs = 10000; // only a bound on loopback I/O
    static constexpr qint64 kAcademyA = 1100000000000000001;
    static constexpr qint64 kAcademyB = 1100000000000000002;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(dev.loadData());
        ASSERT_NE(dev.listen(), 0);
        OfflineCacheService::setFolder(dir.path());
        QCoro::waitFor(OfflineCacheService::init());
        pointClientAtDevServer();
        StorageService::setStore(store);
        const QJsonObject answer = QJsonDocument::fromJson(http(QStringLiteral("/__test__/community/token"), "POST")).object();
        const QString token = answer.value(QStringLiteral("access_token")).toString();
        ASSERT_FALSE(token.isEmpty());
        QCoro::waitFor(StorageService::saveTokens(token, QStringLiteral("refresh")));
        ApiClient::setReachability(std::make_shared<OnlineReachability>());
        ApiClient::resetConnectionPool();
    }

    void TearDown() override
    {
        // Exchanges still out run on this fixture's timer: let them end before it goes.
        releaseHeld();
        EXPECT_TRUE(QTest::qWaitFor([] { return InFlightRequests::count() == 0; }, kWaitMs));
        ApiClient::setReachability(nullptr);
        ApiClient::resetConnectionPool();
        OfflineCacheService::setFolder(QString());
    }

    // Runs a task to its end on the event loop.
    template<typename T>
    T run(QCoro::Task<T> task)
    {
        auto out = std::make_shared<std::optional<T>>();
        [](QCoro::Task<T> t, std::shared_ptr<std::optional<T>> o) -> QCoro::Task<void> { *o = co_await std::move(t); }(
            std::move(task), out);
        EXPECT_TRUE(QTest::qWaitFor([&] { return out->has_value(); }, kWaitMs));
        return out->value_or(T{});
    }
    // Starts a task; the flag turns true when it ends.
    static std::shared_ptr<bool> startTask(QCoro::Task<void> task)
    {
        auto done = std::make_shared<bool>(false);
        [](QCoro::Task<void> t, std::shared_ptr<bool> d) -> QCoro::Task<void> {
            co_await std::move(t);
            *d = true;
        }(std::move(task), done);
        return done;
    }
    void runVoid(QCoro::Task<void> task)
    {
        const auto done = startTask(std::move(task));
        ASSERT_TRUE(QTest::qWaitFor([&] { return *done; }, kWaitMs));
    }

    // How many requests of the method reached the path so far.
    int requestsTo(const QString &method, const QString &path)
    {
        int n = 0;
        const QJsonArray log = QJsonDocument::fromJson(http(QStringLiteral("/__test__/requests"), "GET")).array();
        for (const QJsonValue &v : log) {
            const QJsonObject e = v.toObject();
            n += e.value(QStringLiteral("method")).toString() == method && e.value(QStringLiteral("path")).toString() == path;
        }
        return n;
    }
    void releaseHeld() { control(QStringLiteral("release")); }

    ManualAppTimer timer{QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC)};
    QTemporaryDir dir;
    DevServer dev{QStringLiteral(KORVEL_SAMPLE_DATA_DIR), clientTestOptions()};
    const DevServer &devServer() const override { return dev; }
    std::shared_ptr<SecureStoreMemory> store = std::make_shared<SecureStoreMemory>();
    AppSettings::Scope settings;
};
