// The dispatch half of DeepLinkService: sources, debounce, pending slots, the stored link.
#include "services/deep_link_service.h"

#include "main/host_app_calls.h"
#include "main/host_channel.h"
#include "services/api_client.h"
#include "services/connectivity_service.h"
#include "utils/app_clock.h"
#include "utils/app_timer.h"
#include "utils/desktop_window.h"
#include "utils/desktop_window_helper.h"
#include "utils/preference_store.h"

#include <QDebug>
#include <QGuiApplication>
#include <QQuickWindow>
#include <QUrl>
#include <exception>

namespace {

using DispatchKind = ParsedLink::Kind;
constexpr int kLinkKindCount = static_cast<int>(DispatchKind::userInvite) + 1;
// A second start hands over its arguments; more or longer than this is no link.
constexpr int kMaxForwardedTexts = 32;
constexpr int kMaxLinkTextLength = 8192;

void dispatchLog(const QString &line)
{
    qDebug().noquote() << QStringLiteral("[DeepLinkService] ") + line;
}

const char *kindName(DispatchKind kind)
{
    static const char *const names[kLinkKindCount] = {"none", "sign-in callback", "forum post", "message", "voice invite",
                                                      "teaching", "group", "gift", "event", "academy invite", "academy",
                                                      "channel", "personal invite"};
    return names[static_cast<int>(kind)];
}

QString preparedRawLink(const QString &text)
{
    QString out = text.trimmed();
    out.remove(u'"');
    out.remove(u'\'');
    return out;
}

void bringMainWindowToFront()
{
    try {
        if (DesktopWindow *window = DesktopWindowHelper::current()) {
            if (window->isMinimized())
                window->restore();
            window->show();
            window->focus();
        }
        const QString method = QStringLiteral("bringToFront");
        HostChannel::call(method);
    } catch (const std::exception &e) {
        dispatchLog(QStringLiteral("Notice bringing window to front: ") + QString::fromUtf8(e.what()));
    }
}

void prepareNetworkForLink()
{
    ApiClient::resetConnectionPool();
    ConnectivityService::instance().onExternalLinkWakeup();
}

QQuickWindow *shownQuickWindow()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window); quick && quick->isVisible())
            return quick;
    }
    return nullptr;
}

} // namespace

struct DeepLinkService::Dispatch {
    struct Slot {
        Owner owner = nullptr;
        Handler handler;
    };
    Dependencies deps;
    std::array<Slot, kLinkKindCount> handlers;
    std::array<std::optional<ParsedLink>, kLinkKindCount> pending;
    bool restoring = false;
    quint64 storeGeneration = 0;
    bool storedKnownAbsent = false;
    bool storedMayExist = false;
    QString lastKey; // the debounce memory; empty while no window runs
    AppTimer::Id debounceTimer = 0;
    bool forwardingHandlerSet = false;
    // Coroutines and timers that outlive the service check this before touching it.
    std::shared_ptr<int> life = std::make_shared<int>(0);

    bool anyPending() const
    {
        for (const auto &p : pending) {
            if (p)
                return true;
        }
        return false;
    }
};

DeepLinkService::DeepLinkService() : DeepLinkService(Dependencies{}) {}

DeepLinkService::DeepLinkService(Dependencies dependencies) : d(std::make_unique<Dispatch>())
{
    d->deps = std::move(dependencies);
    if (!d->deps.bringWindowToFront)
        d->deps.bringWindowToFront = bringMainWindowToFront;
    if (!d->deps.prepareNetwork)
        d->deps.prepareNetwork = prepareNetworkForLink;
}

DeepLinkService::~DeepLinkService()
{
    if (d->debounceTimer)
        timer().cancel(d->debounceTimer);
    if (d->forwardingHandlerSet)
        HostAppCalls::setHandler(HostAppCalls::nativeChannel, QStringLiteral("onForwardedLinks"), {});
}

DeepLinkService &DeepLinkService::instance()
{
    // Lives for the process; never destroyed, so no timer or channel outlives it at exit.
    static DeepLinkService *service = new DeepLinkService();
    return *service;
}

AppTimer &DeepLinkService::timer() const
{
    return d->deps.timer ? *d->deps.timer : AppTimer::current();
}

QCoro::Task<void> DeepLinkService::init(QStringList arguments)
{
    const std::weak_ptr<int> life = d->life;
    for (const QString &argument : arguments) {
        if (argument.size() <= kMaxLinkTextLength && handleRawLink(argument))
            break;
    }
    listenForForwardedLinks();
    co_await restorePersistedDeepLink();
    if (life.expired())
        co_return;
}

void DeepLinkService::listenForForwardedLinks()
{
    if (d->forwardingHandlerSet)
        return;
    // Later starts hand their arguments to this one; the scheme handler is such a start.
    HostAppCalls::setHandler(HostAppCalls::nativeChannel, QStringLiteral("onForwardedLinks"),
                             [this](const QVariant &forwarded) { handleForwardedLinks(forwarded); });
    d->forwardingHandlerSet = true;
}

