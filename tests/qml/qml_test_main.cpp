#include "config/app_fonts.h"
#include "config/assistive_technology.h"
#include "config/motion_policy.h"
#include "main/korvel_app.h"
#include "models/user.h"
#include "providers/auth_provider.h"
#include "providers/dm_provider.h"
#include "providers/language_provider.h"
#include "providers/message_provider.h"
#include "providers/theme_provider.h"
#include "services/input_channel.h"
#include "services/native_file_drop_service.h"
#include "services/secure_store_memory.h"
#include "services/storage_service.h"
#include "services/tray_service.h"
#include "utils/memory_pressure_monitor.h"
#include "utils/platform_brightness.h"
#include "utils/platform_text_scale.h"
#include "utils/preference_store.h"
#include "utils/recording_desktop_kit.h"
#include "manual_animation_driver.h"
#include "fake_audio_player.h"
#include "services/file_download_service.h"
#include "utils/app_clock.h"
#include "utils/manual_app_timer.h"
#include "views/common/swipe_back_gesture_area.h"
#include "views/input/input_interaction_layer.h"
#include "views/links/deep_link_resolver_controller.h"

#include <QAnimationDriver>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>
#include <memory>

// Seams the QML tests reach through the context property TestHooks.
class TestHooks : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void setReduceMotion(bool reduce) { MotionPolicy::setOverride(reduce); }
    Q_INVOKABLE void setAssistiveTechnology(bool active) { AssistiveTechnology::setOverride(active); }
    // Every animation (and QML Timer) waits for advanceAnimations while the manual clock is on.
    Q_INVOKABLE void setManualAnimationClock(bool on)
    {
        if (on == m_manualClock)
            return;
        m_manualClock = on;
        if (on)
            m_driver.install();
        else
            m_driver.uninstall();
    }
    Q_INVOKABLE void advanceAnimations(int ms) { m_driver.advanceBy(ms); }

    // Virtual time for the app timer; turn it off only after the objects that scheduled on it.
    Q_INVOKABLE void useManualTimer(bool on)
    {
        m_timer.reset();
        if (on)
            m_timer = std::make_unique<ManualAppTimer>();
    }
    Q_INVOKABLE void advanceTimer(int ms) { if (m_timer) m_timer->advance(ms); }

    // The time swipe gestures stamp their pointer samples with; a negative value returns to the
    // events' own.
    Q_INVOKABLE void setPointerTimeMs(double ms)
    {
        SwipeBackGestureArea::setTimeOverride(ms < 0 ? std::nullopt : std::optional<qint64>(qint64(ms)));
    }

    // A fixed "now" (ISO 8601 with its offset) and local zone (an IANA name); "" restores the
    // system's.
    Q_INVOKABLE void setNow(const QString &iso)
    {
        const QDateTime now = QDateTime::fromString(iso, Qt::ISODateWithMs);
        AppClock::setOverride(iso.isEmpty() ? std::function<QDateTime()>() : [now] { return now; });
    }
    Q_INVOKABLE void setTimeZone(const QString &zone)
    {
        AppClock::setTimeZoneOverride(zone.isEmpty() ? std::nullopt : std::optional<QTimeZone>(QTimeZone(zone.toUtf8())));
    }

    // A root view over stores that read and write memory, with no window, tray or host; the
    // previous one goes. setKorvelAppUser gives its session store a signed-in user's record.
    Q_INVOKABLE QObject *makeKorvelApp()
    {
        m_app.reset();
        m_korvel.reset();
        StorageService::setStore(std::make_shared<SecureStoreMemory>());
        m_korvel = std::make_unique<KorvelAppParts>();
        KorvelApp::Dependencies d;
        d.auth = &m_korvel->auth;
        d.brightness = &m_korvel->brightness;
        d.textScale = &m_korvel->textScale;
        d.memoryPressure = &m_korvel->memory;
        d.tray = &m_korvel->tray;
        d.isOnline = [] { return false; };
        d.setHostTheme = [](bool) {};
        m_app = std::make_unique<KorvelApp>(&m_korvel->theme, &m_korvel->language, std::move(d));
        QQmlEngine::setObjectOwnership(m_app.get(), QQmlEngine::CppOwnership);
        return m_app.get();
    }
    // The scene graph the tests run under, named by the ctest entry (empty: any).
    // The rail and channel rows: what the text clipboard holds now.
    Q_INVOKABLE QString clipboardText() const { return QGuiApplication::clipboard()->text(); }
    // Where the rail's screen grabs go (empty: none are written).
    Q_INVOKABLE QString environment(const QString &name) const { return qEnvironmentVariable(name.toLatin1().constData()); }
    Q_INVOKABLE QString expectedSceneGraph() const { return qEnvironmentVariable("KORVEL_EXPECT_SCENE_GRAPH"); }
    Q_INVOKABLE void setKorvelAppUser(const QString &displayName)
    {
        if (m_korvel)
            m_korvel->auth.updateLocalUser(User(1, QStringLiteral("user"), displayName, {}, {}));
    }

    // The input layer and the host's input channel: a drop event or a text command as the host
    // sends them; files the host's clipboard answers with (empty: no host).
    Q_INVOKABLE void sendDropEvent(const QVariantMap &event) { NativeFileDropService::instance().handleNativeDropEvent(event); }
    Q_INVOKABLE void sendTextCommand(const QString &command) { InputInteractionLayer::instance().handleTextCommand(command); }
    Q_INVOKABLE void installInputLayer(bool on)
    {
        if (on)
            InputInteractionLayer::instance().install();
        else
            InputInteractionLayer::instance().uninstall();
    }
    Q_INVOKABLE void setClipboardFiles(const QStringList &files)
    {
        if (files.isEmpty()) {
            InputChannel::setCaller({});
            return;
        }
        InputChannel::setCaller([files](QString method, QVariant) -> QCoro::Task<MethodResult> {
            if (method == QLatin1String("readClipboardPayload"))
                co_return MethodResult::success(QVariantMap{{QStringLiteral("kind"), QStringLiteral("files")},
                                                            {QStringLiteral("paths"), files}});
            co_return MethodResult::success(false);
        });
    }

    // A link resolver whose attempts answer, in turn, "value", "offline", "server", "notfound" or
    // "pending" (never; also every attempt past the script). Its retries run on the manual timer
    // while one is on.
    Q_INVOKABLE QObject *makeLinkResolver(const QStringList &script)
    {
        auto answers = std::make_shared<QStringList>(script);
        auto loader = [answers]() -> QCoro::Task<DeepLinkFetchResult> {
            const QString answer = answers->isEmpty() ? QStringLiteral("pending") : answers->takeFirst();
            if (answer == u"value")
                co_return DeepLinkFetchResult::success(1);
            if (answer == u"offline")
                co_return DeepLinkFetchResult::connectivity();
            if (answer == u"server")
                co_return DeepLinkFetchResult::connectivity(std::nullopt, true);
            if (answer == u"notfound")
                co_return DeepLinkFetchResult::notFound();
            const Deferred<bool> never;
            co_await never;
            co_return DeepLinkFetchResult{};
        };
        DeepLinkResolverController::Dependencies deps; // the current timer: the manual one while it is on
        deps.resetConnectionPool = [] {};
        deps.externalLinkWakeup = [] {};
        deps.checkReachability = [] {};
        deps.watchReconnection = false;
        auto *controller = new DeepLinkResolverController(loader, QStringLiteral("Opening academy..."),
                                                          QStringLiteral("No such academy"), nullptr, deps, this);
        controller->start(std::nullopt, std::nullopt);
        return controller;
    }

    // A message store of the test's own with pages put in directly (no socket, no server). Each
    // message is {id, userId, authorName, content, createdAt (ISO 8601), replyToId, attachments}.
    // Attachment cards: a downloads folder of the test's own, a record of a url put in a state,
    // a file written there, and the fake audio player's calls and reports.
    Q_INVOKABLE void setDownloadsFolder(const QString &folder)
    {
        FileDownloadService::instance().resetForTests();
        FileDownloadService::instance().setDownloadsDirectoryOverride(folder);
    }
    Q_INVOKABLE void setDownloadState(const QString &url, const QString &fileName, int status, double fraction, double received,
                                      double expected, const QString &path)
    {
        FileDownloadProgress p;
        p.status = DownloadStatus(status);
        p.progress = fraction;
        p.receivedBytes = qint64(received);
        p.expectedSize = qint64(expected);
        if (!path.isEmpty())
            p.path = path;
        FileDownloadService::instance().getProgressNotifier(url, fileName)->set(p);
    }
    Q_INVOKABLE bool writeFile(const QString &path, const QString &base64)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(QByteArray::fromBase64(base64.toLatin1())) >= 0;
    }
    Q_INVOKABLE QStringList audioCalls() const { return FakeAudioPlayer::last ? FakeAudioPlayer::last->calls : QStringList(); }
    Q_INVOKABLE void audioReport(double durationMs, double positionMs)
    {
        if (!FakeAudioPlayer::last)
            return;
        if (durationMs >= 0)
            emit FakeAudioPlayer::last->durationChanged(qint64(durationMs));
        if (positionMs >= 0)
            emit FakeAudioPlayer::last->positionChanged(qint64(positionMs));
    }

    Q_INVOKABLE QObject *makeMessageProvider()
    {
        MessageProvider::Dependencies deps;
        deps.preferences = std::make_shared<MemoryPreferenceStore>();
        auto *provider = new MessageProvider(std::move(deps), this);
        QQmlEngine::setObjectOwnership(provider, QQmlEngine::CppOwnership);
        return provider;
    }
    Q_INVOKABLE void putMessagePage(QObject *store, const QString &channelId, const QVariantList &messages)
    {
        auto *provider = qobject_cast<MessageProvider *>(store);
        if (!provider)
            return;
        const qint64 id = channelId.toLongLong();
        provider->applyPage(id, false, testMessages(channelId, messages));
        provider->model(id)->setAtEnd(!provider->hasMore(id)); // as a finished fetch leaves it
    }
    // One message record, as the stores hand it to the views.
    Q_INVOKABLE QVariant messageRecord(const QVariantMap &message)
    {
        return QVariant::fromValue(*testMessages(QStringLiteral("0"), {message}).constFirst());
    }
    // A newer message arriving at the bottom of the channel's list.
    Q_INVOKABLE void prependMessage(QObject *store, const QString &channelId, const QVariantMap &message)
    {
        if (auto *provider = qobject_cast<MessageProvider *>(store))
            provider->model(channelId.toLongLong())->prepend(testMessages(channelId, {message}).constFirst());
    }

    // A direct-message store of the test's own, with a conversation's messages put in directly
    // (newest first, as for putMessagePage); no socket, no server.
    Q_INVOKABLE QObject *makeDmProvider()
    {
        DmProvider::Dependencies deps;
        deps.preferences = std::make_shared<MemoryPreferenceStore>();
        deps.isBlocked = [](qint64) { return false; };
        auto *provider = new DmProvider(std::move(deps), this);
        QQmlEngine::setObjectOwnership(provider, QQmlEngine::CppOwnership);
        return provider;
    }
    Q_INVOKABLE void putDmMessages(QObject *store, const QString &partnerId, const QVariantList &messages)
    {
        if (auto *provider = qobject_cast<DmProvider *>(store))
            provider->model(partnerId.toLongLong())->append(testMessages(QStringLiteral("0"), messages));
    }

