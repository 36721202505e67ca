#include "views/common/dropup_menu.h"

#include <QQuickItem>
#include <QQuickWindow>

QCoro::Task<std::optional<QVariant>> showAppDropupMenu(QQuickWindow *window, QList<AppMenuEntry> entries,
                                                       double maxWidth, double minWidth, DropupMenuOptions options)
{
    return showAppDropupMenu(window, AppMenuEntry::toVariantList(entries), maxWidth, minWidth, std::move(options));
}

QCoro::Task<std::optional<QVariant>> showAppDropupMenu(QQuickWindow *window, QVariantList entries, double maxWidth,
                                                       double minWidth, DropupMenuOptions options)
{
    QVariantMap properties{
        {QStringLiteral("entries"), entries},
        {QStringLiteral("requestedMaxWidth"), maxWidth},
        {QStringLiteral("requestedMinWidth"), minWidth},
    };
    if (options.anchorRect)
        properties.insert(QStringLiteral("anchorRect"), *options.anchorRect);
    if (options.anchorItem)
        properties.insert(QStringLiteral("anchorItem"), QVariant::fromValue(options.anchorItem.data()));
    return presentMenu(window, options.caller, QStringLiteral("AppDropupMenuPopup.qml"), std::move(properties));
}
