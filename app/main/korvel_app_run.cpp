#include "main/korvel_app.h"

#include "config/app_fonts.h"
#include "config/theme.h"
#include "engine.h"
#include "main/host_app_calls.h"
#include "main/host_channel.h"
#include "main/emoji_media_wiring.h"
#include "main/launch_options.h"
#include "main/neighbour_services_stand_in.h"
#include "main/startup_sequence.h"
#include "providers/language_provider.h"
#include "providers/language_provider_scope.h"
#include "providers/theme_provider.h"
#include "providers/theme_provider_scope.h"
#include "services/api_client.h"
#include "services/auto_presence_wiring.h"
#include "services/input_channel.h"
#include "services/keyboard_height_service.h"
#include "services/app_image_cache.h"
#include "services/connectivity_service.h"
#include "services/notification_session_wiring.h"
#include "services/notification_settings_service.h"
#include "services/system_notification_service.h"
#include "services/deep_link_service.h"
#include "services/offline_cache_service.h"
#include "services/tray_service.h"
#include "services/update_service.h"
#include "utils/app_settings.h"
#include "utils/desktop_window_helper.h"
#include "utils/device_type_helper.h"
#include "utils/protocol_registry_utils.h"
#include "utils/quick_desktop_window.h"
#include "views/input/input_interaction_layer.h"
#include "views/common/overlay_host.h"
#include "views/links/link_confirmation.h"
#include "views/markdown/frame_stamp_wiring.h"

#include <QDebug>
#include <QFile>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QUrl>

namespace {

// Probes OpenGL once with a throw-away context: the renderer's name, or none without OpenGL.
std::optional<QString> openGlRenderer()
{
    QOpenGLContext context;
    if (!context.create())
        return std::nullopt;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return std::nullopt;
    const auto *name = reinterpret_cast<const char *>(context.functions()->glGetString(GL_RENDERER));
    const QString renderer = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return renderer;
}

void chooseSceneGraph()
{
    const bool chosen = !qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") || !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND")
        || QQuickWindow::graphicsApi() != QSGRendererInterface::Unknown
            && QQuickWindow::graphicsApi() != QSGRendererInterface::OpenGL;
    if (chosen)
        return;
    const std::optional<QString> renderer = openGlRenderer();
    if (StartupSequence::shouldUseSoftwareSceneGraph(renderer.has_value(), renderer.value_or(QString()), false)) {
        qDebug().noquote() << "[Main] Software OpenGL only (" + renderer.value_or(QStringLiteral("none"))
                                  + "): using the software scene graph";
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
}

// For the start-up bench: the first frame drawn with the root view installed ends the process,
// after one line with the resident memory at that moment.
void exitAtFirstRootFrame(QQuickWindow *window)
{
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [connection] {
        QObject::disconnect(*connection);
        QFile status(QStringLiteral("/proc/self/status"));
        QByteArray rss = "unknown";
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("VmRSS:"))
                    rss = line.mid(6).trimmed();
            }
        }
        qDebug().noquote() << "[Main] first frame, rss " + QString::fromLatin1(rss);
        QCoreApplication::exit(0);
    });
}


} // namespace

QStringList applyLaunchSettings(const QStringList &arguments)
{
    const LaunchOptions options = LaunchOptions::parse(arguments, qgetenv("KORVEL_SERVER"));
    if (!options.error.isEmpty())
        qDebug().noquote() << QStringLiteral("[Main] ") + options.error;
    if (!options.serverSource.isEmpty())
        AppSettings::setBackendUrl(options.server, options.serverSource);

    // A refused address keeps its default; the person who set it should see why.
    QStringList notices;
    for (const AppSettings::Refusal &refusal : AppSettings::refusals()) {
        notices.append(refusal.summary());
        qDebug().noquote() << QStringLiteral("[Main] Setting refused, ") + refusal.summary();
    }
    return notices;
}