private:
    static QList<MessagePtr> testMessages(const QString &channelId, const QVariantList &messages)
    {
        QList<MessagePtr> page;
        for (const QVariant &value : messages) {
            const QVariantMap m = value.toMap();
            QJsonObject json{{QStringLiteral("id"), m.value(QStringLiteral("id")).toString().toLongLong()},
                             {QStringLiteral("channel_id"), channelId.toLongLong()},
                             {QStringLiteral("user_id"), m.value(QStringLiteral("userId")).toString().toLongLong()},
                             {QStringLiteral("content"), m.value(QStringLiteral("content")).toString()},
                             {QStringLiteral("created_at"), m.value(QStringLiteral("createdAt")).toString()},
                             {QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), m.value(QStringLiteral("userId")).toString().toLongLong()},
                                                                  {QStringLiteral("username"), m.value(QStringLiteral("authorName")).toString()}}}};
            if (m.contains(QStringLiteral("replyToId")))
                json.insert(QStringLiteral("reply_to_id"), m.value(QStringLiteral("replyToId")).toString().toLongLong());
            if (m.contains(QStringLiteral("attachments")))
                json.insert(QStringLiteral("attachments"), QJsonArray::fromVariantList(m.value(QStringLiteral("attachments")).toList()));
            // Reactions as {userId, emoji}.
            QJsonArray reactions;
            for (const QVariant &r : m.value(QStringLiteral("reactions")).toList()) {
                const QVariantMap reaction = r.toMap();
                reactions.append(QJsonObject{{QStringLiteral("id"), reactions.size() + 1},
                                             {QStringLiteral("user_id"), reaction.value(QStringLiteral("userId")).toString().toLongLong()},
                                             {QStringLiteral("emoji"), reaction.value(QStringLiteral("emoji")).toString()}});
            }
            if (!reactions.isEmpty())
                json.insert(QStringLiteral("reactions"), reactions);
            page.append(std::make_shared<const Message>(Message::fromJson(json)));
        }
        return page;
    }

    struct KorvelAppParts {
        RecordingDesktopKit kit;
        FixedPlatformBrightness brightness{false};
        FixedPlatformTextScale textScale{1.0};
        MemoryPressureMonitor memory{[] { return std::optional<MemoryStatus>(); }};
        ThemeProvider theme{ThemeProvider::Dependencies{std::make_shared<MemoryPreferenceStore>(), &brightness, nullptr,
                                                        [](QJsonObject) -> QCoro::Task<void> { co_return; }}};
        LanguageProvider language{LanguageProvider::Dependencies{
            std::make_shared<MemoryPreferenceStore>(), nullptr, []() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; },
            [](QJsonObject) -> QCoro::Task<void> { co_return; }}};
        AuthProvider auth;
        TrayService tray{TrayService::Dependencies{&kit, nullptr, [] { return false; }, [] { return QString(); }, [] {}, {}, {},
                                                   [] {}, [](int) {}, {}, {}, {}}};
    };
    std::unique_ptr<KorvelAppParts> m_korvel;
    std::unique_ptr<KorvelApp> m_app;
    ManualAnimationDriver m_driver;
    bool m_manualClock = false;
    std::unique_ptr<ManualAppTimer> m_timer;
};

class Setup : public QObject {
    Q_OBJECT
public slots:
    void applicationAvailable()
    {
        MotionPolicy::setOverride(false);
        AppFonts::registerStartupFonts();
        // No sound device here: the audio card plays through a recording fake.
        FakeAudioPlayer::install();
        // Every synthetic touch move reaches the items: Qt Quick otherwise merges the moves that
        // arrive between two frames, and tests step through gestures move by move.
        qputenv("QML_NO_TOUCH_COMPRESSION", "1");
    }
    void qmlEngineAvailable(QQmlEngine *engine)
    {
        engine->rootContext()->setContextProperty(QStringLiteral("TestHooks"), &m_hooks);
    }

private:
    TestHooks m_hooks;
};

QUICK_TEST_MAIN_WITH_SETUP(korvel, Setup)

#include "qml_test_main.moc"
