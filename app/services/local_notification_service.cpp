#include "services/local_notification_service.h"

#include "l10n/app_localizations.h"
#include "main/host_app_calls.h"
#include "main/host_channel.h"
#include "services/auto_presence_service.h"
#include "services/app_sound_service.h"
#include "services/notification_settings_service.h"
#include "utils/app_clock.h"
#include "utils/call_format_helper.h"
#include "utils/desktop_window.h"
#include "utils/desktop_window_helper.h"
#include "utils/message_preview.h"

#include <QDebug>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlEngine>
#include <exception>

namespace {

void localLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[LocalNotificationService] ") + line;
}

bool localGone(const std::weak_ptr<bool> &alive)
{
    return alive.expired();
}

DesktopWindow *desktopWindow()
{
    try {
        return DesktopWindowHelper::current();
    } catch (...) {
        return nullptr;
    }
}

bool answeredTrue(const MethodResult &result)
{
    return result.isSuccess() && result.value().toBool();
}

} // namespace

LocalNotificationService::LocalNotificationService(QObject *parent) : LocalNotificationService(Dependencies{}, parent) {}

LocalNotificationService::LocalNotificationService(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_dependencies(std::move(dependencies))
{
}

LocalNotificationService::~LocalNotificationService()
{
    for (const ToastTimer &running : std::as_const(m_toastTimers))
        running.timer->cancel(running.id);
}

LocalNotificationService &LocalNotificationService::instance()
{
    static LocalNotificationService *service = new LocalNotificationService(Dependencies{});
    return *service;
}

LocalNotificationService *LocalNotificationService::create(QQmlEngine *, QJSEngine *)
{
    LocalNotificationService *service = &instance();
    QQmlEngine::setObjectOwnership(service, QQmlEngine::CppOwnership);
    return service;
}

void LocalNotificationService::installHostHandler()
{
    HostAppCalls::setHandler(HostAppCalls::nativeChannel, QStringLiteral("onNotificationPayloadTapped"),
                             [](const QVariant &arguments) { instance().handleNotificationTap(arguments); });
}

NotificationSettings LocalNotificationService::settings() const
{
    return m_dependencies.settings ? m_dependencies.settings() : NotificationSettingsService::instance().settings();
}

bool LocalNotificationService::shouldNotify(NotificationType type) const
{
    return settings().allows(type);
}

void LocalNotificationService::playMessagePop()
{
    if (m_dependencies.playMessagePop)
        m_dependencies.playMessagePop();
    else
        AppSoundService::instance().playMessagePop();
}

void LocalNotificationService::setWindowClosed(bool closed)
{
    if (m_dependencies.setWindowClosed)
        m_dependencies.setWindowClosed(closed);
    else
        AutoPresenceService::instance().setWindowClosed(closed);
}

QString LocalNotificationService::previewText(const QString &content)
{
    if (CallFormatHelper::isCallMessage(content))
        return CallFormatHelper::format(content);
    return MessagePreview::plainText(content);
}

QVariantMap LocalNotificationService::payloadOf(const QString &title, const QString &body, const DesktopNotificationTarget &target)
{
    QString type;
    if (target.navType && !target.navType->isEmpty())
        type = *target.navType;
    else if (target.partnerId)
        type = QStringLiteral("dm");
    else if (target.channelId)
        type = QStringLiteral("channel");
    else
        type = QStringLiteral("general");
    QVariantMap payload{{QStringLiteral("title"), title}, {QStringLiteral("message"), previewText(body)},
                        {QStringLiteral("type"), type}};
    const std::pair<const char *, const std::optional<qint64> *> ids[] = {
        {"partner_id", &target.partnerId},   {"academy_id", &target.academyId},
        {"channel_id", &target.channelId},   {"message_id", &target.messageId},
        {"post_id", &target.postId},         {"reply_id", &target.replyId},
        {"event_id", &target.eventId},       {"assignment_id", &target.assignmentId},
        {"submission_id", &target.submissionId}, {"group_id", &target.groupId}};
    for (const auto &[key, value] : ids) {
        if (*value && **value > 0)
            payload.insert(QString::fromLatin1(key), **value);
    }
    if (target.actionUrl && !target.actionUrl->isEmpty())
        payload.insert(QStringLiteral("action_url"), *target.actionUrl);
    return payload;
}

QCoro::Task<void> LocalNotificationService::notifyMessage(MessageNotificationRequest request)
{
    const std::weak_ptr<bool> alive = m_alive;
    if (!shouldNotify(request.type))
        co_return;
    const QString preview = previewText(request.content);
    const bool focused = co_await isDesktopWindowFocused();
    if (localGone(alive) || focused)
        co_return;
    DesktopNotificationTarget target;
    target.navType = request.navType;
    target.partnerId = request.partnerId;
    target.channelId = request.channelId;
    target.messageId = request.messageId;
    // Without previews the desktop shows that something came, not what.
    const QString desktopBody = settings().showPreview ? preview : AppLocalizations::current().newNotificationReceived();
    const bool shown = co_await showDesktopNotification(request.title, desktopBody, target);
    if (localGone(alive))
        co_return;
    co_await flashDesktopAttention();
    if (localGone(alive))
        co_return;
    const NotificationSettings current = settings();
    if (current.playSound)
        playMessagePop();
    if (shown)
        co_return;
    // The card stands in for the refused balloon: the sound played and the window flashed already.
    InAppToastRequest card;
    card.id = request.cardId;
    card.message = preview;
    card.title = request.title;
    if (!request.avatarUrl.isEmpty())
        card.avatarUrl = request.avatarUrl;
    if (!request.fallbackLetter.isEmpty())
        card.fallbackLetter = request.fallbackLetter;
    card.type = request.type;
    card.playSound = false;
    card.flashWindow = false;
    const QPointer<LocalNotificationService> self(this);
    if (request.onTap) {
        card.onTap = request.onTap;
    } else {
        QVariantMap payload{{QStringLiteral("type"), request.navType}, {QStringLiteral("message_id"), request.messageId}};
        if (request.partnerId)
            payload.insert(QStringLiteral("partner_id"), *request.partnerId);
        if (request.channelId)
            payload.insert(QStringLiteral("channel_id"), *request.channelId);
        card.onTap = [self, payload] {
            if (self && self->m_onPayloadTapped)
                self->m_onPayloadTapped(payload);
        };
    }
    showInAppToast(card);
}

void LocalNotificationService::showInAppToast(InAppToastRequest request)
{
    const NotificationSettings current = settings();
    if (!current.allows(request.type))
        return;
    QString message = previewText(request.message);
    if (!current.showPreview && request.type != NotificationType::system)
        message = AppLocalizations::current().newNotificationReceived();
    QList<InAppNotificationItem> items = m_toastItems;
    items.removeIf([&request](const InAppNotificationItem &i) { return i.id == request.id; });
    dropTimer(request.id);
    if (current.inAppToasts) {
        InAppNotificationItem item{request.id,
                                   request.title,
                                   message,
                                   request.avatarUrl,
                                   request.fallbackLetter,
                                   request.icon,
                                   request.accentColor,
                                   request.onTap,
                                   m_nextSerial++};
        items.prepend(item);
        while (items.size() > maxToasts)
            dropTimer(items.takeLast().id);
        publish(items);
        startCountdown(request.id, cardLifetimeMs);
    } else {
        publish(items);
    }
    if (request.playSound && current.playSound)
        playMessagePop();
    if (request.flashWindow)
        flashDesktopAttention();
}

void LocalNotificationService::postCard(const QString &id, const QString &title, const QString &message, int icon,
                                        const QJSValue &onTap)
{
    InAppToastRequest request;
    request.id = id;
    request.title = title;
    request.message = message;
    if (icon > 0)
        request.icon = icon;
    request.playSound = false;
    if (onTap.isCallable()) {
        request.onTap = [onTap] {
            QJSValue callable = onTap;
            callable.call();
        };
    }
    showInAppToast(request);
}

void LocalNotificationService::publish(QList<InAppNotificationItem> items)
{
    m_toastItems = std::move(items);
    emit toastItemsChanged();
}

void LocalNotificationService::dropTimer(const QString &id)
{
    if (const auto it = m_toastTimers.constFind(id); it != m_toastTimers.cend())
        it->timer->cancel(it->id);
    m_toastTimers.remove(id);
    m_toastDurations.remove(id);
    m_toastStartedAt.remove(id);
}

void LocalNotificationService::startCountdown(const QString &id, qint64 lengthMs)
{
    if (const auto it = m_toastTimers.constFind(id); it != m_toastTimers.cend())
        it->timer->cancel(it->id);
    m_toastDurations.insert(id, lengthMs);
    m_toastStartedAt.insert(id, AppClock::nowMs());
    const QPointer<LocalNotificationService> self(this);
    AppTimer &clock = timer();
    m_toastTimers.insert(id, ToastTimer{&clock, clock.schedule(int(lengthMs), [self, id] {
        if (!self)
            return;
        self->m_toastTimers.remove(id);
        self->m_toastDurations.remove(id);
        self->m_toastStartedAt.remove(id);
        self->dismissToast(id);
    })});
}

std::optional<qint64> LocalNotificationService::toastDurationMs(const QString &id) const
{
    if (const auto it = m_toastDurations.constFind(id); it != m_toastDurations.cend())
        return *it;
    return std::nullopt;
}

void LocalNotificationService::pauseToastTimer(const QString &id)
{
    const auto running = m_toastTimers.constFind(id);
    if (running == m_toastTimers.cend())
        return;
    running->timer->cancel(running->id);
    m_toastTimers.remove(id);
    const auto started = m_toastStartedAt.constFind(id);
    if (started == m_toastStartedAt.cend())
        return;
    const qint64 startedAt = *started;
    m_toastStartedAt.remove(id);
    const qint64 length = m_toastDurations.value(id, cardLifetimeMs);
    qint64 left = length - (AppClock::nowMs() - startedAt);
    if (left <= minimumRemainingMs)
        left = minimumRemainingMs;
    m_toastDurations.insert(id, left);
}

void LocalNotificationService::resumeToastTimer(const QString &id)
{
    if (m_toastTimers.contains(id))
        return;
    const bool shown = std::any_of(m_toastItems.cbegin(), m_toastItems.cend(),
                                   [&id](const InAppNotificationItem &i) { return i.id == id; });
    if (shown) {
        startCountdown(id, m_toastDurations.value(id, resumeFallbackMs));
        return;
    }
    m_toastDurations.remove(id);
    m_toastStartedAt.remove(id);
}

void LocalNotificationService::dismissToast(const QString &id)
{
    dropTimer(id);
    QList<InAppNotificationItem> items = m_toastItems;
    items.removeIf([&id](const InAppNotificationItem &i) { return i.id == id; });
    if (items.size() != m_toastItems.size())
        publish(items);
}

void LocalNotificationService::clearAllToasts()
{
    for (const ToastTimer &running : std::as_const(m_toastTimers))
        running.timer->cancel(running.id);
    m_toastTimers.clear();
    m_toastDurations.clear();
    m_toastStartedAt.clear();
    publish({});
}

void LocalNotificationService::clearPendingSessionState()
{
    m_pendingTapPayload.reset();
    clearAllToasts();
}

QCoro::Task<bool> LocalNotificationService::showDesktopNotification(QString title, QString body, DesktopNotificationTarget target)
{
    try {
        const QVariantMap payload = payloadOf(title, body, target);
        const MethodResult result = co_await HostChannel::call(QStringLiteral("showNotification"), payload);
        if (!result.isSuccess())
            throw std::runtime_error(result.isError() ? result.errorCode().toStdString() : "not implemented");
        co_return answeredTrue(result);
    } catch (const std::exception &e) {
        localLog(QStringLiteral("showDesktopNotification error: ") + QString::fromUtf8(e.what()));
    }
    co_return false;
}

QCoro::Task<bool> LocalNotificationService::showSystemNotification(QString title, QString body, bool playSound,
                                                                    DesktopNotificationTarget target)
{
    const std::weak_ptr<bool> alive = m_alive;
    const bool focused = co_await isDesktopWindowFocused();
    if (localGone(alive))
        co_return true;
    if (!focused) {
        co_await showDesktopNotification(title, body, target);
        if (localGone(alive))
            co_return true;
    }
    co_await flashDesktopAttention();
    if (!localGone(alive) && playSound)
        playMessagePop();
    co_return true;
}

QCoro::Task<bool> LocalNotificationService::isDesktopWindowFocused()
{
    const MethodResult result = co_await HostChannel::call(QStringLiteral("isWindowFocused"));
    if (result.isSuccess())
        co_return result.value().toBool();
    DesktopWindow *window = desktopWindow();
    if (!window)
        co_return false;
    const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
    co_return active && !window->isMinimized() && window->isVisible();
}

QCoro::Task<void> LocalNotificationService::flashDesktopAttention()
{
    if (!settings().flashTaskbar)
        co_return;
    const MethodResult flashed = co_await HostChannel::call(QStringLiteral("flashWindowAttention"));
    bool failed = !flashed.isSuccess();
    if (!failed) {
        DesktopWindow *window = desktopWindow();
        if (window && window->isMinimized()) {
            const MethodResult shown = co_await HostChannel::call(QStringLiteral("showNoActivate"));
            failed = !shown.isSuccess();
        }
    }
    if (!failed)
        co_return;
    const bool focused = co_await isDesktopWindowFocused();
    if (focused)
        co_return;
    if (DesktopWindow *window = desktopWindow())
        window->show();
}

QCoro::Task<void> LocalNotificationService::stopDesktopAttention()
{
    co_await HostChannel::call(QStringLiteral("stopWindowAttention"));
}

QCoro::Task<void> LocalNotificationService::bringWindowToFront()
{
    const MethodResult result = co_await HostChannel::call(QStringLiteral("bringToFront"));
    if (result.isSuccess())
        co_return;
    if (DesktopWindow *window = desktopWindow()) {
        window->show();
        window->focus();
    }
}

QCoro::Task<void> LocalNotificationService::showDesktopCallAttention(qint64 callerId, QString callerName, bool isVideo)
{
    const std::weak_ptr<bool> alive = m_alive;
    try {
        if (!shouldNotify(NotificationType::incomingCall))
            co_return;
        const bool focused = co_await isDesktopWindowFocused();
        if (localGone(alive))
            co_return;
        setWindowClosed(false);
        if (DesktopWindow *window = desktopWindow()) {
            if (!window->isVisible())
                window->show();
            if (window->isMinimized())
                window->restore();
            window->show();
            window->focus();
        }
        co_await HostChannel::call(QStringLiteral("bringToFront"));
        co_await HostChannel::call(QStringLiteral("flashWindowAttention"));
        if (localGone(alive))
            co_return;
        if (!focused && !callerName.isEmpty()) {
            const AppLocalizations l10n = AppLocalizations::current();
            DesktopNotificationTarget target;
            target.navType = QStringLiteral("dm");
            target.partnerId = callerId;
            const QString body = isVideo ? l10n.incomingVideoCall() : l10n.incomingCall();
            co_await showDesktopNotification(callerName, body, target);
        }
    } catch (const std::exception &e) {
        if (!localGone(alive))
            localLog(QStringLiteral("showDesktopCallAttention error: ") + QString::fromUtf8(e.what()));
    }
}

QCoro::Task<bool> LocalNotificationService::showIncomingCallNotification(QString, qint64, QString, bool)
{
    co_return false;
}

QCoro::Task<void> LocalNotificationService::playTestSound(QString kind)
{
    if (kind == QLatin1String("ringtone")) {
        if (m_dependencies.playRingtone)
            m_dependencies.playRingtone();
        else
            co_await AppSoundService::instance().playRingtone();
        co_return;
    }
    playMessagePop();
}

void LocalNotificationService::setOnNotificationPayloadTapped(PayloadHandler handler)
{
    m_onPayloadTapped = std::move(handler);
    if (m_onPayloadTapped && m_pendingTapPayload) {
        const QVariantMap payload = *m_pendingTapPayload;
        m_pendingTapPayload.reset();
        m_onPayloadTapped(payload);
    }
}

void LocalNotificationService::handleNotificationTap(const QVariant &arguments)
{
    setWindowClosed(false);
    if (arguments.typeId() != QMetaType::QVariantMap && arguments.typeId() != QMetaType::QVariantHash)
        return;
    const QVariantMap payload = arguments.toMap();
    if (m_onPayloadTapped)
        m_onPayloadTapped(payload);
    else
        m_pendingTapPayload = payload;
}

std::optional<QVariantMap> LocalNotificationService::getInitialNotificationPayload()
{
    std::optional<QVariantMap> payload = m_pendingTapPayload;
    m_pendingTapPayload.reset();
    return payload;
}
