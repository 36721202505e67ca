#include "views/common/context_menu_qml_api.h"

#include "views/common/context_menu.h"

#include <QQuickWindow>

void ContextMenuQmlApi::show(QObject *context, const QVariantList &entries, const QVariantMap &options,
                             const QJSValue &callback)
{
    if (!context)
        return;
    ContextMenuOptions o;
    if (options.contains(QStringLiteral("position")))
        o.position = MenuPosition::fromVariant(options.value(QStringLiteral("position")));
    if (options.contains(QStringLiteral("globalPosition")))
        o.globalPosition = options.value(QStringLiteral("globalPosition")).toPointF();
    if (options.contains(QStringLiteral("minWidth")) || options.contains(QStringLiteral("maxWidth"))) {
        MenuConstraints c{options.value(QStringLiteral("minWidth"), AppContextMenu::kDefaultMinWidth).toDouble(), {}};
        if (options.contains(QStringLiteral("maxWidth")))
            c.maxWidth = options.value(QStringLiteral("maxWidth")).toDouble();
        o.constraints = c;
    }
    o.triggerHaptic = options.value(QStringLiteral("triggerHaptic"), true).toBool();
    o.caller = QPointer<QObject>(context);
    deliverMenuResultToQml(AppContextMenu::show(windowOfContext(context), entries, std::move(o)), context, callback);
}

QVariantMap ContextMenuQmlApi::positionFromOffset(QObject *context, const QPointF &offset) const
{
    return AppContextMenu::positionFromOffset(windowOfContext(context), offset).toVariant();
}
