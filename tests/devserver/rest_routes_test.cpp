#include "devserver_fixture.h"
#include "sample_data.h"
#include "test_clip.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImageReader>
#include <QTemporaryDir>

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
    // Split literal: "\x01binary" would read as the one escape "\x01b" followed by "inary".
    const QByteArray data("\x00\x01" "binary\r\n--not-a-boundary\xff", 27);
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

// What an uploader says a file is never makes it a page of this origin: only pictures of an
// allow-list are served inline, everything else as a download, and never sniffed.
TEST_F(RestRoutesTest, UploadsAreServedAsDownloadsUnlessTheyArePictures)
{
    const QString token = signIn();
    struct Case {
        QByteArray type;
        bool inlined;
    };
    const Case cases[] = {{"text/html", false}, {"image/svg+xml", false}, {"application/javascript", false},
                          {"application/octet-stream", false}, {"image/png", true}, {"IMAGE/JPEG", true}};
    for (const Case &c : cases) {
        const Reply stored = upload(QStringLiteral("/api/v1/upload"), "page.html", c.type, "<script>alert(1)</script>", token);
        ASSERT_EQ(stored.status, 200) << c.type.toStdString();
        const Reply fetched = send(QUrl(stored.text("url")), "GET");
        EXPECT_EQ(fetched.status, 200);
        EXPECT_EQ(fetched.headers.value("x-content-type-options"), QByteArrayLiteral("nosniff")) << c.type.toStdString();
        const QByteArray disposition = fetched.headers.value("content-disposition");
        EXPECT_EQ(disposition.startsWith("attachment;"), !c.inlined) << c.type.toStdString();
        if (!c.inlined)
            EXPECT_TRUE(disposition.endsWith("-page.html\"")) << disposition.toStdString();
    }
}

TEST_F(RestRoutesTest, VideoToGifAnswersGifBytesOnlyForVideos)
{
    const QString token = signIn();
    const Reply broken = upload(QStringLiteral("/api/v1/upload/video-to-gif?shape=circle"), "clip.mp4", "video/mp4", "....", token);
    EXPECT_EQ(broken.status, 422) << "not a video ffmpeg can read";
    EXPECT_FALSE(broken.text("error").isEmpty());

    // A real clip, made here, becomes a looping GIF at the shape's size.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString clipPath = makeTestClip(dir.filePath(QStringLiteral("clip.mp4")));
    ASSERT_FALSE(clipPath.isEmpty());
    QFile clipFile(clipPath);
    ASSERT_TRUE(clipFile.open(QIODevice::ReadOnly));
    const QByteArray clip = clipFile.readAll();
    struct Case {
        const char *shape;
        QSize size;
    };
    for (const Case &c : {Case{"circle", {240, 240}}, Case{"banner", {540, 180}}}) {
        const Reply gif = upload(QStringLiteral("/api/v1/upload/video-to-gif?shape=") + QLatin1StringView(c.shape), "clip.mp4",
                                 "video/mp4", clip, token);
        ASSERT_EQ(gif.status, 200) << c.shape;
        EXPECT_TRUE(gif.body.startsWith("GIF89a"));
        EXPECT_EQ(gif.headers.value("content-type"), QByteArrayLiteral("image/gif"));
        QBuffer buffer;
        buffer.setData(gif.body);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "gif");
        EXPECT_EQ(reader.size(), c.size) << c.shape;
        EXPECT_GT(reader.imageCount(), 1) << c.shape;
    }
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
TEST_F(RestRoutesTest, UsernameCheckWritesNothing)
{
    struct Case {
        const char *name;
        QString query;
        int status;
        bool available;
        const char *messageContains;
    } cases[] = {
        {"free", QStringLiteral("?username=new.name_1"), 200, true, ""},
        {"own", QStringLiteral("?username=aziz"), 200, true, ""},
        {"taken, any case", QStringLiteral("?username=dilnoza"), 200, false, "already taken"},
        {"too short", QStringLiteral("?username=ab"), 200, false, "at least 3"},
        {"encoded plus", QStringLiteral("?username=a%2Bb%2Bc"), 200, false, "invalid"},
        {"missing", QString(), 400, false, ""},
    };
    for (const Case &c : cases) {
        const Reply r = rest("GET", QStringLiteral("/api/v1/users/check-username") + c.query);
        EXPECT_EQ(r.status, c.status) << c.name << ": " << r.body.toStdString();
        if (c.status != 200)
            continue;
        EXPECT_EQ(r.json().value(QStringLiteral("available")).toBool(), c.available) << c.name;
        EXPECT_TRUE(r.text("message").contains(QLatin1String(c.messageContains))) << c.name;
        EXPECT_EQ(r.json().contains(QStringLiteral("message")), !c.available) << c.name;
    }
    const QString token = signIn();
    EXPECT_EQ(rest("GET", QStringLiteral("/api/v1/users/@me"), {}, token).json().value(QStringLiteral("username")).toString(), QStringLiteral("aziz"));
}

