#include "loopback_wait.h"
#include "upload_test_support.h"

#include "scripted_http_server.h"
#include "test_clip.h"

#include "l10n/app_localizations.h"
#include "services/api_upload.h"
#include "services/multipart_body_device.h"
#include "utils/deferred.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {


// A refresh that stores the given token.
class StoringRefresher final : public TokenRefresher {
public:
    explicit StoringRefresher(QString token) : m_token(std::move(token)) {}
    int calls = 0;
    QCoro::Task<bool> refreshToken() override
    {
        ++calls;
        const QString token = m_token;
        co_await StorageService::saveAccessToken(token);
        co_return true;
    }
    bool lastRefreshFailedDueToAuth() const override { return false; }

private:
    QString m_token;
};

class UploadTest : public BackendFixture {
protected:
    QString writeFile(const QString &name, qint64 size)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QByteArray bytes(size, Qt::Uninitialized);
        for (qint64 i = 0; i < size; ++i)
            bytes[i] = char('a' + i % 26);
        file.write(bytes);
        return path;
    }
    template<typename T>
    T finish(const Started<T> &started)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return started.done(); }, kWaitMs));
        return started.done() ? started.value() : T{};
    }

    QTemporaryDir dir;
};

// The file arrives under its own name with the query, and progress counts up to its length.
TEST_F(UploadTest, StreamsTheFileWithProgressAndReturnsTheServersAnswer)
{
    const qint64 size = 300000; // several chunks
    const QString path = writeFile(QStringLiteral("notes \"v2\".txt"), size);
    QList<std::pair<qint64, qint64>> progress;
    UploadFileOptions options;
    options.contentType = QStringLiteral("text/plain");
    options.onProgress = [&](qint64 sent, qint64 total) { progress.append({sent, total}); };

    const ApiQueryParams query{{QStringLiteral("purpose"), QStringLiteral("attachment")}};
    const ApiResponse response = finish(startTask(ApiUpload::uploadFile(path, query, options)));

    ASSERT_EQ(response.statusCode(), 200) << response.body().toStdString();
    EXPECT_EQ(response.error(), std::nullopt);
    const QJsonObject answer = response.json();
    EXPECT_EQ(answer.value(QStringLiteral("filename")).toString(), QStringLiteral("notes _v2_.txt")); // no folder
    EXPECT_EQ(answer.value(QStringLiteral("size")).toInteger(), size);
    EXPECT_EQ(answer.value(QStringLiteral("content_type")).toString(), QStringLiteral("text/plain"));
    EXPECT_EQ(answer.value(QStringLiteral("purpose")).toString(), QStringLiteral("attachment"));
    ASSERT_GE(progress.size(), 4);
    EXPECT_EQ(progress.last(), (std::pair<qint64, qint64>{size, size}));
    for (qsizetype i = 1; i < progress.size(); ++i)
        EXPECT_GT(progress[i].first, progress[i - 1].first);
    EXPECT_EQ(reachability->successes, 1);

    // The stored file is exactly what was on disk.
    const Reply stored = send(QUrl(answer.value(QStringLiteral("url")).toString()), "GET");
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.body, original.readAll());
}

// Both ways of cancelling end the upload at once, silently, with no report and no refresh.
TEST_F(UploadTest, CancelledUploadsResolveSilently)
{
    const QString path = writeFile(QStringLiteral("big.bin"), 8 * 1024 * 1024);
    auto refresher = std::make_shared<StoringRefresher>(validToken);
    ApiClient::setAuthService(refresher);
    for (const bool throughAbort : {false, true}) {
        SCOPED_TRACE(throughAbort ? "abort function" : "isCancelled");
        bool cancel = false;
        std::function<void()> abort;
        qint64 lastSent = 0;
        UploadFileOptions options;
        options.onCancelReady = [&](std::function<void()> a) { abort = std::move(a); };
        options.isCancelled = [&] { return !throughAbort && cancel; };
        options.onProgress = [&](qint64 sent, qint64) {
            lastSent = sent;
            if (throughAbort && abort)
                abort();
            cancel = true;
        };
        const ApiResponse response = finish(startTask(ApiUpload::uploadFile(path, {}, options)));
        EXPECT_EQ(response.statusCode(), 0);
        EXPECT_EQ(response.error(), ApiUpload::cancelledError);
        EXPECT_TRUE(ApiUpload::isCancelled(response));
        EXPECT_TRUE(response.body().isEmpty());
        EXPECT_LE(lastSent, MultipartBodyDevice::chunkSize);
        ASSERT_TRUE(abort);
        abort(); // still safe after the upload resolved
    }
    EXPECT_EQ(reachability->reports(), 0);
    EXPECT_EQ(refresher->calls, 0);
}

