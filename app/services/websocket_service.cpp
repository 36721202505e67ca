#include "services/websocket_service.h"

#include "models/json_read.h"

#include "utils/app_clock.h"
#include "utils/app_date_time.h"

#include <QDebug>
#include <QJsonDocument>
#include <QMetaEnum>
#include <QUrl>
#include <QWebSocket>
#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "utils/app_settings.h"

namespace {

const QString kHello = QStringLiteral("HELLO");
const QString kReady = QStringLiteral("READY");
const QString kHeartbeat = QStringLiteral("HEARTBEAT");
const QString kHeartbeatAck = QStringLiteral("HEARTBEAT_ACK");
const QString kSystemNotification = QStringLiteral("SYSTEM_NOTIFICATION");
const QString kSystemNotificationRead = QStringLiteral("SYSTEM_NOTIFICATION_READ");
const QString kServerHandoff = QStringLiteral("SERVER_HANDOFF");
const QString kInvalidSession = QStringLiteral("INVALID_SESSION");
const QString kSubscribe = QStringLiteral("SUBSCRIBE");
const QString kUnsubscribe = QStringLiteral("UNSUBSCRIBE");
const QString kFullMode = QStringLiteral("full");
const QString kSeamlessKey = QStringLiteral("was_seamless_handoff");

// An integral JSON number within 64 bits; anything else is none.
std::optional<qint64> integerOf(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) > 9.2e18)
        return std::nullopt;
    return value.toInteger(static_cast<qint64>(number));
}

bool isAbsent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// A notice field in its text form; none when absent.
std::optional<QString> textOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        if (const auto integer = integerOf(value))
            return QString::number(*integer);
        return QString::number(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    default:
        return std::nullopt;
    }
}

// Positive ids, each once, in the order of first appearance.
QList<qint64> normalizedIds(const QList<qint64> &ids)
{
    QList<qint64> result;
    QSet<qint64> seen;
    for (qint64 id : ids) {
        if (id > 0 && !seen.contains(id)) {
            seen.insert(id);
            result.append(id);
        }
    }
    return result;
}

QJsonArray idArray(const QList<qint64> &ids)
{
    QJsonArray array;
    for (qint64 id : ids)
        array.append(QJsonValue(id));
    return array;
}

WsEvent frame(const QString &type, std::optional<QJsonObject> data = std::nullopt)
{
    WsEvent event;
    event.t = type;
    event.d = std::move(data);
    return event;
}

} // namespace

WebSocketService::WebSocketService(Dependencies dependencies, QObject *parent)
    : QObject(parent),
      m_credentials(std::move(dependencies.credentials)),
      m_reachability(std::move(dependencies.reachability)),
      m_inbox(std::move(dependencies.inbox)),
      m_onSessionInvalidated(std::move(dependencies.onSessionInvalidated)),
      m_timer(dependencies.timer ? dependencies.timer : &AppTimer::current()),
      m_random(dependencies.random ? std::move(dependencies.random) : ReconnectBackoff::systemRandom())
{
    if (m_reachability) {
        const std::weak_ptr<bool> alive = m_alive;
        m_reachability->setCallbacks(
            [this, alive] {
                if (alive.lock() && *alive.lock())
                    onNetworkRestored();
            },
            [this, alive] {
                if (alive.lock() && *alive.lock())
                    onInterfaceSwitched();
            });
    }
}

WebSocketService::~WebSocketService()
{
    dispose();
    *m_alive = false;
    // A coroutine still waiting for the handshake resumes now and sees the service gone.
    if (m_openWait) {
        const Deferred<QString> wait = *m_openWait;
        m_openWait.reset();
        wait.resolve(QStringLiteral("disposed"));
    }
}

// ---- connecting -------------------------------------------------------------------------

QCoro::Task<void> WebSocketService::connect()
{
    if (m_disposed || m_connected)
        co_return;
    if (m_inFlight) {
        const Deferred<bool> running = *m_inFlight;
        co_await running;
        co_return;
    }
    m_stopped = false;
    if (m_reachability && m_reachability->isOffline())
        co_return; // the network-restored callback connects later
    const quint64 generation = ++m_generation;
    const Deferred<bool> done;
    m_inFlight = done; // before starting: the attempt may end before runAttempt returns
    runAttempt(generation, done);
    co_await done;
}

