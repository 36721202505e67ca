#include "devserver_fixture.h"
#include "sample_data.h"

#include <QCryptographicHash>

namespace {
class RestRoutesTest : public DevServerFixture {
protected:
    Reply upload(const QString &path, const QByteArray &fileName, const QByteArray &type, const QByteArray &data, const QString &token,
                 const QByteArray &field = "file")
    {
        const QByteArray boundary = "----FormBoundary1736500000000";
        const QByteArray body = "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + field + "\"; filename=\"" + fileName
            + "\"\r\nContent-Type: " + type + "\r\n\r\n" + data + "\r\n--" + boundary + "--\r\n";
        QList<QPair<QByteArray, QByteArray>> headers{{"Content-Type", "multipart/form-data; boundary=" + boundary}};
        if (!token.isEmpty())
            headers.append({"Authorization", "Bearer " + token.toLatin1()});
        return send(server.baseUrl().resolved(QUrl(path)), "POST", body, headers);
    }
};

TEST_F(RestRoutesTest, MultipartUploadIsStoredAndServedBack)
{
    const QString token = signIn();
    const QByteArray data("\x00\x01binary\r\n--not-a-boundary\xff", 28);
    const Reply stored = upload(QStringLiteral("/api/v1/upload?purpose=avatar"), "notes \xd1\x84.bin", "application/octet-stream", data, token);
    ASSERT_EQ(stored.status, 200) << stored.body.toStdString();
    EXPECT_EQ(stored.text("filename"), QStringLiteral("notes ф.bin"));
    EXPECT_EQ(stored.json().value(QStringLiteral("size")).toInt(), data.size());
    EXPECT_EQ(stored.text("purpose"), QStringLiteral("avatar"));
    EXPECT_TRUE(stored.json().contains(QStringLiteral("thumbnail_url")));
    const Reply fetched = send(QUrl(stored.text("url")), "GET");
    EXPECT_EQ(fetched.status, 200);
    EXPECT_EQ(fetched.body, data);

    EXPECT_EQ(upload(QStringLiteral("/api/v1/upload"), "a.bin", "text/plain", "x", QString()).status, 401);
    EXPECT_EQ(upload(QStringLiteral("/api/v1/upload"), "a.bin", "text/plain", "x", token, "other").status, 400);
    EXPECT_EQ(send(server.baseUrl().resolved(QUrl(QStringLiteral("/api/v1/upload"))), "POST", "--x\r\nbroken",
                   {{"Content-Type", "multipart/form-data; boundary=x"}, {"Authorization", "Bearer " + token.toLatin1()}})
                  .status,
              400);
}

TEST_F(RestRoutesTest, VideoToGifAnswersGifBytesOnlyForVideos)
{
    const QString token = signIn();
    const Reply gif = upload(QStringLiteral("/api/v1/upload/video-to-gif?shape=circle"), "clip.mp4", "video/mp4", "....", token);
    ASSERT_EQ(gif.status, 200);
    EXPECT_TRUE(gif.body.startsWith("GIF89a"));
    EXPECT_EQ(gif.headers.value("content-type"), QByteArrayLiteral("image/gif"));
    const Reply refused = upload(QStringLiteral("/api/v1/upload/video-to-gif"), "a.png", "image/png", "....", token);
    EXPECT_EQ(refused.status, 415);
    EXPECT_FALSE(refused.text("error").isEmpty());
}

TEST_F(RestRoutesTest, UpdateFeedNamesAnInstallerWhoseDigestMatches)
{
    const Reply feed = rest("GET", QStringLiteral("/api/v1/app/version?platform=windows"));
    ASSERT_EQ(feed.status, 200);
    const QJsonObject release = feed.json();
    EXPECT_FALSE(release.value(QStringLiteral("current_version")).toString().isEmpty());
    const Reply installer = rest("GET", QStringLiteral("/api/v1/files/") + release.value(QStringLiteral("download_url")).toString());
    ASSERT_EQ(installer.status, 200);
    EXPECT_EQ(installer.body.size(), release.value(QStringLiteral("file_size")).toInteger());
    EXPECT_EQ(QString::fromLatin1(QCryptographicHash::hash(installer.body, QCryptographicHash::Sha256).toHex()),
              release.value(QStringLiteral("sha256")).toString());

    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/app/version")).status, 404);
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/files/releases/..")).status, 404);
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/files/releases/missing.exe")).status, 404);

    // Test mode replaces the feed, e.g. with one that leaves current_version out.
    ASSERT_EQ(control(QStringLiteral("app-version"), {{QStringLiteral("min_version"), QStringLiteral("9.0.0")}}).status, 200);
    const QJsonObject replaced = rest("GET", QStringLiteral("/api/v1/app/version?platform=windows")).json();
    EXPECT_FALSE(replaced.contains(QStringLiteral("current_version")));
    EXPECT_EQ(replaced.value(QStringLiteral("min_version")).toString(), QStringLiteral("9.0.0"));
}

TEST_F(RestRoutesTest, ProfilePatchValidatesThenWritesEveryFieldOrNone)
{
    const QString token = signIn();
    struct Case {
        const char *name;
        QJsonObject patch;
        int status;
        const char *errorContains;
    } cases[] = {
        {"status", {{QStringLiteral("status"), QStringLiteral("idle")}}, 200, ""},
        {"theme and language", {{QStringLiteral("theme"), QStringLiteral("nordDark")}, {QStringLiteral("language"), QStringLiteral("ru")}}, 200, ""},
        {"push token only", {{QStringLiteral("push_token"), QStringLiteral("p")}}, 200, ""},
        {"unknown status", {{QStringLiteral("status"), QStringLiteral("busy")}}, 400, "status"},
        {"unknown theme", {{QStringLiteral("theme"), QStringLiteral("NordDark")}}, 400, "theme"},
        {"username taken", {{QStringLiteral("username"), QStringLiteral("Dilnoza")}}, 400, "already taken"},
        {"username short", {{QStringLiteral("username"), QStringLiteral("ab")}}, 400, "at least 3"},
        {"username chars", {{QStringLiteral("username"), QStringLiteral("a b c")}}, 400, "invalid"},
        {"text too long", {{QStringLiteral("display_name"), QString(33, QLatin1Char('x'))}}, 400, "too long"},
        {"unknown field", {{QStringLiteral("emeralds"), 1000000}}, 400, "Unknown field"},
        {"one bad field spoils all", {{QStringLiteral("bio"), QStringLiteral("new")}, {QStringLiteral("language"), QStringLiteral("de")}}, 400, "language"},
    };
    for (const Case &c : cases) {
        const Reply r = rest("PATCH", QStringLiteral("/api/v1/users/@me"), c.patch, token);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.body.toStdString();
        EXPECT_TRUE(r.text("error").contains(QLatin1String(c.errorContains))) << c.name;
    }
    const QJsonObject me = rest("GET", QStringLiteral("/api/v1/users/@me"), {}, token).json();
    EXPECT_EQ(me.value(QStringLiteral("status")).toString(), QStringLiteral("idle"));
    EXPECT_EQ(me.value(QStringLiteral("language")).toString(), QStringLiteral("ru"));
    EXPECT_EQ(me.value(QStringLiteral("bio")).toString(), SampleData::object(QStringLiteral("me.json")).value(QStringLiteral("bio")).toString());
    EXPECT_FALSE(me.contains(QStringLiteral("push_token")));
    EXPECT_EQ(me.value(QStringLiteral("id")).toInteger(), 1200000000000000001);
    EXPECT_EQ(me.value(QStringLiteral("updated_at")).toString(), QStringLiteral("2026-01-15T10:00:00.000Z"));

    EXPECT_EQ(rest("PATCH", QStringLiteral("/api/v1/users/@me"), {{QStringLiteral("status"), QStringLiteral("idle")}}).status, 401);
    EXPECT_EQ(rest("POST", QStringLiteral("/api/v1/users/@me/push-token/deregister"), {{QStringLiteral("device_id"), QStringLiteral("d1")}}, token).status,
              200);
}
} // namespace
