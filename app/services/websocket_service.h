#pragma once

#include "korvel_app_export.h"
#include "models/ws_event.h"
#include "services/realtime_credentials.h"
#include "services/realtime_notification_inbox.h"
#include "services/realtime_reachability.h"
#include "services/reconnect_backoff.h"
#include "services/ws_resync.h"
#include "utils/app_timer.h"
#include "utils/deferred.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWebSocket;

// The one real-time connection of a session: opens the socket with a one-time ticket, keeps
// it alive with heartbeats, replaces dead or stale sockets, reconnects with a jittered
// back-off, follows the server's planned hand-offs, and subscribes the remembered academies
// and channels again after every READY. Every decoded event, system events included, goes out
// through events() after the service's own handling. It follows the sequence numbers of each
// connection and tells through resyncNeeded() when events may have been missed.
class KORVEL_APP_EXPORT WebSocketService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isConnected READ isConnected NOTIFY isConnectedChanged)
    Q_PROPERTY(bool isConnecting READ isConnecting NOTIFY isConnectingChanged)
    Q_PROPERTY(int reconnectCountdown READ reconnectCountdown NOTIFY reconnectCountdownChanged)
    Q_PROPERTY(bool isInCall READ isInCall NOTIFY clientStateChanged)
public:
    static constexpr int openTimeoutMs = 15000;
    static constexpr int defaultHeartbeatIntervalMs = 20000;
    static constexpr int maxUnackedHeartbeats = 2;
    static constexpr int wakeProbeMs = 8000;
    static constexpr int handoffGraceMs = 12000;
    static constexpr int interfaceSwitchGraceMs = 5000;
    static constexpr int seamlessWindowMs = 8000;
    static constexpr int maxIdsPerFrame = 128;

    struct Dependencies {
        std::shared_ptr<RealtimeCredentials> credentials;
        // nullptr: never offline, nobody told.
        std::shared_ptr<RealtimeReachability> reachability;
        // nullptr: notices pushed over the socket are only emitted.
        std::shared_ptr<RealtimeNotificationInbox> inbox;
        // Called when the server refuses the session; it refreshes and connects again, or signs out.
        std::function<void()> onSessionInvalidated;
        AppTimer *timer = nullptr; // nullptr: AppTimer::current() at construction
        ReconnectBackoff::Random random; // empty: the system's random source
    };

    explicit WebSocketService(Dependencies dependencies, QObject *parent = nullptr);
    ~WebSocketService() override;

    // Starts an attempt or joins the running one; never fails.
    QCoro::Task<void> connect();
    // Closes the socket at once and connects again.
    void reconnectNow();
    // Closes and stops reconnecting; with clearSubscriptions also forgets what was subscribed
    // and the client state.
    void disconnect(bool clearSubscriptions = true);
    // Final close.
    void dispose();

    void onAppPaused();
    // Reconnects a lost socket, or probes a live one with a heartbeat that must be
    // acknowledged within 8 seconds.
    void onAppResumed();

    // One text frame; dropped while not connected.
    void send(const WsEvent &event);

    bool isConnected() const { return m_isConnected; }
    bool isConnecting() const { return m_isConnecting; }
    int reconnectCountdown() const { return m_reconnectCountdown; }
    bool isInGracefulHandoff() const;
    // The data of the last READY, for stores that start after it.
    const std::optional<QJsonObject> &lastReadyData() const { return m_lastReadyData; }
    const QList<QJsonObject> &readyVoiceStates() const { return m_readyVoiceStates; }
    int reconnectAttempts() const { return m_reconnectAttempts; }

    // Subscriptions. Ids of 0 or below are dropped; while disconnected nothing is sent, and the
    // remembered state is subscribed after the next READY.
    void subscribe(const QList<qint64> &academyIds, const QList<qint64> &channelIds = {});
    void unsubscribe(const QList<qint64> &channelIds);
    void subscribeToAcademies(const QList<qint64> &academyIds);
    void switchChannel(qint64 channelId);
    // Keeps a channel open on behalf of an owner (compared by identity), or releases it.
    void subscribeChannel(qint64 channelId, const void *owner);
    void unsubscribeChannel(qint64 channelId, const void *owner);
    QList<qint64> rememberedAcademies() const { return m_academies; }
    qint64 activeChannel() const { return m_activeChannel; }

    // Client state: remembered also while disconnected; the auto-idle flag is sent only now.
    void setClientMode(bool inCall, const QString &mode, bool windowClosed = false, bool isAutoIdle = false);
    bool isInCall() const { return m_inCall; }
    QString clientMode() const { return m_mode; }
    bool isWindowClosed() const { return m_windowClosed; }

    void sendTyping(qint64 channelId);
    void sendDmTyping(qint64 recipientId);
    void sendPresenceUpdate(const QString &status, bool isAuto, bool isManual, const QString &manualStatus);
    void sendVoiceStateUpdate(qint64 academyId, qint64 channelId, bool selfMute, bool selfDeaf, bool selfVideo,
                              bool selfStream, bool selfBroadcast, const std::optional<QString> &broadcastUrl,
                              const std::optional<QString> &broadcastTitle);
    void sendVoiceSpeaking(qint64 academyId, qint64 channelId, bool isSpeaking);

    // Handles a text frame as if it had arrived on the current connection, without a network:
    // the seam of the frame-handling fuzz target.
    void handleIncomingFrame(const QString &text);

