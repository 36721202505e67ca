#include "services/tray_service.h"

#include "services/auto_presence_service.h"

#include "l10n/app_localizations.h"
#include "main/host_channel.h"
#include "services/update_service.h"
#include "utils/app_timer.h"
#include "utils/desktop_kit.h"
#include "utils/desktop_window.h"
#include "utils/desktop_window_helper.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <exception>

namespace {

void trayLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[TrayService] ") + line;
}

QString trayErrorText(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

const QStringList kTrayAssetPaths{QStringLiteral("assets/icons/logo.ico"), QStringLiteral("assets/icons/tray_icon.ico"),
                                  QStringLiteral("assets/icons/logo_256.png")};

} // namespace

TrayService::TrayService(QObject *parent) : TrayService(Dependencies{}, parent) {}

TrayService::TrayService(Dependencies dependencies, QObject *parent)
    : QObject(parent),
      m_kit(dependencies.kit),
      m_timer(dependencies.timer),
      m_dependencies(std::move(dependencies))
{
}

TrayService::~TrayService()
{
    QObject::disconnect(m_updateSubscription);
    if (m_icon)
        m_icon->release();
}

TrayService &TrayService::instance()
{
    static TrayService *service = [] {
        Dependencies dependencies;
        dependencies.setWindowClosed = [](bool closed) { AutoPresenceService::instance().setWindowClosed(closed); };
        dependencies.notifyOfflineOnQuit = [] { AutoPresenceService::instance().notifyOfflineOnQuit(); };
        return new TrayService(std::move(dependencies));
    }();
    return *service;
}

QStringList TrayService::iconCandidates(const QString &assetFolder, const QString &programFolder, const QString &workingFolder,
                                        const QByteArray &snap)
{
    QStringList candidates;
    for (const QString &path : kTrayAssetPaths)
        candidates.append(assetFolder + QLatin1Char('/') + path);
    if (!snap.isEmpty())
        candidates.append(QString::fromLocal8Bit(snap) + QStringLiteral("/meta/gui/icon.png"));
    candidates.append(programFolder + QStringLiteral("/resources/app_icon.ico"));
    candidates.append(workingFolder + QStringLiteral("/logo.ico"));
    for (const QString &path : kTrayAssetPaths)
        candidates.append(workingFolder + QLatin1Char('/') + path);
    // The mark built into the library, so a program moved without its data folder still shows ours.
    candidates.append(QStringLiteral(":/korvel/icons/tray_icon.svg"));
    return candidates;
}

QCoro::Task<void> TrayService::init()
{
    if (m_initialized)
        co_return;
    DesktopKit &kit = m_kit ? *m_kit : DesktopKit::current();
    try {
        std::unique_ptr<DesktopTrayIcon> icon = kit.createTrayIcon();
        if (!icon) {
            trayLog(QStringLiteral("Native TrayIcon.create returned null"));
            co_return;
        }
        const QString programFolder =
            m_dependencies.programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_dependencies.programFolder;
        const QString assetFolder = m_dependencies.assetFolder.isEmpty() ? programFolder + QStringLiteral("/data")
                                                                         : m_dependencies.assetFolder;
        const QString workingFolder = m_dependencies.workingFolder.isEmpty() ? QDir::currentPath() : m_dependencies.workingFolder;
        for (const QString &candidate : iconCandidates(assetFolder, programFolder, workingFolder, qgetenv("SNAP"))) {
            const QIcon image = kit.imageFromFile(candidate);
            if (!image.isNull()) {
                icon->setImage(image);
                break;
            }
        }
        icon->setToolTip(QStringLiteral("Korvel"));
        icon->setVisible(true);
        QObject::connect(icon.get(), &DesktopTrayIcon::clicked, this, [this] {
            trayLog(QStringLiteral("Tray icon clicked — restoring window"));
            showAndFocusWindow();
        });
        QObject::connect(icon.get(), &DesktopTrayIcon::doubleClicked, this, [this] {
            trayLog(QStringLiteral("Tray icon clicked — restoring window"));
            showAndFocusWindow();
        });
        QObject::connect(icon.get(), &DesktopTrayIcon::rowClicked, this, &TrayService::onRowClicked);
        m_icon = std::move(icon);
        if (!m_dependencies.hasUpdate)
            m_updateSubscription = QObject::connect(&UpdateService::instance(), &UpdateService::changed, this,
                                                    [this] { updateContextMenu(); });
        m_initialized = true;
        co_await updateContextMenu();
        trayLog(QStringLiteral("Initialized successfully with native dark theming"));
    } catch (const std::exception &e) {
        trayLog(QStringLiteral("Initialization error: ") + trayErrorText(e));
    }
}

