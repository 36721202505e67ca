#include "media_backend.h"
#include "l10n/app_localizations.h"
#include "services/app_image_loader.h"
#include "services/download_shell.h"
#include "services/file_download_names.h"
#include "services/file_download_service.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

namespace {

class RecordingDownloadShell final : public DownloadShell {
public:
    bool open(const QString &path) override { calls.append("open " + QFileInfo(path).fileName()); return openWorks; }
    bool openWith(const QString &path) override { calls.append("openWith " + QFileInfo(path).fileName()); return openWithWorks; }
    bool reveal(const QString &path) override { calls.append("reveal " + QFileInfo(path).fileName()); return true; }
    QStringList calls;
    bool openWorks = true;
    bool openWithWorks = true;
};

QByteArray downloadBytes(int n)
{
    QByteArray bytes(n, '\0');
    for (int i = 0; i < n; ++i)
        bytes[i] = char(i * 7 + 3);
    return bytes;
}

class FileDownloadTest : public MediaBackend {
protected:
    void SetUp() override
    {
        MediaBackend::SetUp();
        AppLocalizations::load("en");
        service().resetForTests();
        service().setDownloadsDirectoryOverride(folder.path());
        DownloadShell::setOverride(&shell);
    }
    void TearDown() override
    {
        DownloadShell::setOverride(nullptr);
        service().resetForTests();
        service().setDownloadsDirectoryOverride({});
        AppLocalizations::load("uz");
        MediaBackend::TearDown();
    }
    static FileDownloadService &service() { return FileDownloadService::instance(); }
    QString address(const QString &path) const { return server.url(path).toString(); }
    QStringList folderEntries() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }
    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(QDir(folder.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray read(const QString &path)
    {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }

    QTemporaryDir folder;
    RecordingDownloadShell shell;
};

} // namespace

TEST(FileDownloadRules, UrlsAndRanges)
{
    const QList<std::pair<QString, bool>> urls = {
        {"https://h/a.pdf", true}, {"HTTP://h/a.pdf", true}, {"ftp://h/a", false}, {"file:///etc/passwd", false},
        {"https:///a", false}, {"https://h/a\nb", false}, {"", false}, {"javascript:alert(1)", false}};
    for (const auto &[url, ok] : urls)
        EXPECT_EQ(FileDownloadService::isDownloadableUrl(url), ok) << url.toStdString();
    EXPECT_TRUE(FileDownloadService::isWholeFileRange("bytes 0-9/10", 10));
    EXPECT_TRUE(FileDownloadService::isWholeFileRange("bytes 0-9/10", -1));
    EXPECT_FALSE(FileDownloadService::isWholeFileRange("bytes 5-9/10", 5));
    EXPECT_FALSE(FileDownloadService::isWholeFileRange("bytes 0-4/10", 5));
    EXPECT_FALSE(FileDownloadService::isWholeFileRange("", 10));
}

TEST_F(FileDownloadTest, DownloadsByteForByteAndRemembersWithoutTheQuery)
{
    const QByteArray body = downloadBytes(300000);
    routes.insert("GET /files/report.pdf", [body](const SeenRequest &) { return Answer{Answer::respond, 200, body}; });
    const auto path = QCoro::waitFor(service().downloadFile("report.pdf", address("/files/report.pdf?sig=1")));
    ASSERT_TRUE(path);
    EXPECT_EQ(QFileInfo(*path).fileName(), "report.pdf");
    EXPECT_EQ(read(*path), body);
    EXPECT_EQ(folderEntries(), QStringList{"report.pdf"}); // no working file left
    EXPECT_FALSE(QFileInfo(*path).permissions() & (QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    const FileDownloadProgress done = service().getProgressNotifier(address("/files/report.pdf?sig=2"), "report.pdf")->value();
    EXPECT_EQ(done.status, DownloadStatus::downloaded);
    EXPECT_EQ(done.receivedBytes, body.size());
    // Another signature of the same address: the saved file, no request.
    EXPECT_EQ(QCoro::waitFor(service().downloadFile("report.pdf", address("/files/report.pdf?sig=3"))), path);
    EXPECT_EQ(server.count(), 1);
    EXPECT_EQ(preferences.values.value(FileDownloadNames::settingsKey(address("/files/report.pdf"))), *path);
}

TEST_F(FileDownloadTest, ABodyManyTimesTheReplyBufferArrivesWhole)
{
    // The reply holds a bounded part of the body at a time; the rest must still arrive, in order.
    const QByteArray body = downloadBytes(11 * 1024 * 1024 + 17);
    routes.insert("GET /files/big.bin", [body](const SeenRequest &) { return Answer{Answer::respond, 200, body}; });
    const auto path = QCoro::waitFor(service().downloadFile("big.bin", address("/files/big.bin")));
    ASSERT_TRUE(path);
    EXPECT_TRUE(read(*path) == body);
    EXPECT_EQ(service().getProgressNotifier(address("/files/big.bin"), "big.bin")->value().receivedBytes, body.size());
}

TEST_F(FileDownloadTest, NeverOverwritesTheUsersFiles)
{
    writeFile("notes.txt", "mine");
    const QString hashed = FileDownloadNames::disambiguatedFilename("notes.txt", FileDownloadNames::shortUrlHash(address("/b/notes.txt")));
    routes.insert("GET /b/notes.txt", [](const SeenRequest &) { return Answer{Answer::hold}; });
    auto download = service().downloadFile("notes.txt", address("/b/notes.txt"));
    QElapsedTimer waited;
    waited.start();
    while (server.count() == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // A file takes the reserved name while the transfer runs: it is kept, the download moves on.
    writeFile(hashed, "appeared meanwhile");
    server.lastSocket->write("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\ntheirs");
    const auto path = QCoro::waitFor(download);
    ASSERT_TRUE(path);
    EXPECT_EQ(QFileInfo(*path).fileName(), FileDownloadNames::numberedFilename(hashed, 2));
    EXPECT_EQ(read(QDir(folder.path()).filePath("notes.txt")), "mine");
    EXPECT_EQ(read(QDir(folder.path()).filePath(hashed)), "appeared meanwhile");
    EXPECT_EQ(read(*path), "theirs");
}

TEST_F(FileDownloadTest, FailuresLeaveNoWorkingFile)
{
    struct DownloadFailureCase {
        const char *label;
        Answer answer;
        QString errorStart;
    };
    const QList<DownloadFailureCase> cases = {
        {"not found", Answer{Answer::respond, 404, "gone"}, "HTTP 404"},
        {"partial range", Answer{Answer::respond, 206, "abc", {{"Content-Range", "bytes 5-7/10"}}}, "Partial"},
        {"cut mid-body", Answer{Answer::close}, "Network error"},
    };
    for (const auto &c : cases) {
        routes.insert("GET /f/x.bin", [c](const SeenRequest &) { return c.answer; });
        service().resetForTests();
        service().setDownloadsDirectoryOverride(folder.path());
        EXPECT_FALSE(QCoro::waitFor(service().downloadFile("x.bin", address("/f/x.bin")))) << c.label;
        const FileDownloadProgress state = service().getProgressNotifier(address("/f/x.bin"), "x.bin")->value();
        EXPECT_EQ(state.status, DownloadStatus::failed) << c.label;
        EXPECT_TRUE(state.error.value_or("").startsWith(c.errorStart)) << c.label << " " << state.error.value_or("").toStdString();
        EXPECT_TRUE(folderEntries().isEmpty()) << c.label;
    }
    EXPECT_FALSE(QCoro::waitFor(service().downloadFile("x.bin", "ftp://h/x.bin")));
    EXPECT_EQ(service().getProgressNotifier("ftp://h/x.bin", "x.bin")->value().error, QString("Unsupported download URL scheme"));
}

TEST_F(FileDownloadTest, BodyShorterThanItsLengthFails)
{
    routes.insert("GET /f/short.bin", [](const SeenRequest &) {
        Answer a{Answer::respond, 200, "0123456789"};
        a.contentLength = 50;
        return a;
    });
    auto download = service().downloadFile("short.bin", address("/f/short.bin"));
    QElapsedTimer waited;
    waited.start();
    while (server.count() == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    server.lastSocket->disconnectFromHost();
    EXPECT_FALSE(QCoro::waitFor(download));
    EXPECT_EQ(service().getProgressNotifier(address("/f/short.bin"), "short.bin")->value().status, DownloadStatus::failed);
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(FileDownloadTest, WholeRangeAndUnknownLength)
{
    routes.insert("GET /f/r.bin", [](const SeenRequest &) {
        return Answer{Answer::respond, 206, "0123456789", {{"Content-Range", "bytes 0-9/10"}}};
    });
    EXPECT_TRUE(QCoro::waitFor(service().downloadFile("r.bin", address("/f/r.bin"))));

    routes.insert("GET /f/stream.bin", [](const SeenRequest &) {
        Answer a{Answer::stream};
        a.streamTotal = 600 * 1024;
        return a;
    });
    DownloadProgressNotifier *notifier = service().getProgressNotifier(address("/f/stream.bin"), "stream.bin");
    QList<double> seen;
    QObject::connect(notifier, &DownloadProgressNotifier::changed, [&] { seen.append(notifier->value().progress); });
    const auto path = QCoro::waitFor(service().downloadFile("stream.bin", address("/f/stream.bin")));
    ASSERT_TRUE(path);
    EXPECT_EQ(QFileInfo(*path).size(), 600 * 1024);
    ASSERT_GE(seen.size(), 3);
    EXPECT_EQ(seen[1], 0.5); // after the reset to 0: no total known
    EXPECT_EQ(seen.last(), 1.0);
}

TEST_F(FileDownloadTest, CancelAndSecondCallWhileRunning)
{
    // A second call joins the running transfer: it ends with it, here by the cancel.
    routes.insert("GET /f/slow.bin", [](const SeenRequest &) { return Answer{Answer::hold}; });
    auto first = service().downloadFile("slow.bin", address("/f/slow.bin"));
    auto second = service().downloadFile("slow.bin", address("/f/slow.bin?again"));
    service().cancelDownload(address("/f/slow.bin"));
    EXPECT_FALSE(QCoro::waitFor(first));
    EXPECT_FALSE(QCoro::waitFor(second));
    EXPECT_EQ(service().getProgressNotifier(address("/f/slow.bin"), "slow.bin")->value(), FileDownloadProgress{});
    EXPECT_TRUE(folderEntries().isEmpty());
}

TEST_F(FileDownloadTest, ACallWhileRunningJoinsAndYieldsThePath)
{
    routes.insert("GET /f/held.pdf", [](const SeenRequest &) { return Answer{Answer::hold}; });
    auto first = service().downloadFile("held.pdf", address("/f/held.pdf"));
    QElapsedTimer waited;
    waited.start();
    while (server.count() == 0 && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    auto copy = service().downloadFile("held.pdf", address("/f/held.pdf?sig=2"));
    auto save = service().downloadFile("held.pdf", address("/f/held.pdf"), 5);
    server.lastSocket->write("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello");
    const auto path = QCoro::waitFor(first);
    ASSERT_TRUE(path);
    EXPECT_EQ(QCoro::waitFor(copy), path);
    EXPECT_EQ(QCoro::waitFor(save), path);
    EXPECT_EQ(server.count(), 1);
    EXPECT_EQ(read(*path), "hello");

    // A failed transfer fails its joined callers too.
    routes.insert("GET /f/broken.pdf", [](const SeenRequest &) { return Answer{Answer::hold}; });
    auto broken = service().downloadFile("broken.pdf", address("/f/broken.pdf"));
    while (server.count() == 1 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    auto joined = service().downloadFile("broken.pdf", address("/f/broken.pdf"));
    server.lastSocket->write("HTTP/1.1 500 Oops\r\nContent-Length: 0\r\n\r\n");
    EXPECT_FALSE(QCoro::waitFor(broken));
    EXPECT_FALSE(QCoro::waitFor(joined));
    EXPECT_EQ(service().getProgressNotifier(address("/f/broken.pdf"), "broken.pdf")->value().status, DownloadStatus::failed);
}

TEST_F(FileDownloadTest, DownloadsStayIndependentAndCarryNoCookies)
{
    // One download hangs while others to the same host finish; cancelling it touches no other,
    // and a cookie set by one answer is never sent with the next request.
    routes.insert("GET /f/slow.bin", [](const SeenRequest &) { return Answer{Answer::hold}; });
    routes.insert("GET /f/a.bin", [](const SeenRequest &) {
        Answer answer{Answer::respond, 200, "first"};
        answer.headers.append(qMakePair(QByteArray("Set-Cookie"), QByteArray("session=secret; Path=/")));
        return answer;
    });
    routes.insert("GET /f/b.bin", [](const SeenRequest &) { return Answer{Answer::respond, 200, "second"}; });
    auto slow = service().downloadFile("slow.bin", address("/f/slow.bin"));
    const auto a = QCoro::waitFor(service().downloadFile("a.bin", address("/f/a.bin")));
    ASSERT_TRUE(a);
    EXPECT_EQ(read(*a), "first");
    service().cancelDownload(address("/f/slow.bin"));
    EXPECT_FALSE(QCoro::waitFor(slow));
    const auto b = QCoro::waitFor(service().downloadFile("b.bin", address("/f/b.bin")));
    ASSERT_TRUE(b);
    EXPECT_EQ(read(*b), "second");
    ASSERT_FALSE(server.seen.isEmpty());
    EXPECT_EQ(server.seen.last().target, "/f/b.bin");
    EXPECT_TRUE(server.seen.last().header("cookie").isEmpty());
    EXPECT_EQ(folderEntries(), QStringList({"a.bin", "b.bin"}));
}

TEST_F(FileDownloadTest, SavedFileDeletedOutsideIsForgotten)
{
    routes.insert("GET /f/a.txt", [](const SeenRequest &) { return Answer{Answer::respond, 200, "abc"}; });
    const auto path = QCoro::waitFor(service().downloadFile("a.txt", address("/f/a.txt")));
    ASSERT_TRUE(path);
    QFile::remove(*path);
    EXPECT_FALSE(service().getDownloadedPath(address("/f/a.txt"), "a.txt"));
    EXPECT_FALSE(preferences.values.contains(FileDownloadNames::settingsKey(address("/f/a.txt"))));
    // A file of the expected name that this app did not write is never taken for a download,
    // neither under its plain nor its hashed name.
    const QString hashed = FileDownloadNames::disambiguatedFilename("b.txt", FileDownloadNames::shortUrlHash(address("/f/b.txt")));
    writeFile(hashed, "xyz");
    writeFile("b.txt", "xyz");
    service().resetForTests();
    service().setDownloadsDirectoryOverride(folder.path());
    EXPECT_EQ(service().getProgressNotifier(address("/f/b.txt"), "b.txt")->value().status, DownloadStatus::idle);
    EXPECT_FALSE(service().getDownloadedPath(address("/f/b.txt"), "b.txt"));
}

TEST_F(FileDownloadTest, TheRecordIsCheckedOnEveryUse)
{
    routes.insert("GET /f/c.txt", [](const SeenRequest &) { return Answer{Answer::respond, 200, "abc"}; });
    const auto path = QCoro::waitFor(service().downloadFile("c.txt", address("/f/c.txt")));
    ASSERT_TRUE(path);
    // Survives a restart through the saved record.
    service().resetForTests();
    service().setDownloadsDirectoryOverride(folder.path());
    EXPECT_EQ(service().getDownloadedPath(address("/f/c.txt"), "c.txt"), path);
    // A file changed behind the app's back (another size) is no longer its download.
    writeFile("c.txt", "replaced by someone else");
    EXPECT_FALSE(service().getDownloadedPath(address("/f/c.txt"), "c.txt"));
    // Deleting the download never removes a path the record does not hold.
    writeFile("other.txt", "keep");
    service().deleteDownloadedFile(address("/f/c.txt"), QDir(folder.path()).filePath("other.txt"));
    EXPECT_TRUE(QFileInfo::exists(QDir(folder.path()).filePath("other.txt")));
    // A saved path outside the folder is refused.
    QTemporaryDir elsewhere;
    QFile outside(QDir(elsewhere.path()).filePath("d.txt"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("abc");
    outside.close();
    const QString key = FileDownloadNames::settingsKey(address("/f/d.txt"));
    preferences.values.insert(key, outside.fileName());
    preferences.values.insert("download_size_" + key.mid(QStringLiteral("downloaded_file_").size()), "3");
    service().resetForTests();
    service().setDownloadsDirectoryOverride(folder.path());
    EXPECT_FALSE(service().getDownloadedPath(address("/f/d.txt"), "d.txt"));
    EXPECT_TRUE(QFileInfo::exists(outside.fileName()));
}

TEST_F(FileDownloadTest, PictureShownBeforeIsCopiedFromTheImageCache)
{
    QTemporaryDir cache;
    AppImageLoader::setCacheDirectory(cache.path());
    QFile cached(AppImageLoader::cacheFileFor(address("/img/cat.png?sig=9")));
    ASSERT_TRUE(cached.open(QIODevice::WriteOnly));
    cached.write("cached picture");
    cached.close();
    const auto path = QCoro::waitFor(service().downloadFile("cat.png", address("/img/cat.png?sig=1")));
    AppImageLoader::setCacheDirectory({});
    ASSERT_TRUE(path);
    EXPECT_EQ(read(*path), "cached picture");
    EXPECT_EQ(server.count(), 0);
}

TEST_F(FileDownloadTest, OpenFileOutcomes)
{
    writeFile("doc.pdf", "x");
    writeFile("setup.exe", "x");
    writeFile("game.apk", "x");
    const QString dir = folder.path() + "/";
    const auto yes = []() -> QCoro::Task<bool> { co_return true; };
    const auto no = []() -> QCoro::Task<bool> { co_return false; };
    EXPECT_EQ(QCoro::waitFor(service().openFile(dir + "missing.pdf", "missing.pdf")).message, "File not found");
    EXPECT_EQ(QCoro::waitFor(service().openFile(dir + "setup.exe", "setup.exe")).message, "Download canceled");
    EXPECT_EQ(QCoro::waitFor(service().openFile(dir + "setup.exe", "setup.exe", no)).message, "Download canceled");
    EXPECT_TRUE(shell.calls.isEmpty());
    EXPECT_EQ(QCoro::waitFor(service().openFile(dir + "setup.exe", "setup.exe", yes)).message, "File opened");
    EXPECT_EQ(QCoro::waitFor(service().openFile(dir + "game.apk", "game.apk", yes)).message,
              "APK files are designed for Android devices.");
    EXPECT_EQ(shell.calls, (QStringList{"open setup.exe", "openWith game.apk"}));
    shell.openWorks = false;
    EXPECT_EQ(QCoro::waitFor(service().openFile(dir + "doc.pdf", "doc.pdf")).message, "Choose an app to open this file");
    shell.openWithWorks = false;
    EXPECT_EQ(QCoro::waitFor(service().openFile(dir + "doc.pdf", "doc.pdf")).message, "No application found to open this file.");
}
