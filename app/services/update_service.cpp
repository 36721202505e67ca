#include "services/update_service.h"

#include "services/api_address.h"
#include "services/api_client.h"
#include "services/update_download.h"
#include "utils/app_clock.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMetaMethod>
#include <QGuiApplication>
#include <QPointer>

// GCC 12 destroys some temporaries inside co_await expressions twice: arguments of awaited
// calls are named values here.

namespace {

QList<qint64> versionParts(QString version)
{
    version = version.section(QLatin1Char('+'), 0, 0);
    version = version.section(QLatin1Char('-'), 0, 0);
    if (version.startsWith(QLatin1Char('v')))
        version.remove(0, 1);
    QList<qint64> parts;
    for (const QString &part : version.split(QLatin1Char('.'))) {
        bool ok = false;
        const qint64 value = part.toLongLong(&ok);
        parts.append(ok ? value : 0);
    }
    return parts;
}

QCoro::Task<InstallerOutcome> defaultInstallerRunner(const QString &program, const QStringList &arguments)
{
    return UpdateInstaller::run(program, arguments);
}

} // namespace

UpdateService::UpdateService(QObject *parent) : QObject(parent), m_runner(defaultInstallerRunner) {}

UpdateService::~UpdateService()
{
    dispose();
}

UpdateService &UpdateService::instance()
{
    static UpdateService *service = new UpdateService;
    return *service;
}

void UpdateService::init()
{
    if (m_initialized)
        return;
    m_initialized = true;
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        m_lifecycle = connect(app, &QGuiApplication::applicationStateChanged, this,
                              [this](Qt::ApplicationState state) { didChangeAppLifecycleState(state); });
    m_timer = &AppTimer::current();
    QPointer<UpdateService> self(this);
    const auto check = [self] {
        if (self)
            self->checkForUpdates(true);
    };
    m_firstCheck = m_timer->schedule(firstCheckDelayMs, [this, check] {
        m_firstCheck = 0;
        check();
    });
    m_hourlyCheck = m_timer->scheduleRepeating(checkIntervalMs, check);
}

void UpdateService::dispose()
{
    disconnect(m_lifecycle);
    if (m_timer) {
        m_timer->cancel(m_firstCheck);
        m_timer->cancel(m_hourlyCheck);
    }
    m_firstCheck = m_hourlyCheck = 0;
    m_timer = nullptr;
}

QCoro::Task<void> UpdateService::checkForUpdates(bool silent)
{
    if (m_inFlight) {
        const Deferred<bool> running = *m_inFlight;
        co_await running;
        co_return;
    }
    const Deferred<bool> mine;
    m_inFlight = mine;
    QPointer<UpdateService> self(this);
    co_await runCheck(silent);
    if (self && m_inFlight == mine)
        m_inFlight.reset();
    mine.resolve(true);
}

QCoro::Task<void> UpdateService::runCheck(bool silent)
{
    QPointer<UpdateService> self(this);
    m_isChecking = true;
    m_lastCheckStartedMs = AppClock::nowMs();
    if (!silent)
        emit changed();

    const QString path = feedPath;
    ApiGetOptions options;
    options.queryParams = {{QStringLiteral("platform"), QStringLiteral("windows")}};
    const ApiResponse response = co_await ApiClient::get(path, options);
    if (!self)
        co_return;

    const int status = response.statusCode();
    if (status == 0) {
        qDebug().noquote() << "[UpdateService] Failed to check for updates: " + response.error().value_or(QString());
    } else if (status >= 200 && status < 300) {
        AppReleaseFeed feed = AppReleaseFeed::read(response.body());
        switch (feed.outcome) {
        case AppReleaseFeed::Outcome::release:
            m_release = std::move(feed.release);
            break;
        case AppReleaseFeed::Outcome::notAnObject:
            qDebug() << "[UpdateService] Failed to check for updates: the answer is not an object";
            break;
        case AppReleaseFeed::Outcome::unusable:
            qDebug() << "[UpdateService] Ignored an unusable update feed";
            break;
        case AppReleaseFeed::Outcome::empty:
            break;
        }
    }
    m_isChecking = false;
    emit changed();
}

int UpdateService::compareSemver(const QString &a, const QString &b)
{
    const QList<qint64> left = versionParts(a);
    const QList<qint64> right = versionParts(b);
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        const qint64 x = left.value(i, 0);
        const qint64 y = right.value(i, 0);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}

bool UpdateService::hasUpdate() const
{
    return m_release && compareSemver(m_release->currentVersion, appVersion) > 0;
}

bool UpdateService::isMandatoryUpdate() const
{
    if (!m_release)
        return false;
    if (m_release->forceUpdate && hasUpdate())
        return true;
    return m_release->minVersion && compareSemver(appVersion, *m_release->minVersion) < 0;
}

QString UpdateService::targetVersion() const
{
    if (m_release && !m_release->currentVersion.isEmpty())
        return m_release->currentVersion;
    return appVersion;
}

bool UpdateService::maybePromptUpdate()
{
    if (!hasUpdate() || m_dialogOpen)
        return false;
    const QString target = targetVersion();
    if (m_lastPromptedVersion == target && !isMandatoryUpdate())
        return false;
    m_lastPromptedVersion = target;
    showUpdateDialog();
    return m_dialogOpen;
}

void UpdateService::showUpdateDialog()
{
    if (m_dialogOpen)
        return;
    if (!isSignalConnected(QMetaMethod::fromSignal(&UpdateService::dialogRequested))) {
        qDebug() << "[UpdateService] showUpdateDialog: No window available for the update dialog";
        return;
    }
    m_dialogOpen = true;
    emit dialogRequested();
}

