#pragma once

#include "../devserver/devserver_fixture.h"
#include "utils/app_settings.h"
#include "services/api_client.h"
#include "services/api_reachability.h"
#include "services/secure_store_memory.h"
#include "services/storage_service.h"
#include "services/token_refresher.h"
#include "utils/manual_app_timer.h"

#include <QCoroTask>
#include <QTest>

// Reachability that allows or refuses and counts the reports.
class CountingReachability final : public ApiReachability {
public:
    bool allowed = true;
    int successes = 0;
    int serverDowns = 0;
    int failures = 0;

    bool canPerformOnlineAction() const override { return allowed; }
    void reportNetworkSuccess() override { ++successes; }
    void reportServerDown() override { ++serverDowns; }
    void reportNetworkFailure() override { ++failures; }
    void registerOnTransportSwitched(std::function<void()>) override {}
    int reports() const { return successes + serverDowns + failures; }
};

// A test-mode devserver on loopback as the backend, a signed-in session in a memory store,
// and virtual time for every time limit.
class BackendFixture : public DevServerFixture {
protected:
    void SetUp() override
    {
        DevServerFixture::SetUp();
        AppSettings::setBackendUrl(server.baseUrl());
        StorageService::setStore(std::make_shared<SecureStoreMemory>());
        validToken = signIn();
        ASSERT_FALSE(validToken.isEmpty());
        const QString refresh = QStringLiteral("refresh");
        QCoro::waitFor(StorageService::saveTokens(validToken, refresh));
        ApiClient::setReachability(reachability);
        ApiClient::resetConnectionPool();
    }
    void TearDown() override
    {
        ApiClient::setAuthService(nullptr);
        ApiClient::setOnSessionExpired({});
        ApiClient::setReachability(nullptr);
        ApiClient::resetConnectionPool();
    }

    // Paths the backend was asked for, in order.
    QStringList requestedPaths()
    {
        QStringList paths;
        const Reply log = rest("GET", QStringLiteral("/__test__/requests"));
        for (const QJsonValue &entry : QJsonDocument::fromJson(log.body).array()) {
            const QString path = entry.toObject().value(QStringLiteral("path")).toString();
            if (!path.startsWith(QLatin1String("/__test__")))
                paths.append(path);
        }
        return paths;
    }

    ManualAppTimer timer;
    AppSettings::Scope settings;
    std::shared_ptr<CountingReachability> reachability = std::make_shared<CountingReachability>();
    QString validToken;
};

// Runs a task now; the result is read once it has arrived.
template<typename T>
struct Started {
    std::shared_ptr<std::optional<T>> result = std::make_shared<std::optional<T>>();
    QCoro::Task<void> runner;

    bool done() const { return result->has_value(); }
    const T &value() const { return **result; }
};

template<typename T>
QCoro::Task<void> collectInto(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out)
{
    *out = co_await std::move(task);
}

template<typename T>
Started<T> startTask(QCoro::Task<T> task)
{
    Started<T> started;
    started.runner = collectInto(std::move(task), started.result);
    return started;
}
