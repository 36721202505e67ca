#include "loopback_wait.h"
#include "upload_test_support.h"

#include "services/app_release_info.h"
#include "services/update_download.h"
#include "services/update_installer.h"
#include "services/update_service.h"
#include "views/layout/update_status.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

constexpr QFileDevice::Permissions kGroupOrOther = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
    | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

class UpdateServiceTest : public BackendFixture {
protected:
    void SetUp() override
    {
        BackendFixture::SetUp();
        ASSERT_TRUE(staging.isValid());
        UpdateDownload::setStagingRoot(staging.filePath(QStringLiteral("updates")));
        service.setInstallDir(QStringLiteral("/opt/korvel"));
        writeInstaller(0);
        // The staged installer.exe cannot run here: a script takes its place with its switches.
        service.setInstallerRunner([this](const QString &program, const QStringList &arguments) {
            started.append({program, arguments});
            stateAtStart = {service.isInstalling(), service.progressLabel()};
            return UpdateInstaller::run(installerScript, arguments);
        });
    }
    void TearDown() override
    {
        UpdateDownload::setStagingRoot(QString());
        BackendFixture::TearDown();
    }

    // The stand-in installer: records its arguments, one a line, then ends with the exit code.
    void writeInstaller(int exitCode)
    {
        QFile script(installerScript);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\nexit %2\n")
                         .arg(installerArgsFile).arg(exitCode).toUtf8());
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void serveFeed(const QJsonObject &feed) { ASSERT_EQ(control(QStringLiteral("app-version"), feed).status, 200); }
    void check() { QCoro::waitFor(service.checkForUpdates()); }
    int feedRequests() { return int(requestedPaths().count(UpdateService::feedPath)); }
    QStringList stagingFolders() { return QDir(UpdateDownload::stagingRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot); }

    // The update run; the error codes it reported.
    QStringList runUpdate(std::function<void()> onState = {})
    {
        QStringList errors;
        QCoro::waitFor(service.startDirectUpdate([&](const QString &code) { errors.append(code); }, std::move(onState)));
        return errors;
    }

