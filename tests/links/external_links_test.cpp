#include "services/file_download_service.h"
#include "services/permission_service.h"
#include "services/safe_url_launcher.h"
#include "services/share_sheet.h"
#include "services/url_launcher.h"
#include "utils/manual_app_timer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class RecordingUrlLauncher final : public UrlLauncher {
public:
    bool answer = true;
    QList<QUrl> launched;
    bool canLaunch(const QUrl &) const override { return true; }
    bool launch(const QUrl &url) override
    {
        launched.append(url);
        return answer;
    }
};

class ExternalLinks : public ::testing::Test {
protected:
    void SetUp() override { UrlLauncher::setOverride(&launcher); }
    void TearDown() override
    {
        UrlLauncher::setOverride(nullptr);
        SafeUrlLauncher::setUserInfoConfirmation({});
    }
    RecordingUrlLauncher launcher;
};

TEST(SafeUrlCheck, OnlyAbsoluteWebLinksWithAHostPass)
{
    struct UrlCase {
        const char *text;
        const char *expectedHost; // nullptr: refused
    };
    const UrlCase cases[] = {
        {"https://example.org/a?b=1#c", "example.org"},
        {"  http://example.org  ", "example.org"},
        {"HTTPS://Example.org/x", "example.org"},
        {"https://user:pw@example.org/", "example.org"},
        {"https://example.org/a\tb", nullptr},
        {"https://example.org/\nx", nullptr},
        {"https://example.org/\x7f", nullptr},
        {"mailto:someone@example.org", nullptr},
        {"file:///etc/passwd", nullptr},
        {"korvel://invite/abc", nullptr},
        {"example.org/path", nullptr},
        {"https:///path-only", nullptr},
        {"", nullptr},
        // A browser reads "\" as "/": the host checked is the one that opens.
        {"https://evil.example\\@good.example/x", "evil.example"},
    };
    for (const UrlCase &c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<QUrl> url = SafeUrlLauncher::tryParseExternalHttp(QString::fromUtf8(c.text));
        ASSERT_EQ(url.has_value(), c.expectedHost != nullptr);
        if (url)
            EXPECT_EQ(url->host(), QString::fromUtf8(c.expectedHost));
    }
}

TEST_F(ExternalLinks, OpensCheckedLinksAndReportsTheBrowsersAnswer)
{
    EXPECT_TRUE(QCoro::waitFor(SafeUrlLauncher::openExternal(QStringLiteral(" https://example.org/a "))));
    ASSERT_EQ(launcher.launched.size(), 1);
    EXPECT_EQ(launcher.launched[0], QUrl(QStringLiteral("https://example.org/a")));
    EXPECT_FALSE(QCoro::waitFor(SafeUrlLauncher::openExternal(QStringLiteral("javascript:alert(1)"))));
    EXPECT_EQ(launcher.launched.size(), 1) << "a refused link never reaches the browser";
    launcher.answer = false;
    EXPECT_FALSE(QCoro::waitFor(SafeUrlLauncher::openExternal(QStringLiteral("https://example.org/b"))));
}

TEST_F(ExternalLinks, ALinkHidingItsHostOpensOnlyOnceTheUserConfirmedTheRealOne)
{
    const QString hiding = QStringLiteral("https://good.example@evil.example/login");
    EXPECT_FALSE(QCoro::waitFor(SafeUrlLauncher::openExternal(hiding))) << "nobody to ask: refused";
    EXPECT_TRUE(launcher.launched.isEmpty());

    QStringList asked;
    bool yes = false;
    SafeUrlLauncher::setUserInfoConfirmation([&](QString host) -> QCoro::Task<bool> {
        asked.append(host);
        co_return yes;
    });
    EXPECT_FALSE(QCoro::waitFor(SafeUrlLauncher::openExternal(hiding)));
    EXPECT_TRUE(launcher.launched.isEmpty());
    yes = true;
    EXPECT_TRUE(QCoro::waitFor(SafeUrlLauncher::openExternal(hiding)));
    EXPECT_EQ(asked, (QStringList{QStringLiteral("evil.example"), QStringLiteral("evil.example")}));
    ASSERT_EQ(launcher.launched.size(), 1);
    EXPECT_EQ(launcher.launched[0].host(), QStringLiteral("evil.example"));
    // A plain link asks nothing.
    EXPECT_TRUE(QCoro::waitFor(SafeUrlLauncher::openExternal(QStringLiteral("https://example.org/"))));
    EXPECT_EQ(asked.size(), 2);
}

class RecordingShareSheet final : public ShareSheet {
public:
    QList<ShareRequest> requests;
    QCoro::Task<ShareResult> share(ShareRequest request) override
    {
        requests.append(request);
        ShareResult result;
        result.status = ShareResult::Status::success;
        co_return result;
    }
};