// The answer may take 60 s plus one per started 256 KiB; then the upload fails by itself.
TEST_F(UploadTest, TimesOutAfterTheSizeBasedLimit)
{
    const qint64 size = 262144 + 1; // 62 s
    const QString path = writeFile(QStringLiteral("slow.bin"), size);
    control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("hold")}, {QStringLiteral("path"), ApiUpload::uploadPath}});
    qint64 sent = 0;
    UploadFileOptions options;
    options.onProgress = [&](qint64 s, qint64) { sent = s; };
    const Started<ApiResponse> upload = startTask(ApiUpload::uploadFile(path, {}, options));
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent == size; }, kWaitMs));
    EXPECT_EQ(timer.msUntilNext(), 62000);

    timer.advance(61999);
    QCoreApplication::processEvents();
    EXPECT_FALSE(upload.done());
    timer.advance(1);
    const ApiResponse response = finish(upload);
    EXPECT_EQ(response.statusCode(), 0);
    EXPECT_EQ(response.error(), QStringLiteral("Upload timed out"));
    EXPECT_EQ(reachability->reports(), 0);
}

// A 401 refreshes once and sends the whole file again with the new token.
TEST_F(UploadTest, UnauthorizedUploadRefreshesAndRepeats)
{
    QCoro::waitFor(StorageService::saveAccessToken(QStringLiteral("stale-token")));
    auto refresher = std::make_shared<StoringRefresher>(validToken);
    ApiClient::setAuthService(refresher);
    const QString path = writeFile(QStringLiteral("a.txt"), 100000);
    int restarts = 0;
    qint64 last = -1;
    UploadFileOptions options;
    options.onProgress = [&](qint64 sent, qint64) {
        if (sent < last)
            ++restarts;
        last = sent;
    };
    const ApiResponse response = finish(startTask(ApiUpload::uploadFile(path, {}, options)));
    EXPECT_EQ(response.statusCode(), 200) << response.body().toStdString();
    EXPECT_EQ(refresher->calls, 1);
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(requestedPaths().count(ApiUpload::uploadPath), 2);

    // Bytes go the same way; a still-refused repeat is returned as it is.
    ApiClient::setAuthService(std::make_shared<StoringRefresher>(QStringLiteral("also-stale")));
    QCoro::waitFor(StorageService::saveAccessToken(QStringLiteral("stale-token")));
    const ApiResponse bytes = finish(startTask(ApiUpload::uploadBytes("emoji", QStringLiteral("x.png"), {})));
    EXPECT_EQ(bytes.statusCode(), 401);
}

TEST_F(UploadTest, OfflineUploadsAreRefusedWithoutTraffic)
{
    reachability->allowed = false;
    const QString path = writeFile(QStringLiteral("a.txt"), 10);
    const QStringList before = requestedPaths();
    const ApiResponse file = finish(startTask(ApiUpload::uploadFile(path, {})));
    EXPECT_EQ(file.error(), ApiResponse::offlineError);
    const ApiResponse bytes = finish(startTask(ApiUpload::uploadBytes("x", QStringLiteral("x.png"), {})));
    EXPECT_EQ(bytes.error(), ApiResponse::offlineError);
    const UploadBinaryResult binary = finish(startTask(ApiUpload::uploadFileForBinary(path, QStringLiteral("video/mp4"), {})));
    EXPECT_EQ(binary.statusCode, 0);
    EXPECT_EQ(binary.error, AppLocalizations::current().offlineActionUnavailable());
    EXPECT_EQ(requestedPaths(), before);
    EXPECT_EQ(reachability->reports(), 0);
}