void DeepLinkService::handleForwardedLinks(const QVariant &arguments)
{
    const QVariantList list = arguments.toList();
    int offered = 0;
    for (const QVariant &item : list) {
        if (item.typeId() != QMetaType::QString || ++offered > kMaxForwardedTexts)
            continue;
        const QString text = item.toString();
        if (text.size() > kMaxLinkTextLength)
            continue;
        const std::optional<LinkUri> uri = readUri(text);
        const ParsedLink kind = uri ? classifyUri(*uri) : classifyText(preparedRawLink(text));
        if (kind.kind == DispatchKind::none || kind.kind == DispatchKind::signInCallback)
            continue;
        d->deps.prepareNetwork();
        if (handleRawLink(text))
            break;
    }
}

bool DeepLinkService::handleUri(const QString &link, bool persistIfUnhandled)
{
    const std::optional<LinkUri> uri = readUri(link);
    if (!uri)
        return false;
    const ParsedLink parsed = classifyUri(*uri);
    if (parsed.kind == DispatchKind::none || parsed.kind == DispatchKind::signInCallback)
        return false;
    onDetected(parsed, persistIfUnhandled);
    return true;
}

bool DeepLinkService::handleRawLink(const QString &text)
{
    const QString prepared = preparedRawLink(text);
    if (prepared.isEmpty())
        return false;
    if (readUri(prepared))
        return handleUri(prepared);
    const ParsedLink parsed = classifyText(prepared);
    if (parsed.kind == DispatchKind::none || parsed.kind == DispatchKind::signInCallback)
        return false;
    onDetected(parsed, true);
    return true;
}

bool DeepLinkService::hasPendingDeepLink() const
{
    return d->anyPending() || d->storedMayExist;
}

void DeepLinkService::registerHandler(ParsedLink::Kind kind, Owner owner, Handler handler)
{
    const int index = static_cast<int>(kind);
    if (index < 0 || index >= kLinkKindCount || kind == DispatchKind::none || kind == DispatchKind::signInCallback)
        return;
    d->handlers[index] = Dispatch::Slot{owner, std::move(handler)};
    if (std::optional<ParsedLink> waiting = std::exchange(d->pending[index], std::nullopt)) {
        clearPersistedDeepLink();
        const std::weak_ptr<int> life = d->life;
        runWhenUiReady([this, life, index, link = *waiting] {
            if (life.expired())
                return;
            // The main window may have closed meanwhile: the link waits for the next one.
            const Handler handler = d->handlers[index].handler;
            if (!handler) {
                d->pending[index] = link;
                return;
            }
            dispatchLog(QStringLiteral("handing over a waiting ") + QLatin1StringView(kindName(link.kind)) + QStringLiteral(" link"));
            handler(link);
        });
        return;
    }
    restorePersistedDeepLink();
}

void DeepLinkService::unregisterHandler(ParsedLink::Kind kind, Owner owner)
{
    const int index = static_cast<int>(kind);
    if (index < 0 || index >= kLinkKindCount || d->handlers[index].owner != owner)
        return;
    d->handlers[index] = {};
}

bool DeepLinkService::hasHandler(ParsedLink::Kind kind) const
{
    const int index = static_cast<int>(kind);
    return index >= 0 && index < kLinkKindCount && bool(d->handlers[index].handler);
}

void DeepLinkService::onDetected(ParsedLink link, bool persistIfUnhandled)
{
    if (link.kind == DispatchKind::group)
        link.group.inviteCode = link.group.inviteCode.trimmed();
    if (shouldDebounce(debounceKeyFor(link)))
        return;
    try {
        d->deps.bringWindowToFront();
    } catch (const std::exception &e) {
        dispatchLog(QStringLiteral("Notice bringing window to front: ") + QString::fromUtf8(e.what()));
    }
    const int index = static_cast<int>(link.kind);
    if (const Handler handler = d->handlers[index].handler) {
        clearPersistedDeepLink();
        dispatchLog(QStringLiteral("dispatching a ") + QLatin1StringView(kindName(link.kind)) + QStringLiteral(" link"));
        handler(link);
        return;
    }
    dispatchLog(QStringLiteral("holding a ") + QLatin1StringView(kindName(link.kind)) + QStringLiteral(" link until its handler exists"));
    const QString stored = storedLinkFor(link);
    d->pending[index] = std::move(link);
    if (persistIfUnhandled)
        persistPendingDeepLink(stored);
}

bool DeepLinkService::shouldDebounce(const QString &key)
{
    if (d->debounceTimer && key == d->lastKey)
        return true;
    if (d->debounceTimer)
        timer().cancel(d->debounceTimer);
    d->lastKey = key;
    const std::weak_ptr<int> life = d->life;
    d->debounceTimer = timer().schedule(debounceMs, [this, life] {
        if (life.expired())
            return;
        d->debounceTimer = 0;
        d->lastKey.clear();
    });
    return false;
}