TEST(Sharing, RequestsReachTheSheetUnchangedAndFilesOnlyWhenTheyExist)
{
    RecordingShareSheet sheet;
    ShareSheet::setOverride(&sheet);
    const ShareResult shared = QCoro::waitFor(shareWithContext(QStringLiteral("Invite"), QStringLiteral("korvel://invite/abc")));
    EXPECT_EQ(shared.status, ShareResult::Status::success);
    ASSERT_EQ(sheet.requests.size(), 1);
    EXPECT_EQ(sheet.requests[0].subject, QStringLiteral("Invite"));
    EXPECT_EQ(sheet.requests[0].text, QStringLiteral("korvel://invite/abc"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const auto sharedFile = QCoro::waitFor(FileDownloadService::instance().shareFile(path, QStringLiteral("notes.pdf")));
    ASSERT_TRUE(sharedFile.has_value());
    EXPECT_EQ(sheet.requests.last().files, QStringList{path});
    EXPECT_FALSE(QCoro::waitFor(FileDownloadService::instance().shareFile(dir.filePath(QStringLiteral("gone.pdf")), {})));
    EXPECT_FALSE(QCoro::waitFor(FileDownloadService::instance().shareFile(dir.path(), {}))) << "a folder is no file";
    EXPECT_EQ(sheet.requests.size(), 2);
    ShareSheet::setOverride(nullptr);
}

TEST(Sharing, WithoutASystemSheetTheTextIsCopiedAndTheUserTold)
{
    const ShareResult result = QCoro::waitFor(shareWithContext(QStringLiteral("Invite"), QStringLiteral("korvel://invite/abc")));
    EXPECT_EQ(result.status, ShareResult::Status::unavailable);
    EXPECT_FALSE(result.message.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("korvel://invite/abc"));
}

TEST(Permissions, SettingsPagesOpenOnlyOnWindowsAndOnlyInTheirOwnForm)
{
    ManualAppTimer timer;
    RecordingUrlLauncher launcher;
    QList<QStringList> commands;
    PermissionService::Dependencies deps;
    deps.launcher = &launcher;
    deps.timer = &timer;
    deps.runCommand = [&](QString program, QStringList arguments) -> QCoro::Task<void> {
        commands.append(QStringList{program} + arguments);
        co_return;
    };
    PermissionService elsewhere(deps);
    QCoro::waitFor(elsewhere.openWindowsSettingsUri(QStringLiteral("ms-settings:privacy-webcam")));
    EXPECT_TRUE(launcher.launched.isEmpty()) << "no settings pages off Windows";

    deps.settingsPagesAvailable = true;
    PermissionService service(deps);
    for (const char *refused : {"ms-settings:", "ms-settings:Privacy", "ms-settings:a b", "ms-settings:x&calc",
                                "https://example.org", "ms-settings:so\nund"})
        QCoro::waitFor(service.openWindowsSettingsUri(QString::fromUtf8(refused)));
    EXPECT_TRUE(launcher.launched.isEmpty());
    EXPECT_TRUE(commands.isEmpty());

    QCoro::waitFor(service.openWindowsSettingsUri(QStringLiteral(" ms-settings:privacy-webcam ")));
    ASSERT_EQ(launcher.launched.size(), 1);
    EXPECT_EQ(launcher.launched[0].toString(), QStringLiteral("ms-settings:privacy-webcam"));
    EXPECT_TRUE(commands.isEmpty());

    launcher.answer = false;
    QCoro::waitFor(service.openAppSettings());
    ASSERT_EQ(commands.size(), 1);
    EXPECT_EQ(commands[0], (QStringList{"cmd", "/c", "start", "", "ms-settings:appsfeatures"}));
}

TEST(Permissions, AStateTheClientCannotReadIsNeverShownAsGranted)
{
    ManualAppTimer timer;
    RecordingUrlLauncher launcher;
    PermissionService::Dependencies deps;
    deps.settingsPagesAvailable = true;
    deps.launcher = &launcher;
    deps.timer = &timer;
    PermissionService service(deps);
    int changes = 0;
    QObject::connect(&service, &PermissionService::stateChanged, [&] { ++changes; });
    EXPECT_EQ(service.state().status(AppPermissionType::microphone), AppPermissionStatus::managedInSystemSettings);

    auto requested = service.request(AppPermissionType::microphone);
    EXPECT_EQ(launcher.launched.value(0).toString(), QStringLiteral("ms-settings:privacy-microphone"));
    timer.advance(PermissionService::refreshAfterPageMs - 1);
    EXPECT_EQ(changes, 0);
    timer.advance(1);
    EXPECT_EQ(changes, 1) << "refreshed 600 ms after the page opened";
    for (AppPermissionType type : {AppPermissionType::notifications, AppPermissionType::microphone, AppPermissionType::camera,
                                   AppPermissionType::bluetooth, AppPermissionType::backgroundKeepAlive})
        EXPECT_EQ(service.state().status(type), AppPermissionStatus::managedInSystemSettings);
}

} // namespace
