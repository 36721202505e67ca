#pragma once

#include "korvel_app_export.h"
#include "services/app_release_info.h"
#include "services/update_installer.h"
#include "utils/app_timer.h"
#include "utils/deferred.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

// The updater: asks the backend for the latest Windows release shortly after start and then
// hourly, decides whether an update is optional or mandatory, offers it once per version,
// and runs one update at a time (download, verification, installer start). Emits changed()
// on every change of its state.
class KORVEL_APP_EXPORT UpdateService : public QObject {
    Q_OBJECT
public:
    static inline const QString appVersion = QStringLiteral("0.15.16");
    static constexpr int firstCheckDelayMs = 3000;
    static constexpr int checkIntervalMs = 3600 * 1000;
    static constexpr qint64 restoreCheckAgeMs = 30 * 60 * 1000;
    static inline const QString feedPath = QStringLiteral("/api/v1/app/version");
    static inline const QString installPermissionError = QStringLiteral("install_permission");

    // Runs the installer (a program and an argument list) and reports how it ended.
    using InstallerRunner = std::function<QCoro::Task<InstallerOutcome>(const QString &program, const QStringList &arguments)>;

    explicit UpdateService(QObject *parent = nullptr);
    ~UpdateService() override;

    static UpdateService &instance();

    // Starts the schedule once; later calls do nothing.
    void init();
    // Stops the schedule and the lifecycle observation.
    void dispose();

    // Runs a check or joins the one running; never fails.
    QCoro::Task<void> checkForUpdates(bool silent = true);

    const std::optional<AppReleaseInfo> &release() const { return m_release; }
    bool isChecking() const { return m_isChecking; }
    bool hasUpdate() const;
    bool isMandatoryUpdate() const;
    QString targetVersion() const;
    static int compareSemver(const QString &a, const QString &b);

    // Shows the update dialog when an update waits and it was not offered for this version
    // yet (a mandatory one is offered again while its dialog is closed). True when shown.
    bool maybePromptUpdate();
    // Asks the screens for the dialog (dialogRequested) unless one is open; the dialog calls
    // dialogClosed() when it goes.
    void showUpdateDialog();
    void dialogClosed();
    bool isDialogOpen() const { return m_dialogOpen; }

    // A check when the window comes back and the last one started 30 minutes ago or more.
    void onWindowRestored();
    void didChangeAppLifecycleState(Qt::ApplicationState state);

    // Download state of a running update.
    bool isUpdating() const { return m_isUpdating; }
    bool isInstalling() const { return m_isInstalling; }
    double progress() const { return m_progress; }
    QString progressLabel() const { return m_progressLabel; }
    bool canCancel() const { return m_isUpdating && !m_isInstalling; }

    // One update run: download, verify, run the installer and wait for it. onError receives an
    // error code text ("install_permission" or the failure's text, "Setup failed" when the
    // installer did not start or exited with a code other than 0); nothing after a cancel.
    QCoro::Task<void> startDirectUpdate(std::function<void(QString)> onError = {}, std::function<void()> onStateChanged = {});
    // Cancel of the dialog: marks the run and aborts the download.
    void cancelUpdate();

    // The download address of a release: its https address as it is, else below the backend's
    // file store.
    static QUrl downloadAddress(const AppReleaseInfo &release);
    // The installer's switches, in order.
    static QStringList installerArguments(const QString &stagingFolder, const QString &installDir);

    // Tests: the installer run (by default UpdateInstaller::run), and the executable's folder.
    void setInstallerRunner(InstallerRunner runner);
    void setInstallDir(const QString &dir) { m_installDir = dir; }

signals:
    void changed();
    // The screens show the update dialog.
    void dialogRequested();

private:
    QCoro::Task<void> runCheck(bool silent);
    QCoro::Task<void> runUpdate(std::function<void(QString)> onError, std::function<void()> onStateChanged);
    void setProgress(double fraction);
    void notifyState(const std::function<void()> &onStateChanged);

    std::optional<AppReleaseInfo> m_release;
    bool m_isChecking = false;
    std::optional<Deferred<bool>> m_inFlight;
    std::optional<qint64> m_lastCheckStartedMs;
    std::optional<QString> m_lastPromptedVersion;
    bool m_dialogOpen = false;

    bool m_initialized = false;
    AppTimer *m_timer = nullptr;
    AppTimer::Id m_firstCheck = 0;
    AppTimer::Id m_hourlyCheck = 0;
    QMetaObject::Connection m_lifecycle;

    bool m_isUpdating = false;
    bool m_isInstalling = false;
    bool m_cancelled = false;
    double m_progress = 0;
    QString m_progressLabel;
    std::function<void()> m_cancelAction;

    InstallerRunner m_runner;
    QString m_installDir;
};
