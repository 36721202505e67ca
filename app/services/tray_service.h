#pragma once

#include "korvel_app_export.h"
#include "services/tray_menu.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class AppTimer;
class DesktopKit;
class DesktopTrayIcon;

// The tray icon for the whole life of the process: its tooltip and menu show the call, offer
// the call's actions, the way back to the window, a downloaded update, and the quit row, the
// only way to end the application. The call engine sets the call hooks and pushes its state;
// the root view sets the quit hook.
class KORVEL_APP_EXPORT TrayService : public QObject {
    Q_OBJECT
public:
    static constexpr int quitDelayMs = 120;
    static constexpr int updateDialogDelayMs = 100;

    // What the tray asks of other services; each empty one is skipped.
    struct Dependencies {
        DesktopKit *kit = nullptr;  // nullptr: DesktopKit::current()
        AppTimer *timer = nullptr;  // nullptr: AppTimer::current()
        std::function<bool()> hasUpdate;          // none: UpdateService
        std::function<QString()> targetVersion;   // none: UpdateService
        std::function<void()> showUpdateDialog;   // none: UpdateService
        std::function<void(bool closed)> setWindowClosed;  // the presence automation
        std::function<void()> notifyOfflineOnQuit;         // the presence automation
        std::function<void()> bringToFront;                // none: the host channel's bringToFront
        std::function<void(int code)> exit;                // none: QCoreApplication::exit
        // The folders the icon image is looked for in; empty: the program's own.
        QString assetFolder, programFolder, workingFolder;
    };

    explicit TrayService(QObject *parent = nullptr);
    explicit TrayService(Dependencies dependencies, QObject *parent = nullptr);
    ~TrayService() override;

    // The process's tray, made on first use.
    static TrayService &instance();

    QCoro::Task<void> init();
    bool isInitialized() const { return m_initialized; }
    bool hasIcon() const { return m_icon != nullptr; }
    const TrayVoiceState &voiceState() const { return m_state; }

    QCoro::Task<void> updateVoiceState(TrayVoiceState state);
    QCoro::Task<void> updateContextMenu();
    QCoro::Task<void> showAndFocusWindow();
    QCoro::Task<void> quitApp();

    // The image files tried in order, the first that loads wins (existence checked by the kit).
    static QStringList iconCandidates(const QString &assetFolder, const QString &programFolder,
                                      const QString &workingFolder, const QByteArray &snap);

    // The call engine's hooks and the root view's quit hook; empty ones do nothing.
    std::function<void()> onToggleMute, onToggleDeafen, onToggleHand, onStepDown, onStopScreenShare, onLeaveCall;
    std::function<void()> onQuitRequested;
    // Who set onQuitRequested, so only its owner clears it.
    const void *onQuitRequestedOwner = nullptr;

private:
    void onRowClicked(const QString &id);
    QCoro::Task<void> openUpdateDialog();
    void runHook(const std::function<void()> &hook);

    DesktopKit *m_kit;
    AppTimer *m_timer;
    Dependencies m_dependencies;
    std::unique_ptr<DesktopTrayIcon> m_icon;
    bool m_initialized = false;
    TrayVoiceState m_state;
    QList<TrayMenuRow> m_rows;
    QMetaObject::Connection m_updateSubscription;
};