QCoro::Task<void> WebSocketService::runAttempt(quint64 generation, Deferred<bool> done)
{
    const std::shared_ptr<bool> alive = m_alive;
    const std::shared_ptr<RealtimeCredentials> credentials = m_credentials;
    const auto finish = [this, alive, done] {
        if (*alive && m_inFlight && *m_inFlight == done)
            m_inFlight.reset();
        done.resolve(true);
    };

    setConnecting(true);
    cancelReconnectTimers();
    setCountdown(0);

    try {
        std::optional<QString> token;
        if (credentials)
            token = co_await credentials->accessToken();
        if (!*alive || isStale(generation)) {
            finish();
            co_return;
        }
        if (!token || token->isEmpty()) {
            // No session: nothing to retry until the session store connects again.
            setConnecting(false);
            finish();
            co_return;
        }

        const SocketTicket ticket = co_await credentials->fetchTicket();
        if (!*alive || isStale(generation)) {
            finish();
            co_return;
        }
        if (ticket.outcome == SocketTicket::Outcome::refused) {
            setConnecting(false);
            finish();
            if (m_onSessionInvalidated)
                m_onSessionInvalidated();
            co_return;
        }
        if (ticket.outcome != SocketTicket::Outcome::issued || ticket.ticket.isEmpty()) {
            // The access token never goes into an address: without a ticket the attempt fails
            // and the usual back-off follows.
            qDebug() << "[WebSocketService] Connection attempt failed: no socket ticket";
            finish();
            connectionLost(generation);
            co_return;
        }

        openSocket(generation, ticket.ticket);
        const Deferred<QString> opened = *m_openWait;
        const QString error = co_await opened;
        if (!*alive || isStale(generation)) {
            finish();
            co_return;
        }
        if (!error.isEmpty()) {
            qDebug().noquote() << "[WebSocketService] Connection attempt failed:" << error;
            finish();
            connectionLost(generation);
            co_return;
        }
        markConnected(generation);
    } catch (const std::exception &e) {
        if (*alive) {
            qDebug().noquote() << "[WebSocketService] Connection attempt failed:" << typeid(e).name();
            finish();
            connectionLost(generation);
            co_return;
        }
    }
    finish();
}

void WebSocketService::openSocket(quint64 generation, const QString &ticket)
{
    QUrl url = AppSettings::socketUrl();
    // Percent-encoded by hand: QUrlQuery would leave "+" as it is, and a server reads it as a space.
    QString query = url.query(QUrl::FullyEncoded);
    if (!query.isEmpty())
        query += QLatin1Char('&');
    query += QStringLiteral("ticket=") + QString::fromLatin1(QUrl::toPercentEncoding(ticket));
    url.setQuery(query, QUrl::StrictMode);

    auto *socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    m_socket = socket;
    m_earlyFrames.clear();
    const Deferred<QString> opened;
    m_openWait = opened;

    QObject::connect(socket, &QWebSocket::textMessageReceived, this,
                     [this, generation](const QString &text) { onSocketFrame(generation, text); });
    // Binary frames are not part of the protocol: not listened to.
    QObject::connect(socket, &QWebSocket::connected, this, [this, generation] { finishOpen(generation, QString()); });
    // Qt 6.4 names this signal error(); errorOccurred() came with 6.5.
    QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this, [this, generation](QAbstractSocket::SocketError error) {
        const char *name = QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(error);
        onSocketGone(generation, QString::fromLatin1(name ? name : "SocketError"));
    });
    QObject::connect(socket, &QWebSocket::disconnected, this,
                     [this, generation] { onSocketGone(generation, QStringLiteral("closed")); });

    m_openTimer = m_timer->schedule(openTimeoutMs, [this, generation] {
        m_openTimer = 0;
        finishOpen(generation, QStringLiteral("TimeoutException"));
    });
    socket->open(url);
}

void WebSocketService::finishOpen(quint64 generation, const QString &error)
{
    if (isStale(generation) || !m_openWait)
        return;
    cancelTimer(m_openTimer);
    const Deferred<QString> wait = *m_openWait;
    m_openWait.reset();
    wait.resolve(error);
}

void WebSocketService::onSocketGone(quint64 generation, const QString &reason)
{
    if (isStale(generation))
        return;
    if (m_openWait) {
        finishOpen(generation, reason);
        return;
    }
    connectionLost(generation);
}

