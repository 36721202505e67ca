#pragma once

#include "views/common/menu_entry.h"
#include "views/common/menu_presenter.h"

#include <QCoroTask>
#include <QPointF>
#include <QRectF>
#include <optional>

class QQuickWindow;

struct PopupMenuOptions {
    // The menu opens over the trigger's top-left corner shifted by this; (0, 36) puts it just
    // below a 36-high trigger.
    QPointF offset;
    // The entry representing this value is lined up with the trigger.
    std::optional<QVariant> initialValue;
    double minWidth = 220;
    MenuCaller caller;
};

// The menu of a popup menu button, opened at its trigger.
class AppPopupMenu {
public:
    // `triggerRect` is the trigger's rectangle in window coordinates. Resolves with the chosen
    // value, or nothing when dismissed or when the window or caller is gone.
    static QCoro::Task<std::optional<QVariant>> show(QQuickWindow *window, QVariantList entries, QRectF triggerRect,
                                                     PopupMenuOptions options);
    static QCoro::Task<std::optional<QVariant>> show(QQuickWindow *window, QList<AppMenuEntry> entries,
                                                     QRectF triggerRect, PopupMenuOptions options);
};