    static QByteArray installerBytes()
    {
        QFile file(QStringLiteral(KORVEL_SAMPLE_DATA_DIR "/releases/korvel-setup-1.0.0.exe"));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    QTemporaryDir staging;
    const QString installerScript = staging.filePath(QStringLiteral("installer.sh"));
    const QString installerArgsFile = staging.filePath(QStringLiteral("installer-args.txt"));
    UpdateService service;
    QList<std::pair<QString, QStringList>> started;
    std::pair<bool, QString> stateAtStart;
};

TEST(UpdateVersionTest, ComparesVersionsAsTheFeedWritesThem)
{
    const std::tuple<const char *, const char *, int> cases[] = {
        {"v1.2.10", "1.2.9", 1},     {"1.2", "1.2.0", 0},        {"1.2.0-beta.1", "1.2.0", 0},
        {"1.2.0+7", "1.2.0", 0},     {"1.x.3", "1.0.3", 0},      {"V2.0", "1.0", -1},
        {"0.15.16", "0.16.0", -1},   {"1.0.0", "0.15.16", 1},
    };
    for (const auto &[a, b, sign] : cases) {
        const int result = UpdateService::compareSemver(QString::fromLatin1(a), QString::fromLatin1(b));
        EXPECT_EQ((result > 0) - (result < 0), sign) << a << " vs " << b;
    }
}

// Each feed after a usable one: an unusable feed keeps the previous release.
TEST_F(UpdateServiceTest, ReadsTheFeedAndDecidesWhatIsMandatory)
{
    struct Case {
        const char *name;
        QJsonObject feed;
        QString version; // of the release kept
        bool hasUpdate;
        bool mandatory;
    };
    const QString baseline = QStringLiteral("0.15.16");
    const Case cases[] = {
        {"no current_version is unusable", {{"min_version", "9.0.0"}, {"force_update", true}}, baseline, false, false},
        {"file_size not a number is unusable", {{"current_version", "0.16.0"}, {"file_size", "big"}}, baseline, false, false},
        {"an empty object changes nothing", {}, baseline, false, false},
        {"no min_version: optional", {{"current_version", "0.16.0"}}, "0.16.0", true, false},
        {"min_version above ours", {{"current_version", "0.16.0"}, {"min_version", "0.16.0"}}, "0.16.0", true, true},
        {"forced and newer", {{"current_version", "0.16.0"}, {"force_update", true}}, "0.16.0", true, true},
        {"forced but not newer", {{"current_version", "0.15.16"}, {"force_update", true}}, baseline, false, false},
        {"force_update must be true itself", {{"current_version", "0.16.0"}, {"force_update", "true"}}, "0.16.0", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        serveFeed({{"current_version", baseline}, {"min_version", "0.1.0"}});
        check();
        serveFeed(c.feed);
        check();
        ASSERT_TRUE(service.release().has_value());
        EXPECT_EQ(service.release()->currentVersion, c.version);
        EXPECT_EQ(service.hasUpdate(), c.hasUpdate);
        EXPECT_EQ(service.isMandatoryUpdate(), c.mandatory);
        EXPECT_EQ(service.targetVersion(), c.version);
    }

    // The sample feed: every field read; sizes and digests come from the installer itself.
    serveFeed({{"current_version", "1.0.0"}, {"min_version", "0.15.0"}, {"download_url", "releases/korvel-setup-1.0.0.exe"},
               {"release_notes", "Notes"}, {"force_update", false}});
    check();
    const AppReleaseInfo &release = *service.release();
    EXPECT_EQ(release.minVersion, QStringLiteral("0.15.0"));
    EXPECT_EQ(release.downloadUrl, QStringLiteral("releases/korvel-setup-1.0.0.exe"));
    EXPECT_EQ(release.releaseNotes, QStringLiteral("Notes"));
    EXPECT_EQ(release.fileSize, installerBytes().size());
    EXPECT_EQ(release.sha256, QString::fromLatin1(QCryptographicHash::hash(installerBytes(), QCryptographicHash::Sha256).toHex()));
    EXPECT_FALSE(service.isChecking());
}

TEST_F(UpdateServiceTest, OffersAnOptionalUpdateOncePerVersion)
{
    int shown = 0;
    EXPECT_FALSE(service.maybePromptUpdate()); // nothing known yet, nobody to show it
    QObject::connect(&service, &UpdateService::dialogRequested, [&] { ++shown; });
    EXPECT_EQ(service.targetVersion(), UpdateService::appVersion);
    EXPECT_FALSE(service.maybePromptUpdate());

    serveFeed({{"current_version", "0.16.0"}});
    check();
    EXPECT_TRUE(service.maybePromptUpdate());
    EXPECT_FALSE(service.maybePromptUpdate()); // open
    service.dialogClosed();
    EXPECT_FALSE(service.maybePromptUpdate()); // already offered
    serveFeed({{"current_version", "0.17.0"}});
    check();
    EXPECT_TRUE(service.maybePromptUpdate());
    service.dialogClosed();

    serveFeed({{"current_version", "0.17.0"}, {"min_version", "0.17.0"}});
    check();
    EXPECT_TRUE(service.maybePromptUpdate());
    service.dialogClosed();
    EXPECT_TRUE(service.maybePromptUpdate()); // mandatory: again whenever it is closed
    EXPECT_EQ(shown, 4);
}

TEST_F(UpdateServiceTest, ChecksAfterStartHourlyAndOnRestoreInOneFlight)
{
    const auto settle = [&] { EXPECT_TRUE(QTest::qWaitFor([&] { return !service.isChecking(); }, kWaitMs)); };
    service.init();
    service.init();
    timer.advance(UpdateService::firstCheckDelayMs - 1);
    EXPECT_EQ(feedRequests(), 0);
    timer.advance(1);
    EXPECT_TRUE(service.isChecking());
    settle();
    EXPECT_EQ(feedRequests(), 1);

    service.onWindowRestored(); // 3 s after the last check
    timer.advance(10 * 60 * 1000);
    service.onWindowRestored();
    settle();
    EXPECT_EQ(feedRequests(), 1);
    timer.advance(20 * 60 * 1000);
    service.onWindowRestored(); // 30 minutes
    settle();
    EXPECT_EQ(feedRequests(), 2);

    timer.advance(UpdateService::checkIntervalMs - timer.elapsedMs()); // the hour since init
    settle();
    EXPECT_EQ(feedRequests(), 3);

    // Overlapping calls share one request.
    QCoro::Task<void> first = service.checkForUpdates(false);
    QCoro::Task<void> second = service.checkForUpdates();
    QCoro::waitFor(std::move(second));
    EXPECT_EQ(feedRequests(), 4);
    QCoro::waitFor(std::move(first));

    service.dispose();
    timer.advance(UpdateService::checkIntervalMs);
    EXPECT_EQ(timer.pendingCount(), 0);
}

// The sample release end to end: downloaded, verified, staged privately, started with the
// exact switches through the starter.
TEST_F(UpdateServiceTest, DownloadsVerifiesStagesAndStartsTheInstaller)
{
    check(); // the devserver's own feed
    ASSERT_TRUE(service.hasUpdate());
    QStringList labels;
    const QStringList errors = runUpdate([&] { labels.append(service.progressLabel()); });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char(',')).toStdString();

    ASSERT_EQ(started.size(), 1);
    const QString program = started.first().first;
    const QString folder = QFileInfo(program).absolutePath();
    EXPECT_EQ(QFileInfo(program).fileName(), QStringLiteral("installer.exe"));
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QFileInfo(UpdateDownload::stagingRoot()).absoluteFilePath());
    EXPECT_EQ(started.first().second,
              (QStringList{"/SILENT", "/SP-", "/SUPPRESSMSGBOXES", "/NORESTART", "/FORCECLOSEAPPLICATIONS", "/KORVELUPDATE=1",
                           "/DIR=/opt/korvel", "/LOG=" + folder + "/install.log"}));
    QFile staged(program);
    ASSERT_TRUE(staged.open(QIODevice::ReadOnly));
    EXPECT_EQ(staged.readAll(), installerBytes());
    EXPECT_EQ(QFileInfo(program).permissions() & kGroupOrOther, 0);
    EXPECT_EQ(QFileInfo(folder).permissions() & kGroupOrOther, 0);
    EXPECT_EQ(QFileInfo(UpdateDownload::stagingRoot()).permissions() & kGroupOrOther, 0);