void WebSocketService::markConnected(quint64 generation)
{
    m_connected = true;
    m_reconnectAttempts = 0;
    m_gracefulHandoffDeadlineMs.reset();
    setConnecting(false);
    setConnectedFlag(true);
    emit connectionState(true);
    if (m_reachability)
        m_reachability->reportNetworkSuccess();
    const QStringList early = std::exchange(m_earlyFrames, {});
    for (const QString &text : early) {
        if (isStale(generation))
            break;
        handleFrame(text, generation);
    }
}

void WebSocketService::onSocketFrame(quint64 generation, const QString &text)
{
    if (isStale(generation))
        return;
    if (m_connected)
        handleFrame(text, generation);
    else
        m_earlyFrames.append(text);
}

void WebSocketService::connectionLost(quint64 generation)
{
    if (isStale(generation))
        return;
    if (!m_handoffStartMs)
        m_handoffStartMs = AppClock::nowMs();
    closeConnection();
    emit connectionState(false);
    if (!m_stopped) {
        if (m_reachability)
            m_reachability->reportWsReconnecting();
        scheduleReconnect();
    }
}

void WebSocketService::closeConnection()
{
    ++m_generation;
    m_inFlight.reset();
    cancelTimer(m_heartbeatTimer);
    cancelTimer(m_wakeProbeTimer);
    cancelTimer(m_openTimer);
    m_unackedHeartbeats = 0;
    if (QWebSocket *socket = m_socket) {
        m_socket = nullptr;
        QObject::disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        socket->deleteLater();
    }
    m_earlyFrames.clear();
    // Events sent from here to the next READY are lost: that READY asks for a resync.
    if (m_readyOnConnection)
        m_endedConnection = EndedConnection{m_lastSequence, m_lastFrameMs};
    m_readyOnConnection = false;
    m_lastSequence = 0;
    m_connected = false;
    m_sentAcademies.clear();
    m_sentChannels.clear();
    setConnecting(false);
    setConnectedFlag(false);
    // Last: the attempt waiting for the handshake resumes here and finds itself stale.
    if (m_openWait) {
        const Deferred<QString> wait = *m_openWait;
        m_openWait.reset();
        wait.resolve(QStringLiteral("closed"));
    }
}

void WebSocketService::scheduleReconnect()
{
    if (m_disposed || m_stopped)
        return;
    cancelReconnectTimers();
    const bool handoff = isInGracefulHandoff();
    const int delay = ReconnectBackoff::delayMs(m_reconnectAttempts, handoff, m_random);
    if (!ReconnectBackoff::isCountedDown(m_reconnectAttempts, handoff)) {
        setCountdown(0);
    } else {
        setCountdown(ReconnectBackoff::countdownSeconds(delay));
        m_countdownTimer = m_timer->scheduleRepeating(1000, [this] {
            if (m_reconnectCountdown < 2) {
                setCountdown(0);
                cancelTimer(m_countdownTimer);
            } else {
                setCountdown(m_reconnectCountdown - 1);
            }
        });
    }
    m_reconnectTimer = m_timer->schedule(delay, [this] {
        m_reconnectTimer = 0;
        ++m_reconnectAttempts;
        connect();
    });
}

void WebSocketService::cancelReconnectTimers()
{
    cancelTimer(m_reconnectTimer);
    cancelTimer(m_countdownTimer);
}

bool WebSocketService::isInGracefulHandoff() const
{
    return m_gracefulHandoffDeadlineMs && *m_gracefulHandoffDeadlineMs > AppClock::nowMs();
}

void WebSocketService::reconnectNow()
{
    if (m_disposed)
        return;
    cancelReconnectTimers();
    setCountdown(0);
    closeConnection();
    emit connectionState(false);
    connect();
}

void WebSocketService::onNetworkRestored()
{
    if (m_disposed || m_connected || m_stopped)
        return;
    m_reconnectAttempts = 0;
    cancelTimer(m_reconnectTimer);
    connect();
}

void WebSocketService::onInterfaceSwitched()
{
    if (m_disposed || m_stopped)
        return;
    qDebug() << "[WebSocketService] Active network interface switched — rebinding WebSocket immediately";
    m_gracefulHandoffDeadlineMs = AppClock::nowMs() + interfaceSwitchGraceMs;
    m_reconnectAttempts = 0;
    reconnectNow();
}

