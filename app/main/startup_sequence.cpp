#include "main/startup_sequence.h"

#include "config/app_theme.h"
#include "providers/language_provider.h"
#include "providers/theme_provider.h"
#include "utils/app_timer.h"
#include "utils/desktop_window.h"
#include "utils/limited_wait.h"

#include <QDebug>
#include <QSize>
#include <exception>

namespace {

void mainLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[Main] ") + line;
}

QString failureText(std::exception_ptr failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// Runs a started step; its failure becomes the log line `notice` + the error.
QCoro::Task<void> guardedStep(std::function<QCoro::Task<void>()> step, QString notice)
{
    if (!step)
        co_return;
    std::exception_ptr failure;
    try {
        co_await step();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        qDebug().noquote() << notice + failureText(failure);
}

// One of step 10's waits: at most capMs (none: no cap); the work goes on past the cap.
QCoro::Task<void> cappedStep(std::function<QCoro::Task<void>()> step, QString notice, int capMs, AppTimer *timer)
{
    const Deferred<bool> done = shareTask(guardedStep(std::move(step), notice));
    if (capMs <= 0) {
        co_await done;
        co_return;
    }
    const std::optional<bool> finished = co_await waitWithin(done, capMs, *timer);
    if (!finished)
        qDebug().noquote() << notice + QStringLiteral("timed out after %1 ms").arg(capMs);
}

void configureWindow(DesktopWindow *window)
{
    window->setTitleBarHidden();
    if (window->isFullScreen())
        window->leaveFullScreen();
    if (window->isMaximized())
        window->unmaximize();
    if (window->isMinimized())
        window->restore();
    window->setSize(QSize(1280, 800));
    window->setMinimumSize(QSize(680, 480));
    window->center();
    window->setVisibleInTaskbar(true);
}

} // namespace

bool StartupSequence::shouldUseSoftwareSceneGraph(bool openGlAvailable, const QString &renderer, bool backendChosenByUser)
{
    if (backendChosenByUser)
        return false;
    if (!openGlAvailable)
        return true;
    static const char *const softwareRasterisers[] = {"llvmpipe", "softpipe", "software rasterizer", "swiftshader",
                                                      "microsoft basic render", "gdi generic"};
    const QString name = renderer.toLower();
    for (const char *software : softwareRasterisers) {
        if (name.contains(QLatin1String(software)))
            return true;
    }
    return false;
}

QCoro::Task<void> StartupSequence::run(QStringList arguments, Steps steps)
{
    AppTimer *timer = steps.timer ? steps.timer : &AppTimer::current();

    // 3. The decoded-image cache's limits.
    try {
        if (steps.configureImageCache)
            steps.configureImageCache();
    } catch (const std::exception &e) {
        mainLog(QStringLiteral("Image cache setup notice: ") + QString::fromUtf8(e.what()));
    }

    // 4. The window, sized and centred, not shown yet.
    DesktopWindow *window = nullptr;
    {
        std::exception_ptr failure;
        try {
            if (steps.ensureWindow)
                window = co_await steps.ensureWindow();
            if (window)
                configureWindow(window);
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            mainLog(QStringLiteral("Early desktop window setup notice: ") + failureText(failure));
    }

    // 5. Reachability and the REST client's hooks.
    try {
        if (steps.initConnectivity)
            steps.initConnectivity();
    } catch (const std::exception &e) {
        mainLog(QStringLiteral("ConnectivityService init notice: ") + QString::fromUtf8(e.what()));
    }

    // 6. Started.
    guardedStep(steps.notificationSettingsInit, QStringLiteral("[Main] NotificationSettingsService init notice: "));
    guardedStep(steps.systemNotificationInit, QStringLiteral("[Main] SystemNotificationService init notice: "));

    // 7. The updater arms its timers.
    try {
        if (steps.updateServiceInit)
            steps.updateServiceInit();
    } catch (const std::exception &e) {
        mainLog(QStringLiteral("UpdateService init notice: ") + QString::fromUtf8(e.what()));
    }

    // 8. Started.
    guardedStep(steps.deviceTypeInit, QStringLiteral("[Main] DeviceTypeHelper init notice: "));
    guardedStep(steps.keyboardHeightInit, QStringLiteral("[Main] KeyboardHeightService init notice: "));

    // 9. The two stores, each loading its saved preference.
    ThemeProvider *theme = nullptr;
    LanguageProvider *language = nullptr;
    if (steps.makeStores)
        steps.makeStores(theme, language);

    // 10. All five together, each with its own cap and failure handler.
    {
        std::function<QCoro::Task<void>()> themeInit, languageInit;
        if (theme)
            themeInit = [theme]() { return theme->init(); };
        if (language)
            languageInit = [language]() { return language->init(); };
        const Deferred<bool> font = shareTask(cappedStep(steps.preloadFont, QStringLiteral("Typography pre-warm notice: "), 0, timer));
        const Deferred<bool> cache = shareTask(
            cappedStep(steps.offlineCacheInit, QStringLiteral("[Main] OfflineCacheService init notice: "), offlineCacheCapMs, timer));
        const Deferred<bool> themeDone =
            shareTask(cappedStep(themeInit, QStringLiteral("[Main] ThemeProvider init notice: "), themeCapMs, timer));
        const Deferred<bool> languageDone =
            shareTask(cappedStep(languageInit, QStringLiteral("[Main] LanguageProvider init notice: "), languageCapMs, timer));
        const Deferred<bool> media =
            shareTask(cappedStep(steps.mediaClientInit, QStringLiteral("[Main] LiveKitClient init notice: "), 0, timer));
        co_await font;
        co_await cache;
        co_await themeDone;
        co_await languageDone;
        co_await media;
    }

    // 11, 12. Coloured, shown and focused; then the tray.
    try {
        const ThemeType type = theme ? theme->theme() : ThemeType::emeraldDark;
        const QColor background = AppTheme::getColors(type).background;
        if (!window && steps.currentWindow)
            window = steps.currentWindow();
        if (window) {
            window->setBackgroundColor(background.isValid() ? background : AppTheme::getColors(ThemeType::emeraldDark).background);
            window->show();
            window->focus();
        }
        guardedStep(steps.trayInit, QStringLiteral("[TrayService] Initialization error: "));
    } catch (const std::exception &e) {
        mainLog(QStringLiteral("Desktop windowManager init notice: ") + QString::fromUtf8(e.what()));
    }

    // 13, 14. Started; their failures are their own.
    guardedStep(steps.registerUrlScheme, QStringLiteral("[ProtocolRegistry] Failed to register protocol korvel: "));
    guardedStep(steps.studioInit, QStringLiteral("[Main] studio init notice: "));

    // 15. Started with the arguments; only a notice when it is slow.
    if (steps.deepLinkInit) {
        std::function<QCoro::Task<void>()> deepLink = [init = steps.deepLinkInit, arguments]() { return init(arguments); };
        const Deferred<bool> linked = shareTask(guardedStep(deepLink, QStringLiteral("[Main] DeepLinkService.init notice: ")));
        timer->schedule(deepLinkNoticeMs, [linked] {
            if (!linked.isResolved())
                mainLog(QStringLiteral("DeepLinkService.init timed out"));
        });
    }

    // 16. The root view with the two stores.
    if (steps.installRootView)
        steps.installRootView(theme, language);
}
