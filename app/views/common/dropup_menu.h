#pragma once

#include "views/common/menu_entry.h"
#include "views/common/menu_presenter.h"

#include <QCoroTask>
#include <QPointer>
#include <QRectF>
#include <optional>

class QQuickItem;
class QQuickWindow;

struct DropupMenuOptions {
    // The anchor in window coordinates; else the anchoring view's rectangle; else a point 80
    // above the bottom at the middle of the window.
    std::optional<QRectF> anchorRect;
    QPointer<QQuickItem> anchorItem;
    MenuCaller caller;
};

// A menu anchored above a control near the bottom of the window, opening upward when it can.
// Resolves with the chosen value, or nothing when dismissed (a tap outside, Escape) or when the
// window or caller is gone.
QCoro::Task<std::optional<QVariant>> showAppDropupMenu(QQuickWindow *window, QVariantList entries, double maxWidth,
                                                       double minWidth, DropupMenuOptions options = {});
QCoro::Task<std::optional<QVariant>> showAppDropupMenu(QQuickWindow *window, QList<AppMenuEntry> entries,
                                                       double maxWidth, double minWidth,
                                                       DropupMenuOptions options = {});
