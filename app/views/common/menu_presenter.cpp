#include "views/common/menu_presenter.h"

#include "views/common/overlay_host.h"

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
    OverlayHost *host = OverlayHost::forWindow(window);
    const QUrl url(QStringLiteral("qrc:/qt/qml/Korvel/") + componentFile);
    const OverlayHost::Result result = co_await host->open(url, std::move(properties), caller.value_or(QPointer<QObject>()));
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
        if (OverlayHost *host = OverlayHost::forContext(context))
            engine = host->engine();
    }
    QCoro::connect(std::move(task), context, [engine, callback](std::optional<QVariant> result) {
        if (!engine || !callback.isCallable())
            return;
        const QJSValue outcome = result ? callback.call({engine->toScriptValue(*result)}) : callback.call();
        if (outcome.isError())
            qDebug().noquote() << "[MenuPresenter] Menu callback failed:" << outcome.toString();
    });
}
