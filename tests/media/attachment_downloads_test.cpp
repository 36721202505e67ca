#include "attachment_fixtures.h"
#include "devserver_fixture.h"
#include "services/file_download_service.h"
#include "services/media_preferences.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Attachment downloads end to end: the client's download service against the devserver's
// shaped file route, with the fixtures made at set-up.
class AttachmentDownloadsTest : public DevServerFixture {
protected:
    static void SetUpTestSuite()
    {
        fixtures = new QTemporaryDir();
        AttachmentFixtures::ensure(fixtures->path());
    }
    static void TearDownTestSuite()
    {
        delete fixtures;
        fixtures = nullptr;
    }
    void SetUp() override
    {
        DevServerFixture::SetUp();
        server.setAttachmentFolder(fixtures->path());
        MediaPreferences::setOverride(&preferences);
        service().resetForTests();
        service().setDownloadsDirectoryOverride(downloads.path());
    }
    void TearDown() override
    {
        service().resetForTests();
        service().setDownloadsDirectoryOverride({});
        MediaPreferences::setOverride(nullptr);
    }
    static FileDownloadService &service() { return FileDownloadService::instance(); }
    QString address(const QString &nameAndQuery) const
    {
        return server.baseUrl().resolved(QUrl(QStringLiteral("/media/files/") + nameAndQuery)).toString();
    }
    static qint64 fixtureSize(const QString &name) { return QFileInfo(QDir(fixtures->path()).filePath(name)).size(); }
    // Waits (on events, not time) until the record reaches the status.
    static bool waitFor(DownloadProgressNotifier *notifier, DownloadStatus status)
    {
        QElapsedTimer guard;
        guard.start();
        while (notifier->value().status != status && guard.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return notifier->value().status == status;
    }

    static inline QTemporaryDir *fixtures = nullptr;
    QTemporaryDir downloads;
    MemoryMediaPreferences preferences;
};

} // namespace

TEST_F(AttachmentDownloadsTest, TwoViewsOfOneUrlMoveTogetherToTheFinalSize)
{
    const qint64 size = fixtureSize("lesson-notes.pdf");
    ASSERT_GT(size, 0);
    // Chunked and throttled: no length from the server, so the caller's expected size counts.
    const QString url = address("lesson-notes.pdf?chunked=1&rate=4000");
    DownloadProgressNotifier *cardView = service().getProgressNotifier(url, "lesson-notes.pdf");
    DownloadProgressNotifier *buttonView = service().getProgressNotifier(url + "&sig=other", "lesson-notes.pdf");
    ASSERT_EQ(cardView, buttonView);
    QList<FileDownloadProgress> seen;
    QObject::connect(cardView, &DownloadProgressNotifier::changed, cardView, [&] { seen.append(cardView->value()); });
    auto first = service().downloadFile("lesson-notes.pdf", url, size);
    auto joined = service().downloadFile("lesson-notes.pdf", url, size); // a second view acting meanwhile
    const auto path = QCoro::waitFor(first);
    ASSERT_TRUE(path);
    EXPECT_EQ(QCoro::waitFor(joined), path);
    EXPECT_EQ(QFileInfo(*path).size(), size);
    ASSERT_GE(seen.size(), 3);
    EXPECT_EQ(seen.first().status, DownloadStatus::downloading);
    bool sawPartial = false;
    for (const FileDownloadProgress &p : seen)
        sawPartial = sawPartial || (p.status == DownloadStatus::downloading && p.receivedBytes > 0 && p.receivedBytes < size);
    EXPECT_TRUE(sawPartial);
    EXPECT_EQ(seen.last().status, DownloadStatus::downloaded);
    EXPECT_EQ(seen.last().receivedBytes, size);
    EXPECT_TRUE(buttonView->ready());
}

TEST_F(AttachmentDownloadsTest, CancelFailureAndServerError)
{
    // Cancel while the throttled body arrives: back to idle, nothing left on disk.
    const QString slow = address("tone.wav?rate=2000");
    DownloadProgressNotifier *notifier = service().getProgressNotifier(slow, "tone.wav");
    auto running = service().downloadFile("tone.wav", slow);
    ASSERT_TRUE(waitFor(notifier, DownloadStatus::downloading));
    service().cancelDownload(slow);
    EXPECT_FALSE(QCoro::waitFor(running));
    EXPECT_EQ(notifier->value().status, DownloadStatus::idle);

    // Cut after 20 bytes of a declared length: failed, no file.
    const QString cut = address("grades.csv?cut=20");
    EXPECT_FALSE(QCoro::waitFor(service().downloadFile("grades.csv", cut)));
    EXPECT_EQ(service().getProgressNotifier(cut, "grades.csv")->value().status, DownloadStatus::failed);

    // A 500 from the fault plan fails too; the next attempt succeeds.
    ASSERT_EQ(control(QStringLiteral("fault"), {{QStringLiteral("kind"), QStringLiteral("status")},
                                                {QStringLiteral("status"), 500},
                                                {QStringLiteral("path"), QStringLiteral("/media/files/homework.zip")}})
                  .status,
              200);
    const QString zip = address("homework.zip");
    EXPECT_FALSE(QCoro::waitFor(service().downloadFile("homework.zip", zip)));
    EXPECT_EQ(service().getProgressNotifier(zip, "homework.zip")->value().error, QStringLiteral("HTTP 500"));
    const auto path = QCoro::waitFor(service().downloadFile("homework.zip", zip));
    ASSERT_TRUE(path);
    EXPECT_EQ(QFileInfo(*path).size(), fixtureSize("homework.zip"));
    QStringList left = QDir(downloads.path()).entryList(QDir::Files);
    EXPECT_EQ(left, QStringList{"homework.zip"});
}
