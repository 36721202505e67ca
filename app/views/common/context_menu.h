#pragma once

#include "views/common/menu_entry.h"
#include "views/common/menu_placement.h"
#include "views/common/menu_presenter.h"

#include <QCoroTask>
#include <QPointF>
#include <QPointer>
#include <optional>

class QQuickWindow;

// Width limits of a menu; the context menu's default is a minimum of 212.
struct MenuConstraints {
    double minWidth = 0;
    std::optional<double> maxWidth;
};

struct ContextMenuOptions {
    // One of the two is needed: the anchor as distances from the window's edges, or a point in
    // window coordinates (a pointer event's scene position).
    std::optional<MenuPosition> position;
    std::optional<QPointF> globalPosition;
    std::optional<MenuConstraints> constraints;
    bool triggerHaptic = true;
    MenuCaller caller;
};

// The menu at the pointer: right-click and long-press menus.
class AppContextMenu {
public:
    static constexpr double kDefaultMinWidth = 212;

    // Opens the menu in the window and resolves with the chosen value, or nothing when dismissed
    // (a tap outside, Escape), when the window or caller is gone, or when neither position is
    // given.
    static QCoro::Task<std::optional<QVariant>> show(QQuickWindow *window, QList<AppMenuEntry> entries,
                                                     ContextMenuOptions options);
    static QCoro::Task<std::optional<QVariant>> show(QQuickWindow *window, QVariantList entries,
                                                     ContextMenuOptions options);

    // The position for a menu at a point of the window.
    static MenuPosition positionFromOffset(const QQuickWindow *window, const QPointF &offset);
};