void WebSocketService::disconnect(bool clearSubscriptions)
{
    if (m_disposed)
        return;
    m_stopped = true;
    m_gracefulHandoffDeadlineMs.reset();
    closeConnection();
    cancelReconnectTimers();
    setCountdown(0);
    m_lastReadyData.reset();
    m_readyVoiceStates.clear();
    if (clearSubscriptions) {
        // A new session: its first READY is no reconnection.
        m_endedConnection.reset();
        m_dueResyncs.clear();
        m_activeChannel = 0;
        m_channelOwners.clear();
        m_academies.clear();
        const bool changed = m_mode != kFullMode || m_inCall || m_windowClosed;
        m_mode = kFullMode;
        m_inCall = false;
        m_windowClosed = false;
        if (changed)
            emit clientStateChanged();
    }
    emit connectionState(false);
}

void WebSocketService::dispose()
{
    if (m_disposed)
        return;
    if (m_reachability)
        m_reachability->clearCallbacks();
    disconnect();
    m_disposed = true;
    cancelTimer(m_openTimer);
}

void WebSocketService::send(const WsEvent &event)
{
    if (!m_connected || !m_socket)
        return;
    const quint64 generation = m_generation;
    if (!m_socket->isValid() || m_socket->sendTextMessage(event.encode()) < 0)
        connectionLost(generation);
}

// ---- lifecycle ---------------------------------------------------------------------------

void WebSocketService::onAppPaused()
{
    m_paused = true;
    cancelTimer(m_wakeProbeTimer);
    m_unackedHeartbeats = 0;
}

void WebSocketService::onAppResumed()
{
    if (m_disposed)
        return;
    m_paused = false;
    if (!m_connected || !m_socket) {
        if (!m_stopped) {
            m_reconnectAttempts = 0;
            connect();
        }
        return;
    }
    if (m_wakeProbeTimer)
        return;
    m_unackedHeartbeats = 0;
    startHeartbeat(m_heartbeatIntervalMs);
    const quint64 generation = m_generation;
    m_wakeProbeTimer = m_timer->schedule(wakeProbeMs, [this, generation] { onWakeProbeExpired(generation); });
    sendHeartbeat(true);
}

void WebSocketService::onWakeProbeExpired(quint64 generation)
{
    m_wakeProbeTimer = 0;
    if (m_disposed)
        return;
    if (generation == m_generation && !m_paused && m_unackedHeartbeats >= 1) {
        qDebug() << "[WebSocketService] Wake probe expired — reconnecting";
        reconnectNow();
    }
}

void WebSocketService::startHeartbeat(int intervalMs)
{
    cancelTimer(m_heartbeatTimer);
    m_heartbeatIntervalMs = intervalMs < 1 ? defaultHeartbeatIntervalMs : intervalMs;
    m_heartbeatTimer = m_timer->scheduleRepeating(m_heartbeatIntervalMs, [this] { sendHeartbeat(false); });
}

void WebSocketService::sendHeartbeat(bool isProbe)
{
    if (!m_connected)
        return;
    if (m_wakeProbeTimer && !isProbe)
        return;
    if (m_unackedHeartbeats < maxUnackedHeartbeats) {
        ++m_unackedHeartbeats;
        send(frame(kHeartbeat));
        return;
    }
    qDebug().noquote() << QStringLiteral("[WebSocketService] Heartbeat ACK timed out (unacked=%1) — reconnecting stale socket")
                              .arg(m_unackedHeartbeats);
    m_unackedHeartbeats = 0;
    reconnectNow();
}

// ---- incoming frames ---------------------------------------------------------------------

void WebSocketService::handleIncomingFrame(const QString &text)
{
    handleFrame(text, m_generation);
}

void WebSocketService::handleFrame(const QString &text, quint64 generation)
{
    m_lastFrameMs = AppClock::nowMs();
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (isStale(generation))
            return; // a hand-off or a lost session closed this connection
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        std::optional<WsEvent> event = WsEvent::decode(trimmed);
        if (!event) {
            // Its number is unknown: the next numbered event shows the gap.
            qDebug() << "[WebSocketService] Error parsing WS event line: not an envelope";
            continue;
        }
        // Before the handling, which may end the connection and with it its numbering.
        trackSequence(*event);
        if (handleSystemEvent(*event))
            emit events(*event);
        else
            qDebug().noquote() << "[WebSocketService] Error parsing WS event line: malformed" << event->t;
        emitDueResyncs();
    }
}

