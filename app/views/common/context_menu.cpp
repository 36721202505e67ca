#include "views/common/context_menu.h"

#include "config/app_haptics.h"

#include <QDebug>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
QCoro::Task<std::optional<QVariant>> dismissed() { co_return std::nullopt; }
} // namespace

QCoro::Task<std::optional<QVariant>> AppContextMenu::show(QQuickWindow *window, QList<AppMenuEntry> entries,
                                                          ContextMenuOptions options)
{
    return show(window, AppMenuEntry::toVariantList(entries), std::move(options));
}

QCoro::Task<std::optional<QVariant>> AppContextMenu::show(QQuickWindow *window, QVariantList entries,
                                                          ContextMenuOptions options)
{
    if (!options.position && !options.globalPosition) {
        qDebug() << "[AppContextMenu] A menu needs a position or a global position; nothing opened";
        return dismissed();
    }
    if (options.triggerHaptic)
        AppHaptics::contextMenu();
    const MenuPosition position = options.position ? *options.position
                                                   : positionFromOffset(window, *options.globalPosition);
    const MenuConstraints constraints = options.constraints.value_or(MenuConstraints{kDefaultMinWidth, {}});
    QVariantMap properties{
        {QStringLiteral("entries"), entries},
        {QStringLiteral("position"), position.toVariant()},
        {QStringLiteral("minWidth"), constraints.minWidth},
        {QStringLiteral("maxWidth"), constraints.maxWidth.value_or(-1)},
    };
    return presentMenu(window, options.caller, QStringLiteral("AppAnchoredMenu.qml"), std::move(properties));
}

MenuPosition AppContextMenu::positionFromOffset(const QQuickWindow *window, const QPointF &offset)
{
    if (!window)
        return menuPositionFromOffset(offset, std::nullopt, QSizeF());
    std::optional<QSizeF> overlay;
    if (const QQuickItem *content = window->contentItem(); content && content->width() > 0 && content->height() > 0)
        overlay = content->size();
    return menuPositionFromOffset(offset, overlay, window->size());
}
