#include "../services/upload_test_support.h"
#include "l10n/app_localizations.h"
#include "nginx_media_host.h"
#include "services/attachment_uploads.h"
#include "services/download_shell.h"
#include "services/file_download_service.h"
#include "recording_upload_progress.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// An attachment's whole trip: presigned by the devserver, PUT to nginx, fetched back from it
// by the download service into the user's downloads.
class NginxRoundTripTest : public BackendFixture {
protected:
    void SetUp() override
    {
        running = nginx.start();
        if (!running)
            GTEST_SKIP() << nginx.error.toStdString();
        BackendFixture::SetUp();
        server.setPresignTarget(nginx.url(QStringLiteral("/uploads")));
        AppLocalizations::load("en");
        RecordingUploadProgress::reset();
        FileDownloadService::instance().resetForTests();
        FileDownloadService::instance().setDownloadsDirectoryOverride(downloads.path());
    }
    void TearDown() override
    {
        if (!running)
            return;
        FileDownloadService::instance().resetForTests();
        FileDownloadService::instance().setDownloadsDirectoryOverride({});
        AppLocalizations::load("uz");
        BackendFixture::TearDown();
    }

    template<typename T>
    T finish(QCoro::Task<T> task)
    {
        Started<T> started = startTask(std::move(task));
        // Only the upload run's short hold is stepped over; request deadlines never fall due.
        while (!started.done()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            const qint64 next = timer.msUntilNext();
            if (next >= 0 && next <= AttachmentUploads::doneHoldMs)
                timer.advance(next);
        }
        return started.value();
    }

    NginxMediaHost nginx;
    bool running = false;
    QTemporaryDir sources;
    QTemporaryDir downloads;
};

QByteArray roundTripBytes(int n)
{
    QByteArray bytes(n, '\0');
    for (int i = 0; i < n; ++i)
        bytes[i] = char((i * 131) ^ (i >> 8));
    return bytes;
}

} // namespace

TEST_F(NginxRoundTripTest, AttachmentUploadsThroughThePutAndDownloadsByteForByte)
{
    const QByteArray content = roundTripBytes(3 * 1024 * 1024 + 17);
    const QString path = sources.filePath("week 7 notes.pdf");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    AttachmentUploadView view;
    QStringList notices;
    view.notify = [&](const QString &message, ToastType, int) { notices.append(message); };
    AttachmentUploads::Options options;
    options.channelId = 1300000000000000002;
    const QList<QJsonObject> maps = finish(AttachmentUploads::uploadLocalFiles(view, {path}, options));
    ASSERT_EQ(maps.size(), 1) << notices.join("; ").toStdString();
    const QString url = maps.first().value("url").toString();
    ASSERT_TRUE(url.startsWith(nginx.url("/uploads/").toString())) << url.toStdString();
    EXPECT_EQ(maps.first().value("filename").toString(), "week 7 notes.pdf");
    EXPECT_FALSE(requestedPaths().contains("/api/v1/upload")) << "the presigned path was taken";
    QFile stored(nginx.rootPath("uploads/" + QUrl(url).fileName()));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), content);

    const std::optional<QString> saved = finish(FileDownloadService::instance().downloadFile("week 7 notes.pdf", url, content.size()));
    ASSERT_TRUE(saved);
    EXPECT_EQ(QFileInfo(*saved).dir().canonicalPath(), QDir(downloads.path()).canonicalPath());
    QFile back(*saved);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    EXPECT_EQ(back.readAll(), content);
    EXPECT_EQ(FileDownloadService::instance().getDownloadedPath(url + "?sig=other", "week 7 notes.pdf"), saved)
        << "a signed address is the same file whatever its query";
    EXPECT_TRUE(notices.isEmpty());
}