void WebSocketService::trackSequence(const WsEvent &event)
{
    // Unnumbered envelopes take no part; a repeated or older number brings nothing new.
    const qint64 last = m_lastSequence;
    if (event.s <= 0 || event.s <= last)
        return;
    m_lastSequence = event.s;
    if (event.s - last == 1)
        return;
    WsResync gap;
    gap.reason = WsResync::Reason::gap;
    gap.lastSequence = last;
    gap.firstSequenceAfter = event.s;
    gap.missedCount = event.s - last - 1;
    m_dueResyncs.push_back(gap);
}

void WebSocketService::emitDueResyncs()
{
    const std::vector<WsResync> due = std::exchange(m_dueResyncs, {});
    for (const WsResync &resync : due) {
        if (m_disposed)
            return;
        if (resync.reason == WsResync::Reason::gap)
            qDebug().noquote() << QStringLiteral("[WebSocketService] Resync needed: %1 events missed after seq=%2")
                                      .arg(resync.missedCount)
                                      .arg(resync.lastSequence);
        else
            qDebug().noquote() << QStringLiteral("[WebSocketService] Resync needed: reconnected after %1 ms (last seq=%2%3)")
                                      .arg(resync.downMs)
                                      .arg(resync.lastSequence)
                                      .arg(resync.seamlessHandoff ? QStringLiteral(", seamless hand-off") : QString());
        emit resyncNeeded(resync);
    }
}

bool WebSocketService::handleSystemEvent(WsEvent &event)
{
    const QString &type = event.t;
    if (type == kHello) {
        int interval = defaultHeartbeatIntervalMs;
        if (event.d) {
            const QJsonValue value = event.d->value(QStringLiteral("heartbeat_interval"));
            if (!isAbsent(value)) {
                const std::optional<qint64> integer = integerOf(value);
                if (!integer)
                    return false;
                interval = *integer < 1 || *integer > std::numeric_limits<int>::max() ? defaultHeartbeatIntervalMs
                                                                                        : static_cast<int>(*integer);
            }
        }
        startHeartbeat(interval);
        return true;
    }
    if (type == kReady)
        return handleReady(event);
    if (type == kHeartbeatAck) {
        m_unackedHeartbeats = 0;
        cancelTimer(m_wakeProbeTimer);
        return true;
    }
    if (type == kSystemNotification) {
        if (event.d)
            handleSystemNotification(*event.d);
        return true;
    }
    if (type == kSystemNotificationRead) {
        if (event.d && m_inbox)
            m_inbox->handleRemoteReadEvent(*event.d);
        return true;
    }
    if (type == kServerHandoff)
        return handleServerHandoff(event);
    if (type == kInvalidSession) {
        disconnect(false);
        if (m_onSessionInvalidated)
            m_onSessionInvalidated();
        return true;
    }
    return true;
}

bool WebSocketService::handleReady(WsEvent &event)
{
    // Checked first, so a malformed READY changes nothing.
    QList<QJsonObject> voiceStates;
    QList<qint64> academies;
    if (event.d) {
        const QJsonValue states = event.d->value(QStringLiteral("voice_states"));
        if (states.isArray()) {
            for (const QJsonValue &state : states.toArray()) {
                if (!state.isObject())
                    return false;
                voiceStates.append(state.toObject());
            }
        }
        const QJsonValue list = event.d->value(QStringLiteral("academies"));
        if (!isAbsent(list)) {
            if (!list.isArray())
                return false;
            for (const QJsonValue &id : list.toArray()) {
                if (!id.isDouble())
                    return false;
                // Exact: ids pass 2^53, where a double loses their last digits.
                const std::optional<qint64> academyId = JsonRead::int64(id);
                if (academyId && *academyId > 0)
                    academies.append(*academyId);
            }
        }
    }

    const qint64 now = AppClock::nowMs();
    const bool seamless = m_handoffInProgress && m_handoffStartMs && now - *m_handoffStartMs < seamlessWindowMs;
    m_handoffInProgress = false;
    m_handoffStartMs.reset();
    if (seamless && event.d)
        event.d->insert(kSeamlessKey, true);

    const bool wasSeamless = event.d && event.d->value(kSeamlessKey).toBool(false);
    m_readyOnConnection = true;
    if (const std::optional<EndedConnection> ended = std::exchange(m_endedConnection, std::nullopt)) {
        WsResync resync;
        resync.reason = WsResync::Reason::reconnect;
        resync.lastSequence = ended->lastSequence;
        resync.downMs = std::max<qint64>(0, now - ended->lastFrameMs);
        resync.seamlessHandoff = wasSeamless;
        m_dueResyncs.push_back(resync);
    }

    m_lastReadyData = event.d;
    m_readyVoiceStates = voiceStates;
    for (qint64 id : academies) {
        if (!m_academies.contains(id))
            m_academies.append(id);
    }

    resubscribe();
    if (m_mode != kFullMode || m_inCall || m_windowClosed)
        sendClientState(false);
    if (!wasSeamless && m_inbox)
        m_inbox->syncFromServer();
    return true;
}

