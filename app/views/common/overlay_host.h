#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <functional>
#include <map>
#include <optional>

class QQmlComponent;
class QQmlEngine;
class QQuickWindow;

// The one overlay layer of a window. Every presenter (dialogs, sheets, toasts, menus) opens
// its QML component through the host of the window it belongs to, and gets the result when
// the component closes.
//
// Finding a host:
//   OverlayHost::install(window)   at start, for a window created from QML (idempotent)
//   OverlayHost::forWindow(window) the window's host, made on first use
//   OverlayHost::forContext(obj)   the host of an item's window (a window, an item, or a host);
//                                  nullptr when the object or its window is gone
//   OverlayHost::current()         the host of the focus window, else the first installed one
//
// Layers: layer(url, properties) makes a view that stays for the window's life (the toast
// layer, say) once per url, with the same initial properties and parent; it is not opened.
//
// Opening: open(url, properties, caller) in a coroutine, or start(..., callback). The url
// names a QML component, usually one of the Korvel module ("qrc:/qt/qml/Korvel/Foo.qml").
// The host creates it with `properties` as initial properties plus `parent` set to the
// window's content item (a Popup then shows in the window's overlay), calls its `open()`
// method when it has one, and keeps it until it closes.
//
// The component's side of the contract (each part optional):
//   signal finished(var result)  closes with a result
//   signal dismissed()           closes with no result (barrier tap, Escape, drag down)
//   signal closed()              the component is gone from the screen (a Popup's own signal
//                                after its exit transition): a close without finished reads
//                                as a dismissal; the host destroys the object here
// Without `closed`, the object is destroyed right after finished or dismissed.
//
// Results: std::nullopt means dismissed. It is also the result when nothing could open (no
// window, a component that failed to load), when the window goes away while the component is
// open, and when `caller` was given and is destroyed before the result arrives (the result is
// then dropped, and a callback is not called at all). A coroutine that awaits open() still
// guards its own object after the co_await.
class OverlayHost : public QObject {
    Q_OBJECT
public:
    using Result = std::optional<QVariant>;
    using Callback = std::function<void(const Result &)>;
    using Id = quint64; // never 0

    ~OverlayHost() override;

    static OverlayHost *install(QQuickWindow *window, QQmlEngine *engine = nullptr);
    static OverlayHost *forWindow(QQuickWindow *window);
    static OverlayHost *forContext(QObject *context);
    static OverlayHost *current();

    QQuickWindow *window() const;
    // The engine the window's scene was built with, or nullptr.
    QQmlEngine *engine() const;

    // The window's lasting view made from `component`, made on first call; nullptr when the
    // window is gone or the component fails.
    QObject *layer(const QUrl &component, const QVariantMap &properties);

    // Opens the component; `done` runs once with the result unless the caller was destroyed
    // first. Returns 0 when nothing opened (then `done` has already run with nullopt).
    Id start(const QUrl &component, const QVariantMap &properties, QObject *caller, Callback done);
    QCoro::Task<Result> open(QUrl component, QVariantMap properties, QPointer<QObject> caller = {});
    // Opens through the host of `context` (see forContext); nullopt when that host is gone.
    static QCoro::Task<Result> openIn(QPointer<QObject> context, QUrl component, QVariantMap properties,
                                      QPointer<QObject> caller = {});

    // Closes an open component from outside: with a result, or as dismissed. False when the
    // id is not open.
    bool finish(Id id, const QVariant &result);
    bool dismiss(Id id);
    void dismissAll();

    int openCount() const { return int(m_entries.size()); }
    QObject *object(Id id) const;
    // The id of an open component's object, or 0.
    Id idOf(const QObject *object) const;

signals:
    void overlayOpened(quint64 id, QObject *object);
    void overlayClosed(quint64 id, bool dismissed);

private:
    struct Entry {
        QPointer<QObject> object;
        QPointer<QObject> caller;
        bool hadCaller = false;
        bool hasClosedSignal = false;
        Callback done;
    };

    OverlayHost(QQuickWindow *window, QQmlEngine *engine);
    QQmlComponent *component(const QUrl &url);
    QObject *create(const QUrl &url, const QVariantMap &properties);
    bool end(Id id, const Result &result);
    void resolve(Id id, const Result &result);
    void release(Id id);

    friend class OverlayEntryWatcher;

    QPointer<QQuickWindow> m_window;
    QPointer<QQmlEngine> m_engine;
    QHash<QUrl, QQmlComponent *> m_components;
    QHash<QUrl, QPointer<QObject>> m_layers;
    std::map<Id, Entry> m_entries;
    Id m_nextId = 1;
};
