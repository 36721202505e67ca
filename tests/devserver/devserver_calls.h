#pragma once

#include "dev_server.h"
#include "utils/app_clock.h"
#include "utils/app_settings.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <gtest/gtest.h>

// Plain HTTP calls to an in-process devserver and its test-mode control API, for fixtures
// that test a client against it. The fixture says which server through devServer().
class DevServerCalls {
protected:
    virtual ~DevServerCalls() = default;
    virtual const DevServer &devServer() const = 0;

    // A devserver in test mode, on the client's clock.
    static DevServerOptions clientTestOptions()
    {
        DevServerOptions o;
        o.testMode = true;
        o.clock = [] { return AppClock::nowUtc(); };
        return o;
    }

    // The client's backend, sign-in service (and its client id) and socket: the devserver's.
    void pointClientAtDevServer()
    {
        const DevServer &dev = devServer();
        AppSettings::setBackendUrl(dev.baseUrl());
        AppSettings::setSignInServiceUrl(dev.signInUrl());
        AppSettings::setSignInClientId(dev.options().signInClientId);
        AppSettings::setSocketUrl(dev.socketUrl());
    }

    QByteArray http(const QUrl &url, const QByteArray &method, const QByteArray &body = {}, int *status = nullptr)
    {
        QNetworkRequest request(url);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        if (url.path().startsWith(QLatin1String("/__test__/")))
            request.setRawHeader(HttpGate::kControlTokenHeader, devServer().controlToken());
        QNetworkReply *reply = m_network.sendCustomRequest(request, method, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        if (status)
            *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray answer = reply->readAll();
        reply->deleteLater();
        return answer;
    }

    // A call on the REST port.
    QByteArray http(const QString &path, const QByteArray &method, const QJsonObject &body = {})
    {
        return http(devServer().baseUrl().resolved(QUrl(path)), method, QJsonDocument(body).toJson());
    }

    void control(const QString &path, const QJsonObject &body = {})
    {
        int status = 0;
        http(devServer().baseUrl().resolved(QUrl(QStringLiteral("/__test__/") + path)), "POST",
             QJsonDocument(body).toJson(), &status);
        ASSERT_EQ(status, 200) << path.toStdString();
    }

    void fault(const QString &kind, const QString &path, int status = 503, int count = 1)
    {
        control(QStringLiteral("fault"), {{QStringLiteral("kind"), kind},
                                          {QStringLiteral("path"), path},
                                          {QStringLiteral("status"), status},
                                          {QStringLiteral("count"), count}});
    }

    void release() { control(QStringLiteral("release")); }

    // How many requests for the path reached the servers since the last reset.
    int requestsTo(const QString &method, const QString &path)
    {
        const QJsonArray log = QJsonDocument::fromJson(http(QStringLiteral("/__test__/requests"), "GET")).array();
        int count = 0;
        for (const QJsonValue &entry : log) {
            const QJsonObject e = entry.toObject();
            count += e.value(QStringLiteral("method")).toString() == method && e.value(QStringLiteral("path")).toString() == path;
        }
        return count;
    }

    // The status of an authorized GET on the REST port.
    int restStatus(const QString &path, const QString &token)
    {
        QNetworkRequest request(devServer().baseUrl().resolved(QUrl(path)));
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        QNetworkReply *reply = m_network.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    }

private:
    QNetworkAccessManager m_network;
};
