#pragma once

#include "korvel_app_export.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <functional>

class AppTimer;
class DesktopWindow;
class LanguageProvider;
class ThemeProvider;

// The start-up's steps in their fixed order. Every step is guarded: a failure is one "[Main] "
// log line and the start goes on. The window is sized and centred before it is shown, and shown
// only after the preference loads (each with its own cap, a cap never cancelling the work),
// already coloured with the theme the user will see. Each step is a replaceable function so a
// test can record the order on the injectable clock.
class KORVEL_APP_EXPORT StartupSequence {
public:
    static constexpr int offlineCacheCapMs = 600;
    static constexpr int themeCapMs = 800;
    static constexpr int languageCapMs = 800;
    static constexpr int deepLinkNoticeMs = 1000;

    struct Steps {
        std::function<void()> configureImageCache;
        std::function<QCoro::Task<DesktopWindow *>()> ensureWindow;
        std::function<DesktopWindow *()> currentWindow;
        std::function<void()> initConnectivity;
        std::function<QCoro::Task<void>()> notificationSettingsInit;
        std::function<QCoro::Task<void>()> systemNotificationInit;
        std::function<void()> updateServiceInit;
        std::function<QCoro::Task<void>()> deviceTypeInit;
        std::function<QCoro::Task<void>()> keyboardHeightInit;
        // Makes the theme store and the language store (each starts loading at once).
        std::function<void(ThemeProvider *&theme, LanguageProvider *&language)> makeStores;
        std::function<QCoro::Task<void>()> preloadFont;
        std::function<QCoro::Task<void>()> offlineCacheInit;
        std::function<QCoro::Task<void>()> mediaClientInit;
        std::function<QCoro::Task<void>()> trayInit;
        std::function<QCoro::Task<void>()> registerUrlScheme;
        std::function<QCoro::Task<void>()> studioInit;
        std::function<QCoro::Task<void>(QStringList arguments)> deepLinkInit;
        std::function<void(ThemeProvider *theme, LanguageProvider *language)> installRootView;
        AppTimer *timer = nullptr; // nullptr: AppTimer::current()
    };

    // The real steps for this process.
    static Steps systemSteps();
    // Runs every step; completes once the root view is installed.
    static QCoro::Task<void> run(QStringList arguments, Steps steps);

    // Qt Quick's software renderer when the only OpenGL is a software rasteriser (or there is
    // none) and the user chose no backend.
    static bool shouldUseSoftwareSceneGraph(bool openGlAvailable, const QString &renderer, bool backendChosenByUser);
};
