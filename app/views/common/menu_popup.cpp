#include "views/common/menu_popup.h"

#include "config/app_haptics.h"
#include "views/common/menu_placement.h"

#include <QQuickItem>
#include <QQuickWindow>

QCoro::Task<std::optional<QVariant>> AppPopupMenu::show(QQuickWindow *window, QList<AppMenuEntry> entries,
                                                        QRectF triggerRect, PopupMenuOptions options)
{
    return show(window, AppMenuEntry::toVariantList(entries), triggerRect, std::move(options));
}

QCoro::Task<std::optional<QVariant>> AppPopupMenu::show(QQuickWindow *window, QVariantList entries,
                                                        QRectF triggerRect, PopupMenuOptions options)
{
    if (window)
        AppHaptics::contextMenu();
    QSizeF overlay;
    if (window)
        overlay = window->contentItem() ? window->contentItem()->size() : QSizeF(window->size());
    const MenuPosition position = MenuPosition::fromRect(triggerRect.translated(options.offset), overlay);
    QVariantMap properties{
        {QStringLiteral("entries"), entries},
        {QStringLiteral("position"), position.toVariant()},
        {QStringLiteral("minWidth"), options.minWidth},
        {QStringLiteral("maxWidth"), -1},
        {QStringLiteral("hasInitialValue"), options.initialValue.has_value()},
        {QStringLiteral("initialValue"), options.initialValue.value_or(QVariant())},
    };
    return presentMenu(window, options.caller, QStringLiteral("AppAnchoredMenu.qml"), std::move(properties));
}
