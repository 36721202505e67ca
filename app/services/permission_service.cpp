#include "services/permission_service.h"

#include "services/url_launcher.h"
#include "utils/app_timer.h"

#include <QDebug>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>
#include <exception>

namespace {

QCoro::Task<void> runDetachedCommand(QString program, QStringList arguments)
{
    // Non-interactive: no console window, no shell; the page is one argument.
    QProcess::startDetached(program, arguments);
    co_return;
}

void permissionLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[PermissionService] ") + line;
}

} // namespace

PermissionService::PermissionService(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_deps(std::move(dependencies))
{
    if (!m_deps.runCommand)
        m_deps.runCommand = runDetachedCommand;
}

PermissionService &PermissionService::instance()
{
    Dependencies deps;
#ifdef Q_OS_WIN
    deps.settingsPagesAvailable = true;
#endif
    static PermissionService *service = new PermissionService(deps);
    return *service;
}

QString PermissionService::settingsPageFor(AppPermissionType type)
{
    switch (type) {
    case AppPermissionType::notifications:
        return QStringLiteral("ms-settings:notifications");
    case AppPermissionType::microphone:
        return QStringLiteral("ms-settings:privacy-microphone");
    case AppPermissionType::camera:
        return QStringLiteral("ms-settings:privacy-webcam");
    case AppPermissionType::batteryOptimization:
        return QStringLiteral("ms-settings:batterysaver-settings");
    case AppPermissionType::bluetooth:
        return QStringLiteral("ms-settings:bluetooth");
    case AppPermissionType::phoneCalls:
        return QStringLiteral("ms-settings:sound");
    case AppPermissionType::backgroundKeepAlive:
        return QStringLiteral("ms-settings:startupapps");
    }
    return {};
}

bool PermissionService::isSettingsPage(const QString &uri)
{
    static const QRegularExpression page(QStringLiteral("^ms-settings:[a-z0-9-]+$"));
    return page.match(uri).hasMatch();
}

QCoro::Task<AppPermissionsState> PermissionService::refreshPermissions()
{
    // Nothing here can be read from the system: each permission is the system's to show.
    AppPermissionsState state;
    for (AppPermissionType type : {AppPermissionType::notifications, AppPermissionType::microphone, AppPermissionType::camera,
                                   AppPermissionType::batteryOptimization, AppPermissionType::bluetooth,
                                   AppPermissionType::phoneCalls, AppPermissionType::backgroundKeepAlive})
        state.statuses.insert(type, AppPermissionStatus::managedInSystemSettings);
    m_state = state;
    emit stateChanged();
    co_return state;
}

QCoro::Task<void> PermissionService::request(AppPermissionType type)
{
    QPointer<PermissionService> self(this);
    const QString page = settingsPageFor(type);
    co_await openWindowsSettingsUri(page);
    if (!self)
        co_return;
    AppTimer &timer = m_deps.timer ? *m_deps.timer : AppTimer::current();
    co_await timer.wait(refreshAfterPageMs);
    if (self)
        co_await refreshPermissions();
}

QCoro::Task<void> PermissionService::openAppSettings()
{
    const QString page = QStringLiteral("ms-settings:appsfeatures");
    co_await openWindowsSettingsUri(page);
}

QCoro::Task<void> PermissionService::openWindowsSettingsUri(QString uri)
{
    uri = uri.trimmed();
    if (!isSettingsPage(uri))
        co_return;
    if (!m_deps.settingsPagesAvailable) {
        permissionLog(QStringLiteral("Settings pages open only on Windows"));
        co_return;
    }
    const QStringList arguments{QStringLiteral("/c"), QStringLiteral("start"), QString(), uri};
    bool opened = false;
    try {
        UrlLauncher &launcher = m_deps.launcher ? *m_deps.launcher : UrlLauncher::current();
        opened = launcher.launch(QUrl(uri));
    } catch (...) {
        opened = false;
    }
    if (opened)
        co_return;
    try {
        const QString program = QStringLiteral("cmd");
        co_await m_deps.runCommand(program, arguments);
    } catch (const std::exception &e) {
        permissionLog(QStringLiteral("Failed to open Windows URI (") + uri + QStringLiteral("): ") + QString::fromUtf8(e.what()));
    }
}