TEST_F(UploadTest, VideoConversionReturnsBytesOrTheServersReason)
{
    const QString path = writeFile(QStringLiteral("clip.mp4"), 5000);
    const QString clip = makeTestClip(dir.filePath(QStringLiteral("real.mp4")));
    ASSERT_FALSE(clip.isEmpty());
    const UploadBinaryResult gif = finish(startTask(ApiUpload::uploadFileForBinary(clip, QStringLiteral("video/mp4"), {})));
    EXPECT_EQ(gif.statusCode, 200);
    EXPECT_TRUE(gif.bytes.startsWith("GIF89a"));
    EXPECT_EQ(gif.error, std::nullopt);

    const UploadBinaryResult junk = finish(startTask(ApiUpload::uploadFileForBinary(path, QStringLiteral("video/mp4"), {})));
    EXPECT_EQ(junk.statusCode, 422);
    EXPECT_EQ(junk.error, QStringLiteral("Could not convert the video"));

    const UploadBinaryResult refused = finish(startTask(ApiUpload::uploadFileForBinary(path, QStringLiteral("text/plain"), {})));
    EXPECT_EQ(refused.statusCode, 415);
    EXPECT_TRUE(refused.bytes.isEmpty());
    EXPECT_EQ(refused.error, QStringLiteral("Only video files can be converted"));

    EXPECT_EQ(ApiUpload::binaryError(500, "<html>oops</html>"), QStringLiteral("HTTP 500"));
    EXPECT_EQ(ApiUpload::binaryError(400, R"({"error":42})"), QStringLiteral("HTTP 400"));
}

// Uploads against a scripted backend whose answers misbehave.
class UploadAnswerBoundsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppSettings::setBackendUrl(server.url());
        StorageService::setStore(std::make_shared<SecureStoreMemory>());
        QCoro::waitFor(StorageService::saveAccessToken(QStringLiteral("token")));
        ApiClient::setReachability(reachability);
        ApiClient::resetConnectionPool();
        ASSERT_TRUE(dir.isValid());
        video = dir.filePath(QStringLiteral("clip.mp4"));
        QFile file(video);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not really a video");
    }
    void TearDown() override
    {
        ApiClient::setReachability(nullptr);
        ApiClient::resetConnectionPool();
    }
    template<typename T>
    T finish(const Started<T> &started)
    {
        EXPECT_TRUE(QTest::qWaitFor([&] { return started.done(); }, kWaitMs));
        return started.done() ? started.value() : T{};
    }

    ManualAppTimer timer;
    AppSettings::Scope settings;
    ScriptedHttpServer server;
    std::shared_ptr<CountingReachability> reachability = std::make_shared<CountingReachability>();
    QTemporaryDir dir;
    QString video;
};

// An oversized answer is refused as it shows, streamed or declared, with a clear error; the
// server was reached, and reachability hears so.
TEST_F(UploadAnswerBoundsTest, RefusesAnswersAboveTheirCap)
{
    constexpr qint64 total = qint64(64) << 20;
    server.script = [](const SeenRequest &) { return Answer{Answer::stream, 200, "{", {}, std::nullopt, total}; };
    const ApiResponse record = finish(startTask(ApiUpload::uploadBytes("emoji", QStringLiteral("x.png"), {})));
    EXPECT_EQ(record.statusCode(), 0);
    EXPECT_EQ(record.error(), QStringLiteral("Upload failed: the answer is larger than %1 bytes").arg(ApiUpload::maxAnswerBytes));
    EXPECT_LT(server.streamed, ApiUpload::maxAnswerBytes * 2) << "the client kept reading past its cap";

    server.script = [](const SeenRequest &) { return Answer{Answer::respond, 200, "GIF89a", {}, ApiUpload::maxBinaryAnswerBytes + 1}; };
    const UploadBinaryResult gif = finish(startTask(ApiUpload::uploadFileForBinary(video, QStringLiteral("video/mp4"), {})));
    EXPECT_EQ(gif.statusCode, 0);
    EXPECT_TRUE(gif.bytes.isEmpty());
    EXPECT_EQ(gif.error, QStringLiteral("Upload failed: the answer is larger than %1 bytes").arg(ApiUpload::maxBinaryAnswerBytes));

    EXPECT_EQ(server.count(), 2);
    EXPECT_EQ(reachability->successes, 2);
    EXPECT_EQ(reachability->failures, 0);
}

