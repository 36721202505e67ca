#pragma once

#include "community_backend.h"
#include "config/motion_policy.h"
#include "models/ws_event.h"
#include "providers/auth_provider.h"
#include "services/media_device_source_fake.h"
#include "utils/frame_seam.h"
#include "utils/preference_store.h"
#include "views/chat/reversed_list_geometry.h"
#include "views/home/main_window_controller.h"

#include <QQuickItem>

// A stand-in for the channel ListView: the Flickable numbers the controller reads, nothing drawn.
class MainWindowTestList : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(double contentY READ contentY WRITE setContentY NOTIFY contentYChanged)
    Q_PROPERTY(double originY MEMBER originY CONSTANT)
    Q_PROPERTY(double contentHeight MEMBER contentHeight CONSTANT)
    Q_PROPERTY(double topMargin MEMBER topMargin CONSTANT)
    Q_PROPERTY(double bottomMargin MEMBER bottomMargin CONSTANT)

public:
    MainWindowTestList()
    {
        setHeight(600);
        scrollTo(0);
    }
    double originY = 0;
    double contentHeight = 5000;
    double topMargin = 0;
    double bottomMargin = 0;

    double contentY() const { return m_contentY; }
    void setContentY(double value)
    {
        m_contentY = value;
        emit contentYChanged();
    }
    // Scrolls to a distance from the newest message.
    void scrollTo(double distance)
    {
        setContentY(ReversedListGeometry::contentYForDistance(distance, originY, contentHeight, height(), topMargin, bottomMargin));
    }
    double distance() const
    {
        return ReversedListGeometry::distanceFromNewest(m_contentY, originY, contentHeight, height(), topMargin, bottomMargin);
    }

signals:
    void contentYChanged();

private:
    double m_contentY = 0;
};

// The signed-in sample user against a test-mode devserver, with a main window driven through
// its seams: virtual time, manual frames, scripted devices and uploads, recorded toasts.
class MainWindowFixture : public CommunityBackend {
protected:
    static constexpr qint64 kSampleUser = 1200000000000000001;
    static constexpr qint64 kOtherUser = 1200000000000000002;
    static constexpr qint64 kGeneral = 1300000000000000002;
    static constexpr qint64 kOffTopic = 1300000000000000003;
    static constexpr qint64 kStudyRoom = 1300000000000000005;
    static constexpr qint64 kAcademyBGeneral = 1300000000000000009;

    void SetUp() override
    {
        CommunityBackend::SetUp();
        PreferenceStore::setShared(preferences);
        MotionPolicy::setOverride(true);
        AuthProvider::Dependencies a;
        a.socketReachability = std::make_shared<OnlineSocketReachability>();
        a.timer = &timer;
        auth = std::make_unique<AuthProvider>(std::move(a));
        runVoid(auth->init());
        ASSERT_TRUE(auth->currentUser());
    }
    void TearDown() override
    {
        window.reset();
        auth.reset();
        timer.advance(10000);
        MotionPolicy::setOverride(std::nullopt);
        PreferenceStore::setShared(nullptr);
        CommunityBackend::TearDown();
    }

    MainWindowController::Dependencies deps()
    {
        MainWindowController::Dependencies d;
        d.timer = &timer;
        d.frames = &frames;
        d.devices = &devices;
        d.preferences = preferences;
        d.isMobile = [this] { return mobile; };
        d.initialNotificationPayload = [this] { return payload; };
        d.hasPendingDeepLink = [this] { return pendingLink; };
        d.isOffline = [] { return false; };
        d.toast = [this](const QString &message, ToastType type) { toasts.append({message, type}); };
        // Uploads every file after 100 ms of virtual time, at most the free slots.
        d.upload = [this](QStringList files, std::optional<qint64>, int freeSlots, bool) -> QCoro::Task<QList<QJsonObject>> {
            co_await timer.wait(100);
            QList<QJsonObject> out;
            for (const QString &f : files.mid(0, freeSlots))
                out.append({{QStringLiteral("url"), QStringLiteral("https://files.test/") + f},
                            {QStringLiteral("filename"), f},
                            {QStringLiteral("content_type"), QStringLiteral("text/plain")},
                            {QStringLiteral("size"), 3}});
            co_return out;
        };
        d.trace = [this](const QString &step) { steps.append(step); };
        return d;
    }

    // Starts the window and waits for its first navigation to show a loaded channel.
    void startAndOpenFirstAcademy()
    {
        window = std::make_unique<MainWindowController>(deps());
        window->setAuthProvider(auth.get());
        window->start();
        // Virtual time moves while waiting, so a retried request's back-off ends too.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            timer.advance(50);
            const auto &channel = window->channelProvider()->selectedChannel();
            return channel && window->trackedChannelId() == channel->id &&
                   window->messageProvider()->hasFetchedChannel(channel->id) && !window->messageProvider()->isLoading(channel->id);
        }, kWaitMs)) << openingState().toStdString();
    }
    QString openingState()
    {
        const auto &academy = window->academyProvider()->selectedAcademy();
        const auto &channel = window->channelProvider()->selectedChannel();
        return QStringLiteral("academies %1 loaded %2 academy %3 channel %4 tracked %5 channelsLoading %6")
            .arg(window->academyProvider()->academies().size())
            .arg(window->academyProvider()->hasLoaded())
            .arg(academy ? academy->id : 0)
            .arg(channel ? channel->id : 0)
            .arg(window->trackedChannelId().value_or(0))
            .arg(window->channelProvider()->isLoading())
            + QStringLiteral(" error '%1' channel requests %2")
                  .arg(window->channelProvider()->error().value_or(QString()))
                  .arg(requestsTo(QStringLiteral("GET"), QStringLiteral("/api/v1/academies/%1/channels").arg(kAcademyA)));
    }
    void openChannel(qint64 channelId)
    {
        const auto channel = window->channelProvider()->getChannelById(channelId);
        ASSERT_TRUE(channel);
        window->selectChannel(*channel);
        ASSERT_TRUE(QTest::qWaitFor([&] {
            timer.advance(50);
            return window->messageProvider()->hasFetchedChannel(channelId) && !window->messageProvider()->isLoading(channelId);
        }, kWaitMs));
    }
    void arrive(qint64 messageId, qint64 channelId, qint64 authorId, const QString &content = QStringLiteral("hello"))
    {
        WsEvent e;
        e.t = QStringLiteral("MESSAGE_CREATE");
        e.d = QJsonObject{{"id", messageId},
                          {"channel_id", channelId},
                          {"user_id", authorId},
                          {"user", QJsonObject{{"id", authorId}, {"username", QStringLiteral("u%1").arg(authorId)}}},
                          {"content", content},
                          {"created_at", "2026-06-01T12:00:00.000Z"}};
        window->messageProvider()->onWsEvent(e);
    }

    std::shared_ptr<MemoryPreferenceStore> preferences = std::make_shared<MemoryPreferenceStore>();
    ManualFrameSeam frames;
    MediaDeviceSourceFake devices;
    bool mobile = false;
    std::optional<QVariantMap> payload;
    bool pendingLink = false;
    QList<std::pair<QString, ToastType>> toasts;
    QStringList steps;
    std::unique_ptr<AuthProvider> auth;
    std::unique_ptr<MainWindowController> window;
};