    EXPECT_EQ(stateAtStart, (std::pair<bool, QString>{true, QStringLiteral("100%")}));
    EXPECT_EQ(labels.first(), QStringLiteral("0%"));
    EXPECT_EQ(labels.last(), QString());
    EXPECT_FALSE(service.isUpdating());
    EXPECT_EQ(requestedPaths().count(QStringLiteral("/api/v1/files/releases/korvel-setup-1.0.0.exe")), 1);
}

// A digest that does not match, before or after the download, never starts anything.
TEST_F(UpdateServiceTest, RefusesATamperedInstaller)
{
    serveFeed({{"current_version", "1.0.0"}, {"download_url", "releases/korvel-setup-1.0.0.exe"}, {"sha256", QString(64, u'0')}});
    check();
    EXPECT_EQ(runUpdate(), QStringList{QStringLiteral("Update integrity check failed")});
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(stagingFolders().isEmpty());

    // The right file, changed on disk after its download: caught right before the start.
    serveFeed({{"current_version", "1.0.0"}, {"download_url", "releases/korvel-setup-1.0.0.exe"}});
    check();
    const QStringList errors = runUpdate([&] {
        if (!service.isInstalling())
            return;
        const QString folder = QDir(UpdateDownload::stagingRoot()).filePath(stagingFolders().value(0));
        QFile file(folder + QStringLiteral("/installer.exe"));
        ASSERT_TRUE(file.open(QIODevice::Append));
        file.write("x");
    });
    EXPECT_EQ(errors, QStringList{QStringLiteral("Update integrity check failed")});
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(stagingFolders().isEmpty());
}

