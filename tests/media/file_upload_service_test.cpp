#include "media_backend.h"
#include "services/file_upload_service.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class FileUploadTest : public MediaBackend {
protected:
    void SetUp() override
    {
        MediaBackend::SetUp();
        path = dir.filePath("photo.png");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        routes.insert("POST /api/v1/upload", [](const SeenRequest &) {
            return json(QJsonObject{{"url", "https://cdn.test/direct.png"}, {"width", 3}});
        });
    }
    void presignTo(const QString &uploadPath)
    {
        const QString uploadUrl = server.url(uploadPath).toString();
        route("POST /api/v1/upload/presign", QJsonObject{{"upload_url", uploadUrl}, {"public_url", "https://cdn.test/p.png"}});
    }
    std::optional<QJsonObject> upload(const QString &purpose, FileUploadCallbacks callbacks = {}, qint64 size = -1)
    {
        FileUploadTarget target;
        target.purpose = purpose;
        target.channelId = 0;
        return QCoro::waitFor(FileUploadService::uploadFileWithPresignOrDirect(path, "photo.png", size < 0 ? content.size() : size,
                                                                              "image/png", target, callbacks));
    }
    const SeenRequest *find(const QByteArray &method, const QByteArray &pathPrefix) const
    {
        for (const SeenRequest &r : server.seen)
            if (r.method == method && r.target.startsWith(pathPrefix))
                return &r;
        return nullptr;
    }

    QTemporaryDir dir;
    QString path;
    QByteArray content = QByteArray(200000, 'p');
};

} // namespace

TEST_F(FileUploadTest, PresignedPutWithoutCredentials)
{
    presignTo("/bucket/put-here");
    routes.insert("PUT /bucket/put-here", [](const SeenRequest &) { return Answer{Answer::respond, 200, ""}; });
    qint64 lastSent = 0;
    FileUploadCallbacks callbacks;
    callbacks.onProgress = [&](qint64 sent, qint64 total) {
        lastSent = sent;
        EXPECT_EQ(total, 200000);
    };
    const auto result = upload("chat", callbacks);
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, FileUploadService::presignedResult("https://cdn.test/p.png", "photo.png", 200000, "image/png"));
    const SeenRequest *put = find("PUT", "/bucket/put-here");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->body, content);
    EXPECT_EQ(put->header("content-type"), "image/png");
    EXPECT_EQ(put->header("content-length"), "200000");
    EXPECT_TRUE(put->header("authorization").isEmpty());
    EXPECT_EQ(lastSent, 200000);
    const SeenRequest *presign = find("POST", "/api/v1/upload/presign");
    ASSERT_TRUE(presign);
    EXPECT_FALSE(QJsonDocument::fromJson(presign->body).object().contains("channel_id"));
}

TEST_F(FileUploadTest, FallsBackToTheDirectUpload)
{
    struct FallbackCase {
        const char *label;
        std::function<void()> arrange;
        bool presignAsked;
    };
    const QList<FallbackCase> cases = {
        {"avatar is direct only", [this] { presignTo("/bucket/a"); }, false},
        {"presign refused", [this] { route("POST /api/v1/upload/presign", QJsonObject{}, 403); }, true},
        {"empty upload_url", [this] { route("POST /api/v1/upload/presign", QJsonObject{{"upload_url", ""}, {"url", "u"}}); }, true},
        {"PUT refused", [this] {
             presignTo("/bucket/b");
             routes.insert("PUT /bucket/b", [](const SeenRequest &) { return Answer{Answer::respond, 500, ""}; });
         }, true},
    };
    for (const auto &c : cases) {
        server.seen.clear();
        c.arrange();
        const auto result = upload(QString::fromLatin1(c.label).startsWith("avatar") ? "avatar" : "event_banner");
        ASSERT_TRUE(result) << c.label;
        EXPECT_EQ(result->value("url").toString(), "https://cdn.test/direct.png") << c.label;
        EXPECT_EQ(result->size(), 8) << c.label;
        EXPECT_EQ(find("POST", "/api/v1/upload/presign") != nullptr, c.presignAsked) << c.label;
        const SeenRequest *direct = find("POST", "/api/v1/upload?");
        ASSERT_TRUE(direct) << c.label;
        EXPECT_FALSE(direct->target.contains("channel_id")) << c.label;
    }
}

TEST_F(FileUploadTest, CancelDuringThePutStopsEverything)
{
    presignTo("/bucket/hold");
    routes.insert("PUT /bucket/hold", [](const SeenRequest &) { return Answer{Answer::hold}; });
    bool cancelled = false;
    std::function<void()> abort;
    FileUploadCallbacks callbacks;
    callbacks.isCancelled = [&] { return cancelled; };
    callbacks.onCancelReady = [&](std::function<void()> a) { abort = std::move(a); };
    FileUploadTarget target;
    auto task = FileUploadService::uploadFileWithPresignOrDirect(path, "photo.png", content.size(), "image/png", target, callbacks);
    while (!find("PUT", "/bucket/hold"))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    cancelled = true;
    ASSERT_TRUE(abort);
    abort();
    EXPECT_FALSE(QCoro::waitFor(task));
    EXPECT_FALSE(find("POST", "/api/v1/upload?"));
}

TEST_F(FileUploadTest, SizeLimitIsExactly500MiB)
{
    // A sparse file of the limit: a request is made (and then cancelled); one byte more makes none.
    QFile big(dir.filePath("big.bin"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    ASSERT_TRUE(big.resize(FileUploadService::maxUploadBytes));
    big.close();
    path = big.fileName();
    bool cancelled = false;
    routes.insert("POST /api/v1/upload/presign", [&](const SeenRequest &) {
        cancelled = true;
        return json(QJsonObject{}, 403);
    });
    FileUploadCallbacks callbacks;
    callbacks.isCancelled = [&] { return cancelled; };
    EXPECT_FALSE(upload("chat", callbacks, FileUploadService::maxUploadBytes + 1));
    EXPECT_EQ(server.count(), 0);
    EXPECT_FALSE(upload("chat", callbacks, FileUploadService::maxUploadBytes));
    EXPECT_EQ(server.count(), 1);
}

TEST_F(FileUploadTest, DirectRefusalReportsTheServersMessage)
{
    route("POST /api/v1/upload/presign", QJsonObject{}, 404);
    route("POST /api/v1/upload", QJsonObject{{"error", "File type not allowed"}}, 400);
    QString message;
    FileUploadCallbacks callbacks;
    callbacks.onError = [&](QString m) { message = m; };
    EXPECT_FALSE(upload("chat", callbacks));
    EXPECT_FALSE(message.isEmpty());
    route("POST /api/v1/upload", QJsonObject{{"id", 1}});
    EXPECT_FALSE(upload("chat")); // a success without "url"
}
