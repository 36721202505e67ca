#include "views/common/overlay_host.h"

#include "utils/deferred.h"

#include <QDebug>
#include <QGuiApplication>
#include <QJSValue>
#include <QMetaMethod>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
QHash<QQuickWindow *, OverlayHost *> &registry()
{
    static QHash<QQuickWindow *, OverlayHost *> hosts;
    return hosts;
}

// Installed hosts in the order they were installed; current() falls back to the first.
QList<QPointer<OverlayHost>> &installed()
{
    static QList<QPointer<OverlayHost>> hosts;
    return hosts;
}

QMetaMethod signalOf(const QObject *object, const char *signature)
{
    const QMetaObject *meta = object->metaObject();
    const int index = meta->indexOfSignal(QMetaObject::normalizedSignature(signature).constData());
    return index < 0 ? QMetaMethod() : meta->method(index);
}

QQmlEngine *engineOf(QQuickItem *item)
{
    if (!item)
        return nullptr;
    if (QQmlEngine *engine = qmlEngine(item))
        return engine;
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children) {
        if (QQmlEngine *engine = engineOf(child))
            return engine;
    }
    return nullptr;
}
} // namespace

// Forwards the signals of one open component to its host.
class OverlayEntryWatcher : public QObject {
    Q_OBJECT
public:
    OverlayEntryWatcher(OverlayHost *host, OverlayHost::Id id, QObject *object)
        : QObject(object), m_host(host), m_id(id)
    {
    }

public slots:
    void onFinished(const QVariant &result)
    {
        // A value from JavaScript arrives wrapped; callers get plain variants.
        end(result.metaType() == QMetaType::fromType<QJSValue>() ? result.value<QJSValue>().toVariant() : result,
            !hasClosedSignal());
    }
    void onDismissed() { end(std::nullopt, !hasClosedSignal()); }
    // Gone from the screen: a close without a result reads as a dismissal.
    void onClosed() { end(std::nullopt, true); }

private:
    // A popup stays until its exit transition has run (`closed`); anything else goes with its
    // result. The result's receiver may take the window down: check before touching anything.
    void end(const OverlayHost::Result &result, bool releaseNow)
    {
        if (!m_host)
            return;
        const QPointer<OverlayEntryWatcher> self(this);
        m_host->resolve(m_id, result);
        if (self && m_host && releaseNow)
            m_host->release(m_id);
    }

    bool hasClosedSignal() const
    {
        if (!m_host)
            return false;
        const auto it = m_host->m_entries.find(m_id);
        return it != m_host->m_entries.end() && it->second.hasClosedSignal;
    }

    QPointer<OverlayHost> m_host;
    OverlayHost::Id m_id;
};

OverlayHost::OverlayHost(QQuickWindow *window, QQmlEngine *engine)
    : QObject(window), m_window(window), m_engine(engine)
{
    registry().insert(window, this);
}

OverlayHost::~OverlayHost()
{
    // Out of the registry first: nothing answered below may open through a dying host.
    for (auto it = registry().begin(); it != registry().end();) {
        if (it.value() == this)
            it = registry().erase(it);
        else
            ++it;
    }
    installed().removeAll(QPointer<OverlayHost>(this));
    installed().removeAll(QPointer<OverlayHost>());

    // Everything still open resolves as dismissed; objects not yet taken down go with us.
    std::map<Id, Entry> entries;
    entries.swap(m_entries);
    for (auto &[id, entry] : entries) {
        if (entry.done && (!entry.hadCaller || entry.caller))
            entry.done(std::nullopt);
        if (entry.object)
            delete entry.object.data();
    }
    qDeleteAll(m_components);
}

OverlayHost *OverlayHost::install(QQuickWindow *window, QQmlEngine *engine)
{
    if (!window)
        return nullptr;
    OverlayHost *host = forWindow(window);
    if (engine)
        host->m_engine = engine;
    if (!installed().contains(QPointer<OverlayHost>(host)))
        installed().append(host);
    return host;
}

OverlayHost *OverlayHost::forWindow(QQuickWindow *window)
{
    if (!window)
        return nullptr;
    if (OverlayHost *host = registry().value(window))
        return host;
    return new OverlayHost(window, nullptr);
}

OverlayHost *OverlayHost::forContext(QObject *context)
{
    if (!context)
        return nullptr;
    if (auto *host = qobject_cast<OverlayHost *>(context))
        return host;
    for (QObject *o = context; o; o = o->parent()) {
        if (auto *window = qobject_cast<QQuickWindow *>(o))
            return forWindow(window);
        // An item belongs to the window it is shown in, whatever its QObject parent.
        if (auto *item = qobject_cast<QQuickItem *>(o))
            return forWindow(item->window());
    }
    return nullptr;
}

OverlayHost *OverlayHost::current()
{
    if (auto *focus = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow()))
        return forWindow(focus);
    for (const QPointer<OverlayHost> &host : installed()) {
        if (host)
            return host;
    }
    return nullptr;
}

QQuickWindow *OverlayHost::window() const
{
    return m_window;
}

QQmlEngine *OverlayHost::engine() const
{
    if (m_engine)
        return m_engine;
    if (!m_window)
        return nullptr;
    if (QQmlEngine *engine = qmlEngine(m_window))
        return engine;
    return engineOf(m_window->contentItem());
}

QQmlComponent *OverlayHost::component(const QUrl &url)
{
    if (QQmlComponent *cached = m_components.value(url))
        return cached;
    QQmlEngine *qml = engine();
    if (!qml)
        return nullptr;
    auto *made = new QQmlComponent(qml, url, QQmlComponent::PreferSynchronous);
    if (!made->isReady()) {
        qDebug().noquote() << QStringLiteral("[OverlayHost] Cannot load %1: %2").arg(url.toString(), made->errorString());
        delete made;
        return nullptr;
    }
    m_components.insert(url, made);
    return made;
}

