#include "views/common/dropup_menu_qml_api.h"

#include "views/common/dropup_menu.h"

#include <QQuickItem>
#include <QQuickWindow>

void DropupMenuQmlApi::show(QObject *context, const QVariantList &entries, double maxWidth, double minWidth,
                            const QVariantMap &options, const QJSValue &callback)
{
    if (!context)
        return;
    DropupMenuOptions o;
    if (options.contains(QStringLiteral("anchorRect")))
        o.anchorRect = options.value(QStringLiteral("anchorRect")).toRectF();
    o.anchorItem = qobject_cast<QQuickItem *>(options.value(QStringLiteral("anchorItem")).value<QObject *>());
    o.caller = QPointer<QObject>(context);
    deliverMenuResultToQml(showAppDropupMenu(windowOfContext(context), entries, maxWidth, minWidth, std::move(o)),
                           context, callback);
}