bool WebSocketService::handleServerHandoff(const WsEvent &event)
{
    std::optional<double> requested;
    if (event.d) {
        const QJsonValue value = event.d->value(QStringLiteral("jitter_ms"));
        if (!isAbsent(value)) {
            if (!value.isDouble())
                return false;
            requested = value.toDouble();
        }
    }
    const int jitter = ReconnectBackoff::handoffJitterMs(requested);
    const qint64 now = AppClock::nowMs();
    m_gracefulHandoffDeadlineMs = now + handoffGraceMs;
    m_handoffInProgress = true;
    m_handoffStartMs = now;
    m_reconnectAttempts = 0;
    closeConnection();
    emit connectionState(false);
    if (m_disposed || m_stopped)
        return true;
    cancelReconnectTimers();
    setCountdown(0);
    // Not a reconnect attempt, and reachability is not told: the server planned it.
    m_reconnectTimer = m_timer->schedule(ReconnectBackoff::handoffReconnectDelayMs(jitter, m_random), [this] {
        m_reconnectTimer = 0;
        connect();
    });
    return true;
}

void WebSocketService::handleSystemNotification(const QJsonObject &data)
{
    IncomingSystemNotification notice;
    notice.title = textOf(data.value(QStringLiteral("title"))).value_or(QStringLiteral("Korvel"));
    notice.body = textOf(data.value(QStringLiteral("body")))
                      .value_or(textOf(data.value(QStringLiteral("message"))).value_or(QString()));
    notice.urgency = notificationUrgencyFromString(textOf(data.value(QStringLiteral("urgency"))));
    const QJsonValue extra = data.value(QStringLiteral("extra_data"));
    if (extra.isObject())
        notice.extraData = extra.toObject();
    notice.id = textOf(data.value(QStringLiteral("id")));
    if (!notice.id)
        notice.id = textOf(data.value(QStringLiteral("notification_id")));
    notice.createdAt = AppDateTime::tryParseUtc(data.value(QStringLiteral("created_at")));
    notice.actionUrl = textOf(data.value(QStringLiteral("action_url")));
    notice.actionLabel = textOf(data.value(QStringLiteral("action_label")));
    notice.imageUrl = textOf(data.value(QStringLiteral("image_url")));
    notice.category = textOf(data.value(QStringLiteral("category"))).value_or(QStringLiteral("announcement"));
    if (m_inbox)
        m_inbox->addNotification(notice);
}

// ---- subscriptions and outgoing frames ---------------------------------------------------

void WebSocketService::sendSubscriptionFrames(const QString &type, const QList<qint64> &academyIds,
                                              const QList<qint64> &channelIds)
{
    const QList<qint64> academies = normalizedIds(academyIds);
    const QList<qint64> channels = normalizedIds(channelIds);
    if (!m_connected || !m_socket)
        return;
    qsizetype nextAcademy = 0;
    qsizetype nextChannel = 0;
    while (nextAcademy < academies.size() || nextChannel < channels.size()) {
        const qsizetype academyCount = std::min<qsizetype>(maxIdsPerFrame, academies.size() - nextAcademy);
        const qsizetype channelCount = std::min<qsizetype>(maxIdsPerFrame - academyCount, channels.size() - nextChannel);
        const QList<qint64> academyChunk = academies.mid(nextAcademy, academyCount);
        const QList<qint64> channelChunk = channels.mid(nextChannel, channelCount);
        nextAcademy += academyCount;
        nextChannel += channelCount;
        QJsonObject data;
        if (!academyChunk.isEmpty())
            data.insert(QStringLiteral("academy_ids"), idArray(academyChunk));
        if (!channelChunk.isEmpty())
            data.insert(QStringLiteral("channel_ids"), idArray(channelChunk));
        send(frame(type, data));
        if (!m_connected)
            return;
        for (qint64 id : academyChunk)
            type == kSubscribe ? void(m_sentAcademies.insert(id)) : void(m_sentAcademies.remove(id));
        for (qint64 id : channelChunk)
            type == kSubscribe ? void(m_sentChannels.insert(id)) : void(m_sentChannels.remove(id));
    }
}