void UpdateService::dialogClosed()
{
    m_dialogOpen = false;
}

void UpdateService::onWindowRestored()
{
    if (m_lastCheckStartedMs && AppClock::nowMs() - *m_lastCheckStartedMs < restoreCheckAgeMs)
        return;
    checkForUpdates(true);
}

void UpdateService::didChangeAppLifecycleState(Qt::ApplicationState state)
{
    if (state == Qt::ApplicationActive)
        onWindowRestored();
}

QUrl UpdateService::downloadAddress(const AppReleaseInfo &release)
{
    if (release.downloadUrl.startsWith(QLatin1String("https://")))
        return QUrl(release.downloadUrl);
    return ApiAddress::build(QStringLiteral("/api/v1/files/") + release.downloadUrl);
}

QStringList UpdateService::installerArguments(const QString &stagingFolder, const QString &installDir)
{
    return {QStringLiteral("/SILENT"),
            QStringLiteral("/SP-"),
            QStringLiteral("/SUPPRESSMSGBOXES"),
            QStringLiteral("/NORESTART"),
            QStringLiteral("/FORCECLOSEAPPLICATIONS"),
            QStringLiteral("/KORVELUPDATE=1"),
            QStringLiteral("/DIR=") + QDir::toNativeSeparators(installDir),
            QStringLiteral("/LOG=") + QDir::toNativeSeparators(stagingFolder + QStringLiteral("/install.log"))};
}

void UpdateService::setInstallerRunner(InstallerRunner runner)
{
    m_runner = runner ? std::move(runner) : InstallerRunner(defaultInstallerRunner);
}

void UpdateService::setProgress(double fraction)
{
    m_progress = std::clamp(fraction, 0.0, 1.0);
    m_progressLabel = QString::number(int(m_progress * 100)) + QLatin1Char('%');
}

void UpdateService::notifyState(const std::function<void()> &onStateChanged)
{
    emit changed();
    if (onStateChanged)
        onStateChanged();
}

void UpdateService::cancelUpdate()
{
    if (!m_isUpdating || m_isInstalling)
        return;
    m_cancelled = true;
    if (m_cancelAction)
        m_cancelAction();
}

QCoro::Task<void> UpdateService::startDirectUpdate(std::function<void(QString)> onError, std::function<void()> onStateChanged)
{
    if (m_isUpdating || !m_release || !hasUpdate())
        co_return;
    co_await runUpdate(std::move(onError), std::move(onStateChanged));
}

QCoro::Task<void> UpdateService::runUpdate(std::function<void(QString)> onError, std::function<void()> onStateChanged)
{
    QPointer<UpdateService> self(this);
    m_isUpdating = true;
    m_isInstalling = false;
    m_cancelled = false;
    setProgress(0);
    notifyState(onStateChanged);

    QString error;
    co_await checkForUpdates(true);
    if (!self)
        co_return;
    if (m_release && hasUpdate() && !m_cancelled) {
        const AppReleaseInfo release = *m_release;
        UpdateDownload::Request request;
        request.url = downloadAddress(release);
        request.sha256 = release.sha256;
        request.expectedSize = release.fileSize;
        request.onProgress = [self, onStateChanged](double fraction) {
            if (!self)
                return;
            self->setProgress(fraction);
            self->notifyState(onStateChanged);
        };
        request.onCancelReady = [self](std::function<void()> cancel) {
            if (!self)
                return;
            self->m_cancelAction = cancel;
            if (self->m_cancelled)
                cancel();
        };
        const UpdateDownload::Result result = co_await UpdateDownload::fetch(std::move(request));
        if (!self)
            co_return;
        if (!result.ok()) {
            error = result.error;
        } else if (m_cancelled) {
            UpdateDownload::removeStagingFolder(UpdateDownload::stagingFolderOf(result.filePath));
        } else {
            m_cancelAction = nullptr;
            m_isInstalling = true;
            setProgress(1);
            notifyState(onStateChanged);
            const QString folder = UpdateDownload::stagingFolderOf(result.filePath);
            // Checked again right before it runs: the file may have been changed since.
            if (!UpdateDownload::verify(result.filePath, release.sha256)) {
                error = QStringLiteral("Update integrity check failed");
                UpdateDownload::removeStagingFolder(folder);
            } else {
                const QString installDir = m_installDir.isEmpty() ? QCoreApplication::applicationDirPath() : m_installDir;
                const QStringList arguments = installerArguments(folder, installDir);
                const QString program = QDir::toNativeSeparators(result.filePath);
                const InstallerOutcome outcome = co_await m_runner(program, arguments);
                if (!self)
                    co_return;
                if (!outcome.succeeded()) {
                    qDebug().noquote() << QStringLiteral("[Update] Setup failed: %1: %2")
                                              .arg(program, outcome.started && !outcome.crashed
                                                                ? QStringLiteral("exited with code %1").arg(outcome.exitCode)
                                                                : outcome.detail);
                    error = QStringLiteral("Setup failed");
                }
            }
        }
    }

    if (!error.isEmpty() && !m_cancelled) {
        qDebug().noquote() << "[Update] Update failed: " + error;
        if (onError)
            onError(error == installPermissionError ? installPermissionError : error);
    }
    m_isUpdating = false;
    m_isInstalling = false;
    m_cancelAction = nullptr;
    m_progress = 0;
    m_progressLabel.clear();
    notifyState(onStateChanged);
}