QCoro::Task<void> TrayService::updateVoiceState(TrayVoiceState state)
{
    m_state = state;
    co_await updateContextMenu();
}

QCoro::Task<void> TrayService::updateContextMenu()
{
    if (!m_icon)
        co_return;
    try {
        const AppLocalizations l10n = AppLocalizations::current();
        TrayMenu::Update update;
        update.available = m_dependencies.hasUpdate ? m_dependencies.hasUpdate() : UpdateService::instance().hasUpdate();
        update.targetVersion = m_dependencies.targetVersion ? m_dependencies.targetVersion()
                                                            : UpdateService::instance().targetVersion();
        m_icon->setToolTip(TrayMenu::tooltip(m_state, l10n));
        const QList<TrayMenuRow> rows = TrayMenu::rows(m_state, update, l10n);
        if (m_icon->setMenu(rows))
            m_rows = rows;
    } catch (const std::exception &e) {
        trayLog(QStringLiteral("updateContextMenu error: ") + trayErrorText(e));
    }
}

void TrayService::onRowClicked(const QString &id)
{
    for (const TrayMenuRow &row : std::as_const(m_rows)) {
        if (row.id == id)
            trayLog(QStringLiteral("Action clicked: ") + row.label);
    }
    if (id == QLatin1String("show"))
        showAndFocusWindow();
    else if (id == QLatin1String("update"))
        openUpdateDialog();
    else if (id == QLatin1String("mute"))
        runHook(onToggleMute);
    else if (id == QLatin1String("stepDown"))
        runHook(onStepDown);
    else if (id == QLatin1String("hand"))
        runHook(onToggleHand);
    else if (id == QLatin1String("deafen"))
        runHook(onToggleDeafen);
    else if (id == QLatin1String("stopShare"))
        runHook(onStopScreenShare);
    else if (id == QLatin1String("leave"))
        runHook(onLeaveCall);
    else if (id == QLatin1String("quit"))
        quitApp();
}

void TrayService::runHook(const std::function<void()> &hook)
{
    // A hook may replace itself while it runs.
    const std::function<void()> run = hook;
    if (run)
        run();
}

QCoro::Task<void> TrayService::openUpdateDialog()
{
    co_await showAndFocusWindow();
    AppTimer &timer = m_timer ? *m_timer : AppTimer::current();
    co_await timer.wait(updateDialogDelayMs);
    if (m_dependencies.showUpdateDialog)
        m_dependencies.showUpdateDialog();
    else
        UpdateService::instance().showUpdateDialog();
}

QCoro::Task<void> TrayService::showAndFocusWindow()
{
    try {
        if (m_dependencies.setWindowClosed)
            m_dependencies.setWindowClosed(false);
        if (DesktopWindow *window = DesktopWindowHelper::current()) {
            if (window->isMinimized())
                window->restore();
            window->show();
            window->focus();
        }
    } catch (const std::exception &e) {
        trayLog(QStringLiteral("showAndFocusWindow error: ") + trayErrorText(e));
        co_return;
    }
    if (m_dependencies.bringToFront) {
        m_dependencies.bringToFront();
    } else {
        const QString method = QStringLiteral("bringToFront");
        HostChannel::call(method);
    }
}

QCoro::Task<void> TrayService::quitApp()
{
    AppTimer &timer = m_timer ? *m_timer : AppTimer::current();
    try {
        if (m_dependencies.notifyOfflineOnQuit)
            m_dependencies.notifyOfflineOnQuit();
        co_await timer.wait(quitDelayMs);
    } catch (const std::exception &e) {
        trayLog(QStringLiteral("quit: offline status not sent: ") + trayErrorText(e));
    }
    try {
        runHook(onQuitRequested);
    } catch (...) {
    }
    if (m_icon) {
        m_icon->release();
        m_icon.reset();
        m_rows.clear();
    }
    if (m_dependencies.exit)
        m_dependencies.exit(0);
    else
        QCoreApplication::exit(0);
}
