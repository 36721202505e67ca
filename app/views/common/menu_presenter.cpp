#include "views/common/menu_presenter.h"

#include "views/common/menu_overlay.h"
#include "views/common/menu_request.h"

#include <QCoroSignal>
#include <QDebug>
#include <QJSEngine>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

QCoro::Task<std::optional<QVariant>> presentMenu(QPointer<QQuickWindow> window, MenuCaller caller,
                                                 QString componentFile, QVariantMap properties)
{
    if (!window || (caller && !*caller))
        co_return std::nullopt;

    MenuRequest request;
    properties.insert(QStringLiteral("request"), QVariant::fromValue(&request));
    QPointer<QObject> view = createInWindowOverlay(window, componentFile, properties);
    if (!view)
        co_return std::nullopt;
    // A view taken down without answering (its window closed) counts as a dismissal.
    QObject::connect(view, &QObject::destroyed, &request, &MenuRequest::dismiss);
    // Popup::closed comes after the exit transition: the view has nothing left to show.
    QObject::connect(view, SIGNAL(closed()), view, SLOT(deleteLater()));
    QMetaObject::invokeMethod(view, "open");

    if (!request.isDone())
        co_await qCoro(&request, &MenuRequest::finished);

    std::optional<QVariant> result = request.result();
    if (view) {
        QObject::disconnect(view, nullptr, &request, nullptr);
        view->setProperty("request", QVariant::fromValue<QObject *>(nullptr));
    }
    if (caller && !*caller)
        co_return std::nullopt;
    co_return result;
}

QQuickWindow *windowOfContext(QObject *context)
{
    if (auto *item = qobject_cast<QQuickItem *>(context))
        return item->window();
    return qobject_cast<QQuickWindow *>(context);
}

void deliverMenuResultToQml(QCoro::Task<std::optional<QVariant>> task, QObject *context, const QJSValue &callback)
{
    QPointer<QJSEngine> engine = qjsEngine(context);
    if (!engine) {
        if (QQuickWindow *window = windowOfContext(context))
            engine = engineForWindow(window);
    }
    QCoro::connect(std::move(task), context, [engine, callback](std::optional<QVariant> result) {
        if (!engine || !callback.isCallable())
            return;
        const QJSValue outcome = result ? callback.call({engine->toScriptValue(*result)}) : callback.call();
        if (outcome.isError())
            qDebug().noquote() << "[MenuPresenter] Menu callback failed:" << outcome.toString();
    });
}