TEST_F(UpdateServiceTest, BadMetadataAndBadAnswersFailTheDownload)
{
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(installerBytes(), QCryptographicHash::Sha256).toHex());
    const qint64 size = installerBytes().size();
    const QUrl real = server.baseUrl().resolved(QUrl(QStringLiteral("/api/v1/files/releases/korvel-setup-1.0.0.exe")));
    struct Case {
        const char *name;
        QUrl url;
        QString sha256;
        qint64 size;
        QString error;
    };
    const Case cases[] = {
        {"plain http to another host", QUrl("http://example.com/setup.exe"), digest, size, "Invalid update metadata"},
        {"user information", QUrl("https://me@example.com/setup.exe"), digest, size, "Invalid update metadata"},
        {"63-character digest", real, digest.left(63), size, "Invalid update metadata"},
        {"size 0", real, digest, 0, "Invalid update metadata"},
        {"above 512 MiB", real, digest, UpdateDownload::maxSize + 1, "Invalid update metadata"},
        {"length differs", real, digest, size + 1, "Update length mismatch"},
        {"not found", server.baseUrl().resolved(QUrl("/api/v1/files/releases/none.exe")), digest, size, "Update download failed"},
        {"upper-case digest matches", real, digest.toUpper(), size, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        UpdateDownload::Request request;
        request.url = c.url;
        request.sha256 = c.sha256;
        request.expectedSize = c.size;
        const UpdateDownload::Result result = QCoro::waitFor(UpdateDownload::fetch(request));
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(result.ok(), c.error.isEmpty());
        if (!result.ok())
            EXPECT_TRUE(stagingFolders().isEmpty());
        else
            UpdateDownload::removeStagingFolder(UpdateDownload::stagingFolderOf(result.filePath));
    }

    const std::pair<const char *, bool> addresses[] = {
        {"https://cdn.example.com/a.exe", true}, {"http://127.0.0.1:8080/a.exe", true}, {"http://127.9.9.9/a", true},
        {"http://[::1]:9/a", true},             {"http://localhost/a", true},          {"http://10.0.0.1/a", false},
        {"ftp://example.com/a", false},          {"https:///a", false},
    };
    for (const auto &[address, accepted] : addresses)
        EXPECT_EQ(UpdateDownload::isAcceptedAddress(QUrl(QString::fromLatin1(address))), accepted) << address;

    // A relative release path lives below the backend's file store.
    AppReleaseInfo release;
    release.downloadUrl = QStringLiteral("releases/setup-1.2.0.exe");
    EXPECT_EQ(UpdateService::downloadAddress(release), server.baseUrl().resolved(QUrl("/api/v1/files/releases/setup-1.2.0.exe")));
    release.downloadUrl = QStringLiteral("https://cdn.example.com/setup.exe");
    EXPECT_EQ(UpdateService::downloadAddress(release), QUrl("https://cdn.example.com/setup.exe"));
}