void WebSocketService::subscribe(const QList<qint64> &academyIds, const QList<qint64> &channelIds)
{
    sendSubscriptionFrames(kSubscribe, academyIds, channelIds);
}

void WebSocketService::unsubscribe(const QList<qint64> &channelIds)
{
    sendSubscriptionFrames(kUnsubscribe, {}, channelIds);
}

void WebSocketService::subscribeToAcademies(const QList<qint64> &academyIds)
{
    const QList<qint64> ids = normalizedIds(academyIds);
    if (ids.isEmpty())
        return;
    for (qint64 id : ids) {
        if (!m_academies.contains(id))
            m_academies.append(id);
    }
    if (!m_connected)
        return;
    QList<qint64> fresh;
    for (qint64 id : ids) {
        if (!m_sentAcademies.contains(id))
            fresh.append(id);
    }
    if (!fresh.isEmpty())
        subscribe(fresh);
}

void WebSocketService::switchChannel(qint64 channelId)
{
    if (channelId <= 0)
        return;
    if (channelId == m_activeChannel) {
        if (!m_connected || m_sentChannels.contains(channelId))
            return;
        subscribe({}, {channelId});
        return;
    }
    const qint64 previous = m_activeChannel;
    m_activeChannel = channelId;
    if (previous > 0 && !channelHasOwners(previous))
        unsubscribe({previous});
    subscribe({}, {channelId});
}

bool WebSocketService::channelHasOwners(qint64 channelId) const
{
    for (const auto &[id, owners] : m_channelOwners) {
        if (id == channelId)
            return !owners.isEmpty();
    }
    return false;
}

void WebSocketService::subscribeChannel(qint64 channelId, const void *owner)
{
    if (channelId <= 0)
        return;
    auto entry = std::find_if(m_channelOwners.begin(), m_channelOwners.end(),
                              [channelId](const auto &pair) { return pair.first == channelId; });
    if (entry == m_channelOwners.end())
        entry = m_channelOwners.insert(m_channelOwners.end(), {channelId, {}});
    entry->second.insert(owner);
    if (m_connected && !m_sentChannels.contains(channelId))
        subscribe({}, {channelId});
}

void WebSocketService::unsubscribeChannel(qint64 channelId, const void *owner)
{
    const auto entry = std::find_if(m_channelOwners.begin(), m_channelOwners.end(),
                                    [channelId](const auto &pair) { return pair.first == channelId; });
    if (entry == m_channelOwners.end() || !entry->second.contains(owner))
        return;
    entry->second.remove(owner);
    if (!entry->second.isEmpty())
        return;
    m_channelOwners.erase(entry);
    if (channelId != m_activeChannel)
        unsubscribe({channelId});
}

void WebSocketService::resubscribe()
{
    QList<qint64> channels;
    if (m_activeChannel > 0)
        channels.append(m_activeChannel);
    for (const auto &[id, owners] : m_channelOwners)
        channels.append(id);
    m_sentAcademies.clear();
    m_sentChannels.clear();
    const QList<qint64> academies = normalizedIds(m_academies);
    channels = normalizedIds(channels);
    if (!academies.isEmpty() || !channels.isEmpty())
        subscribe(academies, channels);
}