void DeepLinkService::runWhenUiReady(std::function<void()> callback)
{
    if (d->deps.runWhenUiReady) {
        d->deps.runWhenUiReady(std::move(callback));
        return;
    }
    auto once = std::make_shared<std::function<void()>>(std::move(callback));
    auto fire = [once] {
        if (std::function<void()> f = std::exchange(*once, {}))
            f();
    };
    if (QQuickWindow *window = shownQuickWindow()) {
        auto connection = std::make_shared<QMetaObject::Connection>();
        *connection = QObject::connect(window, &QQuickWindow::frameSwapped, window, [connection, fire] {
            QObject::disconnect(*connection);
            fire();
        });
        window->update();
    }
    // A hidden or occluded window draws nothing: do not wait for a frame forever.
    timer().schedule(uiReadyFallbackMs, fire);
}

bool DeepLinkService::canDispatchImmediately(const LinkUri &uri) const
{
    const ParsedLink parsed = classifyUri(uri);
    return parsed.kind != DispatchKind::none && parsed.kind != DispatchKind::signInCallback && hasHandler(parsed.kind);
}

QCoro::Task<void> DeepLinkService::persistPendingDeepLink(QString link)
{
    link = link.trimmed();
    if (link.isEmpty())
        co_return;
    const quint64 generation = ++d->storeGeneration;
    d->storedKnownAbsent = false;
    d->storedMayExist = true;
    const std::weak_ptr<int> life = d->life;
    const std::shared_ptr<PreferenceStore> store = PreferenceStore::shared();
    const QString openError = co_await store->open();
    if (life.expired() || generation != d->storeGeneration)
        co_return;
    if (!openError.isEmpty()) {
        dispatchLog(QStringLiteral("link not stored: ") + openError);
        co_return;
    }
    QVariantMap values{{storedLinkKey, link},
                       {storedLinkTimeKey, AppClock::nowMs()},
                       {olderUserInviteKey, QVariant()},
                       {olderUserInviteTimeKey, QVariant()}};
    const QString writeError = co_await store->write(values);
    if (!writeError.isEmpty() && !life.expired())
        dispatchLog(QStringLiteral("link not stored: ") + writeError);
}

QCoro::Task<void> DeepLinkService::clearPersistedDeepLink()
{
    const quint64 generation = ++d->storeGeneration;
    d->storedKnownAbsent = true;
    d->storedMayExist = false;
    const std::weak_ptr<int> life = d->life;
    const std::shared_ptr<PreferenceStore> store = PreferenceStore::shared();
    const QString openError = co_await store->open();
    if (life.expired() || generation != d->storeGeneration || !openError.isEmpty())
        co_return;
    QVariantMap values{{storedLinkKey, QVariant()},
                       {storedLinkTimeKey, QVariant()},
                       {olderUserInviteKey, QVariant()},
                       {olderUserInviteTimeKey, QVariant()}};
    co_await store->write(values);
}

QCoro::Task<void> DeepLinkService::restorePersistedDeepLink()
{
    if (d->restoring || d->anyPending() || d->storedKnownAbsent)
        co_return;
    d->restoring = true;
    const quint64 generation = d->storeGeneration;
    const std::weak_ptr<int> life = d->life;
    const std::shared_ptr<PreferenceStore> store = PreferenceStore::shared();
    const QString openError = co_await store->open();
    if (life.expired())
        co_return;
    if (!openError.isEmpty() || generation != d->storeGeneration || d->anyPending() || d->storedKnownAbsent) {
        d->restoring = false;
        co_return;
    }
    QString link = store->value(storedLinkKey).toString().trimmed();
    qint64 storedAt = store->value(storedLinkTimeKey).toLongLong();
    if (link.isEmpty()) {
        const QString code = store->value(olderUserInviteKey).toString().trimmed();
        if (!code.isEmpty()) {
            link = QStringLiteral("korvel://join/") + QString::fromLatin1(QUrl::toPercentEncoding(code));
            storedAt = store->value(olderUserInviteTimeKey).toLongLong();
        }
    }
    if (link.isEmpty()) {
        d->storedKnownAbsent = true;
        d->storedMayExist = false;
        d->restoring = false;
        co_return;
    }
    const std::optional<LinkUri> uri = readUri(link);
    if (storedAt <= 0 || AppClock::nowMs() - storedAt > storedLinkMaxAgeMs || !uri || isAuthCallbackUri(*uri)) {
        co_await clearPersistedDeepLink();
        if (!life.expired())
            d->restoring = false;
        co_return;
    }
    if (canDispatchImmediately(*uri)) {
        co_await clearPersistedDeepLink();
        if (life.expired())
            co_return;
        // A restored link is never a repeat of one handled before it was stored.
        if (d->debounceTimer)
            timer().cancel(std::exchange(d->debounceTimer, 0));
        d->lastKey.clear();
        runWhenUiReady([this, life, link] {
            if (!life.expired())
                handleUri(link);
        });
    } else {
        d->storedMayExist = true;
        handleUri(link, false);
    }
    d->restoring = false;
}