// Made in the window's content item, so a Popup shows in the window's overlay and the object
// goes with the window's items.
QObject *OverlayHost::create(const QUrl &url, const QVariantMap &properties)
{
    QQuickItem *content = m_window ? m_window->contentItem() : nullptr;
    QQmlComponent *made = content ? component(url) : nullptr;
    if (!made)
        return nullptr;
    QVariantMap initial = properties;
    initial.insert(QStringLiteral("parent"), QVariant::fromValue(content));
    QObject *object = made->createWithInitialProperties(initial, engine()->rootContext());
    if (!object) {
        qDebug().noquote() << QStringLiteral("[OverlayHost] Cannot create %1: %2").arg(url.toString(), made->errorString());
        return nullptr;
    }
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    object->setParent(content);
    return object;
}

QObject *OverlayHost::layer(const QUrl &url, const QVariantMap &properties)
{
    QPointer<QObject> &layer = m_layers[url];
    if (!layer)
        layer = create(url, properties);
    return layer;
}

OverlayHost::Id OverlayHost::start(const QUrl &url, const QVariantMap &properties, QObject *caller, Callback done)
{
    auto fail = [&done]() -> Id {
        if (done)
            done(std::nullopt);
        return 0;
    };
    QObject *object = create(url, properties);
    if (!object)
        return fail();

    const Id id = m_nextId++;
    Entry entry;
    entry.object = object;
    entry.caller = caller;
    entry.hadCaller = caller != nullptr;
    entry.done = std::move(done);

    auto *watcher = new OverlayEntryWatcher(this, id, object);
    const QMetaObject *watcherMeta = watcher->metaObject();
    auto slot = [watcherMeta](const char *signature) {
        return watcherMeta->method(watcherMeta->indexOfSlot(signature));
    };
    if (const QMetaMethod s = signalOf(object, "finished(QVariant)"); s.isValid())
        connect(object, s, watcher, slot("onFinished(QVariant)"));
    if (const QMetaMethod s = signalOf(object, "dismissed()"); s.isValid())
        connect(object, s, watcher, slot("onDismissed()"));
    if (const QMetaMethod s = signalOf(object, "closed()"); s.isValid()) {
        connect(object, s, watcher, slot("onClosed()"));
        entry.hasClosedSignal = true;
    }
    connect(object, &QObject::destroyed, this, [this, id] {
        resolve(id, std::nullopt);
        m_entries.erase(id);
    });
    m_entries.emplace(id, std::move(entry));

    if (object->metaObject()->indexOfMethod("open()") >= 0)
        QMetaObject::invokeMethod(object, "open");
    emit overlayOpened(id, object);
    return id;
}

QCoro::Task<OverlayHost::Result> OverlayHost::open(QUrl component, QVariantMap properties, QPointer<QObject> caller)
{
    const bool hadCaller = !caller.isNull();
    Deferred<Result> done;
    start(component, properties, nullptr, [done, caller, hadCaller](const Result &result) {
        done.resolve(hadCaller && !caller ? std::nullopt : result);
    });
    const Result result = co_await done;
    co_return result;
}

QCoro::Task<OverlayHost::Result> OverlayHost::openIn(QPointer<QObject> context, QUrl component, QVariantMap properties,
                                                     QPointer<QObject> caller)
{
    OverlayHost *host = forContext(context.data());
    if (!host)
        co_return std::nullopt;
    const Result result = co_await host->open(component, properties, caller);
    co_return result;
}

void OverlayHost::resolve(Id id, const Result &result)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end() || !it->second.done)
        return;
    Callback done = std::move(it->second.done);
    it->second.done = nullptr;
    const bool callerGone = it->second.hadCaller && !it->second.caller;
    emit overlayClosed(id, !result.has_value());
    if (!callerGone)
        done(result);
}

void OverlayHost::release(Id id)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end())
        return;
    QPointer<QObject> object = it->second.object;
    m_entries.erase(it);
    if (object)
        object->deleteLater();
}

bool OverlayHost::finish(Id id, const QVariant &result)
{
    return end(id, result);
}

bool OverlayHost::dismiss(Id id)
{
    return end(id, std::nullopt);
}

bool OverlayHost::end(Id id, const Result &result)
{
    const auto it = m_entries.find(id);
    if (it == m_entries.end() || !it->second.done)
        return false;
    const QPointer<QObject> object = it->second.object;
    const bool waitForClosed = it->second.hasClosedSignal;
    resolve(id, result);
    // A popup closes itself, with its exit transition, and is released on `closed`.
    if (waitForClosed && object && object->metaObject()->indexOfMethod("close()") >= 0)
        QMetaObject::invokeMethod(object, "close");
    // Nothing on screen to take down (or no exit transition to wait for).
    if (!waitForClosed || (object && !object->property("visible").toBool()))
        release(id);
    return true;
}

void OverlayHost::dismissAll()
{
    std::vector<Id> ids;
    for (const auto &[id, entry] : m_entries)
        ids.push_back(id);
    for (Id id : ids)
        dismiss(id);
}

QObject *OverlayHost::object(Id id) const
{
    const auto it = m_entries.find(id);
    return it == m_entries.end() ? nullptr : it->second.object.data();
}

OverlayHost::Id OverlayHost::idOf(const QObject *object) const
{
    for (const auto &[id, entry] : m_entries) {
        if (object && entry.object == object)
            return id;
    }
    return 0;
}

#include "overlay_host.moc"