StartupSequence::Steps StartupSequence::systemSteps()
{
    Steps steps;
    steps.configureImageCache = [] {
        AppImageCache::configureRuntimeImageCache();
        EmojiMediaWiring::connect();
    };
    steps.ensureWindow = [] { return DesktopWindowHelper::ensureInitialized(); };
    steps.currentWindow = [] { return DesktopWindowHelper::current(); };
    steps.initConnectivity = [] {
        ConnectivityService::instance().init();
        ApiClient::initConnectivityHooks();
    };
    steps.notificationSettingsInit = [] { return NotificationSettingsService::instance().init(); };
    steps.systemNotificationInit = [] {
        NotificationSessionWiring::installProcessWide();
        return SystemNotificationService::instance().init();
    };
    steps.updateServiceInit = [] { UpdateService::instance().init(); };
    steps.deviceTypeInit = []() -> QCoro::Task<void> { co_await DeviceTypeHelper::init(); };
    steps.keyboardHeightInit = [] { return KeyboardHeightService::instance().init(); };
    steps.makeStores = [](ThemeProvider *&theme, LanguageProvider *&language) {
        theme = new ThemeProvider();
        language = new LanguageProvider();
    };
    steps.preloadFont = []() -> QCoro::Task<void> {
        if (!AppFonts::registerStartupFonts())
            throw std::runtime_error("some start-up fonts did not load");
        co_return;
    };
    steps.offlineCacheInit = [] { return OfflineCacheService::init(); };
    steps.mediaClientInit = [] { return NeighbourServicesStandIn::mediaClientInit(); };
    steps.trayInit = [] { return TrayService::instance().init(); };
    steps.registerUrlScheme = [] { return ProtocolRegistryUtils::registerScheme(); };
    steps.studioInit = [] { return NeighbourServicesStandIn::studioInit(); };
    steps.deepLinkInit = [](QStringList arguments) { return DeepLinkService::instance().init(arguments); };
    return steps;
}

int korvelAppRun(Engine &engine, const QStringList &arguments)
{
    const QStringList notices = applyLaunchSettings(arguments);
    chooseSceneGraph();
    HostChannel::attach(engine);
    HostAppCalls::attach(*engine.messenger());
    InputChannel::attach(engine);
    InputInteractionLayer::instance().install();
    DeepLinkService::instance().listenForForwardedLinks();
    Theme::instance();

    // The root window exists (hidden) before the start-up configures and shows it.
    QQmlApplicationEngine *qml = engine.qmlEngine();
    // Shown without user information, query or fragment, which may carry a secret.
    const QString server =
        AppSettings::backendUrl().toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
    qml->setInitialProperties({{QStringLiteral("serverAddress"), server}, {QStringLiteral("settingNotices"), notices}});
    const QUrl root(QStringLiteral("qrc:/qt/qml/Korvel/Main.qml"));
    qml->load(root);
    auto *window = qml->rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(qml->rootObjects().constFirst());
    if (!window) {
        qDebug() << "[Main] root view failed to load";
        return 1;
    }
    // Dialogs, sheets, toasts and menus of the main window open through its overlay host.
    OverlayHost::install(window, qml);
    FrameStampWiring::install(window);
    LinkConfirmation::install();

    StartupSequence::Steps steps = StartupSequence::systemSteps();
    steps.installRootView = [window](ThemeProvider *theme, LanguageProvider *language) {
        auto *app = new KorvelApp(theme, language, window);
        theme->setParent(app);
        language->setParent(app);
        window->setProperty("app", QVariant::fromValue(app));
        new AutoPresenceWiring(app->authProvider(), &ConnectivityService::instance(), nullptr, app);
        if (!qEnvironmentVariableIsEmpty("KORVEL_EXIT_AT_FIRST_FRAME"))
            exitAtFirstRootFrame(window);
    };
    StartupSequence::run(arguments, steps);
    return engine.exec();
}
