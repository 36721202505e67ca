#pragma once

#include "../services/scripted_http_server.h"
#include "loopback_wait.h"
#include "online_reachability.h"
#include "services/api_client.h"
#include "services/secure_store_memory.h"
#include "services/storage_service.h"
#include "utils/app_settings.h"
#include "utils/preference_store.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <gtest/gtest.h>

// A scripted loopback server as the backend, a signed-in session in a memory store, and
// memory preferences. `routes` answers by method and path ("GET /api/v1/notifications");
// anything else is a 404.
class NotificationBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings::setBackendUrl(server.url());
        StorageService::setStore(std::make_shared<SecureStoreMemory>());
        QCoro::waitFor(StorageService::saveTokens(QStringLiteral("access"), QStringLiteral("refresh")));
        ApiClient::setReachability(std::make_shared<OnlineReachability>());
        ApiClient::resetConnectionPool();
        PreferenceStore::setShared(preferences);
        server.script = [this](const SeenRequest &r) {
            const QString key = QString::fromLatin1(r.method + ' ' + r.target.split('?').first());
            if (routes.contains(key))
                return routes.value(key)(r);
            return Answer{Answer::respond, 404, R"({"error":"not_found"})"};
        };
    }
    void TearDown() override
    {
        PreferenceStore::setShared(nullptr);
        ApiClient::setReachability(nullptr);
        ApiClient::resetConnectionPool();
    }

    static Answer json(const QJsonObject &value, int status = 200)
    {
        return Answer{Answer::respond, status, QJsonDocument(value).toJson(QJsonDocument::Compact),
                      {{"Content-Type", "application/json"}}};
    }
    void route(const QString &key, const QJsonObject &value, int status = 200)
    {
        routes.insert(key, [value, status](const SeenRequest &) { return json(value, status); });
    }
    QList<SeenRequest> requests(const QByteArray &method, const QByteArray &path) const
    {
        QList<SeenRequest> found;
        for (const SeenRequest &r : server.seen) {
            if (r.method == method && r.target.split('?').first() == path)
                found.append(r);
        }
        return found;
    }
    static QJsonObject bodyOf(const SeenRequest &request) { return QJsonDocument::fromJson(request.body).object(); }
    // Waits (bounded) until the server has seen `count` such requests.
    bool waitForRequests(const QByteArray &method, const QByteArray &path, int count = 1)
    {
        return QTest::qWaitFor([&] { return requests(method, path).size() >= count; }, kWaitMs);
    }

    ScriptedHttpServer server;
    QHash<QString, std::function<Answer(const SeenRequest &)>> routes;
    std::shared_ptr<MemoryPreferenceStore> preferences = std::make_shared<MemoryPreferenceStore>();
    AppSettings::Scope settings;
};