// The installer is waited for: its switches reach it, and a code other than 0, a crash or a
// refused start is a failure the dialog shows; the state resets either way.
TEST_F(UpdateServiceTest, WaitsForTheInstallerAndReportsItsFailure)
{
    struct InstallerCaseUpdate {
        const char *name;
        std::function<void()> prepare;
        QStringList errors;
    };
    const QList<InstallerCaseUpdate> cases = {
        {"exit 0", [this] { writeInstaller(0); }, {}},
        {"exit 1", [this] { writeInstaller(1); }, {QStringLiteral("Setup failed")}},
        {"crash", [this] {
             QFile script(installerScript);
             ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
             script.write("#!/bin/sh\nkill -SEGV $$\n");
         }, {QStringLiteral("Setup failed")}},
        {"not startable", [this] { QFile::remove(installerScript); }, {QStringLiteral("Setup failed")}},
    };
    for (const InstallerCaseUpdate &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(installerArgsFile);
        c.prepare();
        serveFeed({{"current_version", "1.0.0"}, {"download_url", "releases/korvel-setup-1.0.0.exe"}});
        check();
        ASSERT_TRUE(service.hasUpdate());
        started.clear();
        EXPECT_EQ(runUpdate(), c.errors);
        ASSERT_EQ(started.size(), 1);
        EXPECT_EQ(stateAtStart, (std::pair<bool, QString>{true, QStringLiteral("100%")}));
        EXPECT_FALSE(service.isUpdating());
        EXPECT_FALSE(service.isInstalling());
        EXPECT_EQ(service.progressLabel(), QString());
        if (QFileInfo::exists(installerScript) && c.errors.isEmpty()) {
            QFile args(installerArgsFile);
            ASSERT_TRUE(args.open(QIODevice::ReadOnly));
            EXPECT_EQ(QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts), started.first().second);
        }
    }
}

// What the dialog sees of a failed installation: the run ends, and the failure arrives as the
// message key of its toast.
TEST_F(UpdateServiceTest, TheDialogHearsOfAFailedInstallation)
{
    writeInstaller(3);
    check();
    ASSERT_TRUE(service.hasUpdate());
    UpdateStatus status;
    status.setService(&service);
    QSignalSpy failed(&status, &UpdateStatus::failed);
    QStringList phases;
    QObject::connect(&status, &UpdateStatus::changed, [&] {
        if (status.isUpdating())
            phases.append(QString::number(status.progressPhase()));
    });
    status.startUpdate();
    EXPECT_TRUE(status.isUpdating());
    ASSERT_TRUE(failed.wait(20000));
    EXPECT_EQ(failed.first().first().toString(), QStringLiteral("updateDownloadError"));
    EXPECT_EQ(phases.last(), QString::number(UpdateStatus::Installing));
    EXPECT_FALSE(status.isUpdating());
    EXPECT_TRUE(status.hasUpdate());
}

// Arguments reach the program as they are (no shell between), and it is waited for.
TEST_F(UpdateServiceTest, InstallerRunPassesArgumentsVerbatim)
{
    writeInstaller(7);
    const QStringList arguments = {QStringLiteral("/DIR=C:\\Program Files\\Korvel"), QStringLiteral("$(touch pwned)"), QStringLiteral("a;b|c")};
    const InstallerOutcome outcome = QCoro::waitFor(UpdateInstaller::run(installerScript, arguments));
    EXPECT_TRUE(outcome.started);
    EXPECT_FALSE(outcome.crashed);
    EXPECT_EQ(outcome.exitCode, 7);
    EXPECT_FALSE(outcome.succeeded());
    QFile args(installerArgsFile);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(args.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts), arguments);
    EXPECT_FALSE(QFileInfo::exists(staging.filePath(QStringLiteral("pwned"))));
}

TEST_F(UpdateServiceTest, CancelBeforeTheDownloadEndsQuietly)
{
    check();
    QStringList errors;
    QCoro::Task<void> run = service.startDirectUpdate([&](const QString &code) { errors.append(code); });
    EXPECT_TRUE(service.isUpdating());
    EXPECT_EQ(service.progressLabel(), QStringLiteral("0%"));
    service.cancelUpdate();
    QCoro::waitFor(std::move(run));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(started.isEmpty());
    EXPECT_FALSE(service.isUpdating());
    EXPECT_TRUE(stagingFolders().isEmpty());
}

} // namespace