signals:
    void events(const WsEvent &event);
    // Events may have been missed: once after every READY that follows a reconnection (never
    // the first READY after connect() from idle or after a disconnect that clears the
    // subscriptions), and once per gap in a connection's numbering. Emitted after the event
    // that revealed it went out on events(), so stores have seen the READY.
    void resyncNeeded(const WsResync &resync);
    // True after each successful open; false after each loss, hand-off, forced reconnect or disconnect.
    void connectionState(bool connected);
    void isConnectedChanged();
    void isConnectingChanged();
    void reconnectCountdownChanged();
    void clientStateChanged();

private:
    QCoro::Task<void> runAttempt(quint64 generation, Deferred<bool> done);
    bool isStale(quint64 generation) const { return m_disposed || generation != m_generation; }
    void openSocket(quint64 generation, const QString &ticket);
    void finishOpen(quint64 generation, const QString &error);
    void markConnected(quint64 generation);
    void onSocketFrame(quint64 generation, const QString &text);
    void onSocketGone(quint64 generation, const QString &reason);
    void connectionLost(quint64 generation);
    void closeConnection();
    void scheduleReconnect();
    void cancelReconnectTimers();
    void onNetworkRestored();
    void onInterfaceSwitched();

    void handleFrame(const QString &text, quint64 generation);
    // Notes the event's number; a skipped range becomes a gap resync.
    void trackSequence(const WsEvent &event);
    void emitDueResyncs();
    // False when a key this service reads holds a value of the wrong kind: the line is dropped.
    bool handleSystemEvent(WsEvent &event);
    bool handleReady(WsEvent &event);
    bool handleServerHandoff(const WsEvent &event);
    void handleSystemNotification(const QJsonObject &data);

    void startHeartbeat(int intervalMs);
    void sendHeartbeat(bool isProbe);
    void onWakeProbeExpired(quint64 generation);

    void resubscribe();
    void sendSubscriptionFrames(const QString &type, const QList<qint64> &academyIds, const QList<qint64> &channelIds);
    void sendClientState(bool isAutoIdle);
    bool channelHasOwners(qint64 channelId) const;

    void setConnecting(bool value);
    void setConnectedFlag(bool value);
    void setCountdown(int value);
    void cancelTimer(AppTimer::Id &id);

    std::shared_ptr<RealtimeCredentials> m_credentials;
    std::shared_ptr<RealtimeReachability> m_reachability;
    std::shared_ptr<RealtimeNotificationInbox> m_inbox;
    std::function<void()> m_onSessionInvalidated;
    AppTimer *m_timer;
    ReconnectBackoff::Random m_random;
    // Read by coroutines after they resume: false once the service is destroyed.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);

    QPointer<QWebSocket> m_socket;
    QStringList m_earlyFrames;
    std::optional<Deferred<QString>> m_openWait; // resolved with "" on open, else the failure
    quint64 m_generation = 0;
    std::optional<Deferred<bool>> m_inFlight;

    bool m_disposed = false;
    bool m_stopped = false;
    bool m_connected = false;   // the socket is open and its frames are handled
    bool m_isConnected = false; // what listeners see
    bool m_isConnecting = false;
    bool m_paused = false;
    int m_reconnectAttempts = 0;
    int m_reconnectCountdown = 0;

    AppTimer::Id m_openTimer = 0;
    AppTimer::Id m_reconnectTimer = 0;
    AppTimer::Id m_countdownTimer = 0;
    AppTimer::Id m_heartbeatTimer = 0;
    AppTimer::Id m_wakeProbeTimer = 0;
    int m_heartbeatIntervalMs = defaultHeartbeatIntervalMs;
    int m_unackedHeartbeats = 0;

    std::optional<qint64> m_gracefulHandoffDeadlineMs;
    bool m_handoffInProgress = false;
    std::optional<qint64> m_handoffStartMs;

    // Sequence tracking. Per connection: the highest number seen, when the last frame came,
    // and whether READY was handled. A connection that reached READY leaves, when it ends, what
    // the next READY reports; only a disconnect that clears the subscriptions forgets it.
    struct EndedConnection {
        qint64 lastSequence = 0;
        qint64 lastFrameMs = 0;
    };
    qint64 m_lastSequence = 0;
    qint64 m_lastFrameMs = 0;
    bool m_readyOnConnection = false;
    std::optional<EndedConnection> m_endedConnection;
    std::vector<WsResync> m_dueResyncs; // emitted after the event being handled

    std::optional<QJsonObject> m_lastReadyData;
    QList<QJsonObject> m_readyVoiceStates;

    QList<qint64> m_academies; // insertion order
    qint64 m_activeChannel = 0;
    std::vector<std::pair<qint64, QSet<const void *>>> m_channelOwners; // insertion order
    QSet<qint64> m_sentAcademies;
    QSet<qint64> m_sentChannels;
    QString m_mode = QStringLiteral("full");
    bool m_inCall = false;
    bool m_windowClosed = false;
};
