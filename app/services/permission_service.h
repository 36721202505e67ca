#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class AppTimer;
class UrlLauncher;

// The permissions the client depends on, each with the Windows Settings page that manages it.
enum class AppPermissionType { notifications, microphone, camera, batteryOptimization, bluetooth, phoneCalls, backgroundKeepAlive };

// What the client knows of one permission. It never asks the user at run time, and a state it
// cannot read is shown as managed in the system settings, never as granted.
enum class AppPermissionStatus { managedInSystemSettings, granted, denied };

struct KORVEL_APP_EXPORT AppPermissionsState {
    QHash<AppPermissionType, AppPermissionStatus> statuses;
    // Unknown types read as managed in the system settings.
    AppPermissionStatus status(AppPermissionType type) const
    {
        return statuses.value(type, AppPermissionStatus::managedInSystemSettings);
    }
    bool operator==(const AppPermissionsState &) const = default;
};

// Backs the permissions page: the state of each permission, and the Windows Settings page
// where the user changes it. Pages open only on Windows, only for "ms-settings:" followed by
// lower-case letters, digits and hyphens, and the command fallback gets them as one argument.
class KORVEL_APP_EXPORT PermissionService : public QObject {
    Q_OBJECT
public:
    static constexpr int refreshAfterPageMs = 600;

    struct Dependencies {
        bool settingsPagesAvailable = false; // Windows
        UrlLauncher *launcher = nullptr;     // nullptr: UrlLauncher::current()
        // Runs a program with its arguments, no shell, and waits; none: QProcess.
        std::function<QCoro::Task<void>(QString program, QStringList arguments)> runCommand;
        AppTimer *timer = nullptr; // nullptr: AppTimer::current()
    };

    explicit PermissionService(Dependencies dependencies, QObject *parent = nullptr);
    static PermissionService &instance();

    static QString settingsPageFor(AppPermissionType type);
    static bool isSettingsPage(const QString &uri);

    AppPermissionsState state() const { return m_state; }
    QCoro::Task<AppPermissionsState> refreshPermissions();
    QCoro::Task<void> request(AppPermissionType type);
    QCoro::Task<void> openAppSettings();
    QCoro::Task<void> openWindowsSettingsUri(QString uri);

signals:
    void stateChanged();

private:
    Dependencies m_deps;
    AppPermissionsState m_state;
};
