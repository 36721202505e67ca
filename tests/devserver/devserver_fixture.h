#pragma once

#include "dev_server.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QWebSocket>
#include <gtest/gtest.h>

// A test-mode devserver on loopback with a hand-moved clock, and plain HTTP/WebSocket clients.
class DevServerFixture : public ::testing::Test {
protected:
    struct Reply {
        int status = 0;
        QByteArray body;
        QHash<QByteArray, QByteArray> headers; // lower-cased names

        QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
        QString text(const char *key) const { return json().value(QLatin1String(key)).toString(); }
    };

    static DevServerOptions testOptions(QDateTime *now)
    {
        DevServerOptions options;
        options.testMode = true;
        options.clock = [now] { return *now; };
        return options;
    }

    void SetUp() override
    {
        QString error;
        ASSERT_TRUE(server.loadData(&error)) << error.toStdString();
        ASSERT_NE(server.listen(), 0);
        nam.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    }

    Reply send(const QUrl &url, const QByteArray &method, const QByteArray &body = {},
               const QList<QPair<QByteArray, QByteArray>> &headers = {})
    {
        QNetworkRequest request(url);
        for (const auto &[name, value] : headers)
            request.setRawHeader(name, value);
        if (url.path().startsWith(QLatin1String("/__test__/")))
            request.setRawHeader(HttpGate::kControlTokenHeader, server.controlToken());
        QNetworkReply *reply = nam.sendCustomRequest(request, method, body);
        QSignalSpy finished(reply, &QNetworkReply::finished);
        EXPECT_TRUE(finished.wait(5000)) << url.toString().toStdString();
        Reply r{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->readAll(), {}};
        for (const auto &[name, value] : reply->rawHeaderPairs())
            r.headers.insert(name.toLower(), value);
        reply->deleteLater();
        return r;
    }

    Reply rest(const QByteArray &method, const QString &path, const QJsonObject &body = {}, const QString &token = {})
    {
        QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "application/json"}};
        if (!token.isEmpty())
            headers.append({"Authorization", "Bearer " + token.toLatin1()});
        const QByteArray bytes = method == "GET" ? QByteArray() : QJsonDocument(body).toJson(QJsonDocument::Compact);
        return send(server.baseUrl().resolved(QUrl(path)), method, bytes, headers);
    }

    Reply control(const QString &path, const QJsonObject &body = {}) { return rest("POST", QStringLiteral("/__test__/") + path, body); }

    Reply form(const QString &path, const QList<QPair<QString, QString>> &fields)
    {
        QByteArray body;
        for (const auto &[name, value] : fields)
            body += (body.isEmpty() ? "" : "&") + QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
        return send(server.signInUrl().resolved(QUrl(path)), "POST", body,
                    {{"Content-Type", "application/x-www-form-urlencoded"}});
    }

    static QString challengeOf(const QString &verifier)
    {
        return QString::fromLatin1(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256)
                                       .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    }

    // The authorize step as the browser does it; the query of the redirect it answers with.
    QUrlQuery authorize(const QString &challenge, const QString &redirect = kRedirect, const QString &state = QStringLiteral("st-1"))
    {
        const QList<QPair<QString, QString>> params{{QStringLiteral("response_type"), QStringLiteral("code")},
                                                    {QStringLiteral("client_id"), server.options().signInClientId},
                                                    {QStringLiteral("redirect_uri"), redirect},
                                                    {QStringLiteral("scope"), QStringLiteral("openid profile offline_access")},
                                                    {QStringLiteral("code_challenge"), challenge},
                                                    {QStringLiteral("code_challenge_method"), QStringLiteral("S256")},
                                                    {QStringLiteral("state"), state}};
        QByteArray query;
        for (const auto &[name, value] : params)
            query += (query.isEmpty() ? "" : "&") + name.toLatin1() + '=' + QUrl::toPercentEncoding(value).replace("%20", "+");
        QUrl url = server.signInUrl().resolved(QUrl(QStringLiteral("/o/authorize")));
        url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
        lastAuthorize = send(url, "GET");
        const QUrl location = QUrl::fromEncoded(lastAuthorize.headers.value("location"));
        lastRedirect = location;
        return QUrlQuery(location);
    }

    Reply redeem(const QString &code, const QString &verifier, const QString &redirect = kRedirect)
    {
        return form(QStringLiteral("/o/token"), {{QStringLiteral("grant_type"), QStringLiteral("authorization_code")},
                                                 {QStringLiteral("code"), code},
                                                 {QStringLiteral("redirect_uri"), redirect},
                                                 {QStringLiteral("client_id"), server.options().signInClientId},
                                                 {QStringLiteral("code_verifier"), verifier}});
    }

    // Sign-in service tokens of a full PKCE flow.
    QJsonObject demraTokens()
    {
        const QUrlQuery redirect = authorize(challengeOf(kVerifier));
        const Reply tokens = redeem(redirect.queryItemValue(QStringLiteral("code")), kVerifier);
        EXPECT_EQ(tokens.status, 200) << tokens.body.toStdString();
        return tokens.json();
    }

    // A backend session token for the sample user.
    QString signIn()
    {
        const Reply session = rest("POST", QStringLiteral("/api/v1/auth/demra"),
                                   {{QStringLiteral("access_token"), demraTokens().value(QStringLiteral("access_token"))}});
        EXPECT_EQ(session.status, 200) << session.body.toStdString();
        return session.text("access_token");
    }

    static inline const QString kRedirect = QStringLiteral("http://localhost:50100/callback");
    static inline const QString kVerifier = QStringLiteral("Zx0_verifier-of.sixty~four-characters_ABCDEFGHIJKLMNOPQRSTUVWXYZ01");

    QDateTime now = QDateTime(QDate(2026, 1, 15), QTime(10, 0), Qt::UTC);
    DevServer server{QStringLiteral(KORVEL_SAMPLE_DATA_DIR), testOptions(&now)};
    QNetworkAccessManager nam;
    Reply lastAuthorize;
    QUrl lastRedirect;
};

// A WebSocket client that keeps every text frame it gets.
class SocketClient {
public:
    explicit SocketClient(const QUrl &url)
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString &text) {
            frames.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        socket.open(url);
    }

    // True once the handshake completed; false as soon as the attempt ends without one.
    bool waitConnected()
    {
        QSignalSpy changed(&socket, &QWebSocket::stateChanged);
        for (int round = 0; round < 10; ++round) {
            if (socket.state() == QAbstractSocket::ConnectedState)
                return true;
            if (socket.state() == QAbstractSocket::UnconnectedState)
                return false;
            if (!changed.wait(5000))
                return false;
        }
        return false;
    }

    bool waitDisconnected()
    {
        if (socket.state() == QAbstractSocket::UnconnectedState)
            return true;
        QSignalSpy disconnected(&socket, &QWebSocket::disconnected);
        return disconnected.wait(5000);
    }

    // The first frame of the type after `from`; empty when none came within the wait.
    QJsonObject waitFor(const QString &type, qsizetype *from = nullptr)
    {
        qsizetype start = from ? *from : 0;
        for (int round = 0; round < 50; ++round) {
            for (qsizetype i = start; i < frames.size(); ++i) {
                if (frames[i].value(QStringLiteral("t")).toString() == type) {
                    if (from)
                        *from = i + 1;
                    return frames[i];
                }
            }
            QSignalSpy received(&socket, &QWebSocket::textMessageReceived);
            if (!received.wait(5000))
                return {};
        }
        return {};
    }

    void sendFrame(const QJsonObject &frame) { socket.sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact))); }

    QWebSocket socket;
    QList<QJsonObject> frames;
};