// Once its head is in, an answer must be whole within its deadline, however it trickles.
TEST_F(UploadAnswerBoundsTest, AnswerDeadlineEndsATricklingAnswer)
{
    server.script = [](const SeenRequest &) { return Answer{Answer::stall, 200, "{"}; };
    const Started<ApiResponse> upload = startTask(ApiUpload::uploadBytes("emoji", QStringLiteral("x.png"), {}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.count() == 1 && timer.msUntilNext() == ApiUpload::bodyIdleTimeoutMs; }, kWaitMs));

    constexpr qint64 interval = 25000; // under the silence limit
    qint64 elapsed = 0;
    while (elapsed + interval < ApiUpload::answerDeadlineMs) {
        timer.advance(interval);
        elapsed += interval;
        const qint64 before = timer.msUntilNext();
        ASSERT_TRUE(server.lastSocket);
        server.lastSocket->write("1");
        ASSERT_TRUE(QTest::qWaitFor([&] { return timer.msUntilNext() != before; }, kWaitMs)) << elapsed;
    }
    timer.advance(ApiUpload::answerDeadlineMs - elapsed - 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(upload.done());
    timer.advance(1);
    const ApiResponse response = finish(upload);
    EXPECT_EQ(response.statusCode(), 0);
    EXPECT_EQ(response.error(), QStringLiteral("Upload answer timed out"));
}

TEST(UploadBodyTest, TimeOutsNamesAndTheBodyLayout)
{
    const std::pair<qint64, qint64> timeouts[] = {{0, 60}, {1, 61}, {262144, 61}, {262145, 62}, {524288000, 1800}, {-5, 60}};
    for (const auto &[bytes, seconds] : timeouts)
        EXPECT_EQ(ApiUpload::uploadTimeoutForBytes(bytes), seconds) << bytes;

    const std::pair<const char *, const char *> names[] = {
        {"C:\\Users\\me\\Pictures\\cat.png", "cat.png"},
        {"/home/me/docs/report.pdf", "report.pdf"},
        {"mixed/dir\\file.txt", "file.txt"},
        {"plain.txt", "plain.txt"},
    };
    for (const auto &[path, name] : names)
        EXPECT_EQ(ApiUpload::fileNameOf(QString::fromUtf8(path)), QString::fromUtf8(name));
    EXPECT_EQ(ApiUpload::sanitizeMultipartValue(QStringLiteral("a\"b\\c\r\nd")), QStringLiteral("a_b_c__d"));

    const QByteArray boundary = ApiUpload::makeBoundary();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^----FormBoundary[0-9a-f]{32}$")).match(QString::fromLatin1(boundary)).hasMatch());
    EXPECT_NE(boundary, ApiUpload::makeBoundary());
    EXPECT_EQ(ApiUpload::head("B", QStringLiteral("é.png"), QStringLiteral("image/png\n")),
              QByteArray("--B\r\nContent-Disposition: form-data; name=\"file\"; filename=\"\xC3\xA9.png\"\r\n"
                         "Content-Type: image/png_\r\n\r\n"));
    EXPECT_EQ(ApiUpload::closing("B"), QByteArray("\r\n--B--\r\n"));
}

} // namespace
