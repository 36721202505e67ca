#pragma once

#include "../services/scripted_http_server.h"
#include "online_reachability.h"
#include "services/api_client.h"
#include "services/media_preferences.h"
#include "services/secure_store_memory.h"
#include "services/storage_service.h"
#include "utils/app_settings.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

// A scripted loopback server as the backend, a signed-in session in a memory store, and
// memory preferences. `routes` answers by method and path ("GET /api/v1/friends").
class MediaBackend : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings::setBackendUrl(server.url());
        StorageService::setStore(std::make_shared<SecureStoreMemory>());
        QCoro::waitFor(StorageService::saveTokens(QStringLiteral("access"), QStringLiteral("refresh")));
        ApiClient::setReachability(std::make_shared<OnlineReachability>());
        ApiClient::resetConnectionPool();
        MediaPreferences::setOverride(&preferences);
        server.script = [this](const SeenRequest &r) {
            const QString key = QString::fromLatin1(r.method + ' ' + r.target.split('?').first());
            if (routes.contains(key))
                return routes.value(key)(r);
            return Answer{Answer::respond, 404, R"({"error":"not_found"})"};
        };
    }
    void TearDown() override
    {
        MediaPreferences::setOverride(nullptr);
        ApiClient::setReachability(nullptr);
        ApiClient::resetConnectionPool();
    }

    static Answer json(const QJsonValue &value, int status = 200)
    {
        if (status == 204)
            return Answer{Answer::respond, 204, {}};
        const QByteArray body = value.isArray() ? QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact)
                                                : QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
        return Answer{Answer::respond, status, body, {{"Content-Type", "application/json"}}};
    }
    void route(const QString &key, const QJsonValue &value, int status = 200)
    {
        routes.insert(key, [value, status](const SeenRequest &) { return json(value, status); });
    }
    int countOf(const QByteArray &method, const QByteArray &path) const
    {
        int n = 0;
        for (const SeenRequest &r : server.seen)
            n += r.method == method && r.target.split('?').first() == path;
        return n;
    }

    ScriptedHttpServer server;
    QHash<QString, std::function<Answer(const SeenRequest &)>> routes;
    MemoryMediaPreferences preferences;
    AppSettings::Scope settings;
};
