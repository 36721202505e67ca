#include "views/common/menu_popup_qml_api.h"

#include "views/common/menu_popup.h"

#include <QQuickItem>
#include <QQuickWindow>

void PopupMenuQmlApi::show(QObject *trigger, const QVariantList &entries, const QVariantMap &options,
                           const QJSValue &callback)
{
    if (!trigger)
        return;
    PopupMenuOptions o;
    o.offset = options.value(QStringLiteral("offset")).toPointF();
    if (const QVariant initial = options.value(QStringLiteral("initialValue")); initial.isValid())
        o.initialValue = initial;
    o.minWidth = options.value(QStringLiteral("minWidth"), o.minWidth).toDouble();
    o.caller = QPointer<QObject>(trigger);
    QRectF rect;
    if (auto *item = qobject_cast<QQuickItem *>(trigger))
        rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
    deliverMenuResultToQml(AppPopupMenu::show(windowOfContext(trigger), entries, rect, std::move(o)), trigger,
                           callback);
}