void WebSocketService::setClientMode(bool inCall, const QString &mode, bool windowClosed, bool isAutoIdle)
{
    const bool changed = m_mode != mode || m_inCall != inCall || m_windowClosed != windowClosed;
    m_mode = mode;
    m_inCall = inCall;
    m_windowClosed = windowClosed;
    if (changed)
        emit clientStateChanged();
    if (!m_connected)
        return;
    sendClientState(isAutoIdle);
    qDebug().noquote() << QStringLiteral("[WebSocketService] Sent CLIENT_STATE: mode=%1 in_call=%2 window_closed=%3 is_auto_idle=%4")
                              .arg(m_mode, m_inCall ? QStringLiteral("true") : QStringLiteral("false"),
                                   m_windowClosed ? QStringLiteral("true") : QStringLiteral("false"),
                                   isAutoIdle ? QStringLiteral("true") : QStringLiteral("false"));
}

void WebSocketService::sendClientState(bool isAutoIdle)
{
    QJsonObject data{{QStringLiteral("mode"), m_mode},
                     {QStringLiteral("in_call"), m_inCall},
                     {QStringLiteral("window_closed"), m_windowClosed}};
    if (isAutoIdle)
        data.insert(QStringLiteral("is_auto_idle"), true);
    send(frame(QStringLiteral("CLIENT_STATE"), data));
}

void WebSocketService::sendTyping(qint64 channelId)
{
    send(frame(QStringLiteral("TYPING"), QJsonObject{{QStringLiteral("channel_id"), QJsonValue(channelId)}}));
}

void WebSocketService::sendDmTyping(qint64 recipientId)
{
    send(frame(QStringLiteral("TYPING"), QJsonObject{{QStringLiteral("recipient_id"), QJsonValue(recipientId)}}));
}

void WebSocketService::sendPresenceUpdate(const QString &status, bool isAuto, bool isManual, const QString &manualStatus)
{
    QJsonObject data{{QStringLiteral("status"), status}};
    if (!manualStatus.isEmpty())
        data.insert(QStringLiteral("manual_status"), manualStatus);
    if (isAuto)
        data.insert(QStringLiteral("is_auto"), true);
    if (isManual)
        data.insert(QStringLiteral("is_manual"), true);
    send(frame(QStringLiteral("PRESENCE_UPDATE"), data));
}

void WebSocketService::sendVoiceStateUpdate(qint64 academyId, qint64 channelId, bool selfMute, bool selfDeaf,
                                            bool selfVideo, bool selfStream, bool selfBroadcast,
                                            const std::optional<QString> &broadcastUrl,
                                            const std::optional<QString> &broadcastTitle)
{
    const auto textOrNull = [](const std::optional<QString> &text) {
        return text ? QJsonValue(*text) : QJsonValue(QJsonValue::Null);
    };
    send(frame(QStringLiteral("VOICE_STATE_UPDATE"),
               QJsonObject{{QStringLiteral("channel_id"), QJsonValue(channelId)},
                           {QStringLiteral("academy_id"), QJsonValue(academyId)},
                           {QStringLiteral("self_mute"), selfMute},
                           {QStringLiteral("self_deaf"), selfDeaf},
                           {QStringLiteral("self_video"), selfVideo},
                           {QStringLiteral("self_stream"), selfStream},
                           {QStringLiteral("self_broadcast"), selfBroadcast},
                           {QStringLiteral("broadcast_url"), textOrNull(broadcastUrl)},
                           {QStringLiteral("broadcast_title"), textOrNull(broadcastTitle)}}));
}

void WebSocketService::sendVoiceSpeaking(qint64 academyId, qint64 channelId, bool isSpeaking)
{
    send(frame(QStringLiteral("VOICE_SPEAKING"), QJsonObject{{QStringLiteral("channel_id"), QJsonValue(channelId)},
                                                             {QStringLiteral("academy_id"), QJsonValue(academyId)},
                                                             {QStringLiteral("is_speaking"), isSpeaking}}));
}

// ---- small helpers -----------------------------------------------------------------------

void WebSocketService::setConnecting(bool value)
{
    if (m_isConnecting == value)
        return;
    m_isConnecting = value;
    emit isConnectingChanged();
}

void WebSocketService::setConnectedFlag(bool value)
{
    if (m_isConnected == value)
        return;
    m_isConnected = value;
    emit isConnectedChanged();
}

void WebSocketService::setCountdown(int value)
{
    if (m_reconnectCountdown == value)
        return;
    m_reconnectCountdown = value;
    emit reconnectCountdownChanged();
}

void WebSocketService::cancelTimer(AppTimer::Id &id)
{
    if (id != 0) {
        m_timer->cancel(id);
        id = 0;
    }
}