// Links and unlinks answer the changed user and are checked against the provider's
// credentials; the sample user starts with Demra and Google linked.
TEST_F(RestRoutesTest, AccountLinksFollowTheCredentials)
{
    const QString token = signIn();
    const QString demraAccess = demraTokens().value(QStringLiteral("access_token")).toString();
    struct Step {
        const char *name;
        QString path;
        QJsonObject body;
        int status;
        const char *linkedKey; // checked in the answer of a success
        bool linked;
    } steps[] = {
        {"google already linked", QStringLiteral("link/google"), {{QStringLiteral("id_token"), QStringLiteral("g")}}, 409, "", false},
        {"unlink google", QStringLiteral("unlink/google"), {}, 200, "google_linked", false},
        {"unlink google again", QStringLiteral("unlink/google"), {}, 400, "", false},
        {"google code unknown", QStringLiteral("link/google"),
         {{QStringLiteral("code"), QStringLiteral("forged")}, {QStringLiteral("redirect_uri"), kRedirect}}, 401, "", false},
        {"google without credentials", QStringLiteral("link/google"), {}, 400, "", false},
        {"apple without credentials", QStringLiteral("link/apple"), {}, 400, "", false},
        {"apple with a code", QStringLiteral("link/apple"), {{QStringLiteral("authorization_code"), QStringLiteral("c")}}, 200, "apple_linked", true},
        {"unlink demra", QStringLiteral("unlink/demra"), {}, 200, "demra_linked", false},
        {"demra with a forged token", QStringLiteral("link/demra"), {{QStringLiteral("access_token"), QStringLiteral("forged")}}, 401, "", false},
        {"demra with a live token", QStringLiteral("link/demra"), {{QStringLiteral("access_token"), demraAccess}}, 200, "demra_linked", true},
        {"unlink apple", QStringLiteral("unlink/apple"), {}, 200, "apple_linked", false},
        {"only sign-in method", QStringLiteral("unlink/demra"), {}, 400, "", false},
        {"unknown provider", QStringLiteral("link/other"), {}, 404, "", false},
    };
    for (const Step &s : steps) {
        const Reply r = rest("POST", QStringLiteral("/api/v1/users/@me/") + s.path, s.body, token);
        EXPECT_EQ(r.status, s.status) << s.name << ": " << r.body.toStdString();
        if (r.status == 200) {
            EXPECT_EQ(r.json().value(QLatin1String(s.linkedKey)).toBool(), s.linked) << s.name;
            EXPECT_EQ(r.json().value(QStringLiteral("id")).toInteger(), 1200000000000000001) << s.name;
        } else {
            EXPECT_FALSE(r.text("error").isEmpty()) << s.name;
        }
    }
    // A Demra link renews the session's token; the reads show the links made.
    const Reply relinked = rest("GET", QStringLiteral("/api/v1/users/@me"), {}, token);
    EXPECT_TRUE(relinked.json().value(QStringLiteral("demra_linked")).toBool());
    EXPECT_FALSE(relinked.json().value(QStringLiteral("google_linked")).toBool());
    EXPECT_EQ(rest("POST", QStringLiteral("/api/v1/users/@me/unlink/google"), {}).status, 401);
}

TEST_F(RestRoutesTest, DisableAndDeleteMarkTheAccount)
{
    const QString token = signIn();
    EXPECT_EQ(rest("POST", QStringLiteral("/api/v1/users/@me/disable"), {}).status, 401);
    EXPECT_EQ(rest("DELETE", QStringLiteral("/api/v1/users/@me"), {}).status, 401);
    EXPECT_EQ(rest("POST", QStringLiteral("/api/v1/users/@me/disable"), {}, token).status, 200);
    QJsonObject me = rest("GET", QStringLiteral("/api/v1/users/@me"), {}, token).json();
    EXPECT_TRUE(me.value(QStringLiteral("is_disabled")).toBool());
    EXPECT_FALSE(me.value(QStringLiteral("is_deleted")).toBool());
    EXPECT_EQ(rest("DELETE", QStringLiteral("/api/v1/users/@me"), {}, token).status, 200);
    me = rest("GET", QStringLiteral("/api/v1/users/@me"), {}, token).json();
    EXPECT_TRUE(me.value(QStringLiteral("is_deleted")).toBool());
    EXPECT_FALSE(me.value(QStringLiteral("deleted_at")).toString().isEmpty());
}
} // namespace
