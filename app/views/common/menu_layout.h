#pragma once

#include "views/common/menu_item_style.h"

#include <QFont>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class AppPalette;

// The menus' placement, row colours and keyboard moves for their QML views.
class AppMenuLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit AppMenuLayout(QObject *parent = nullptr) : QObject(parent) {}

    // `iconColor` and `labelColor` may be undefined (none).
    Q_INVOKABLE MenuItemColors itemColors(AppPalette *palette, bool enabled, bool destructive, bool selected,
                                          bool highlighted, const QVariant &iconColor,
                                          const QVariant &labelColor) const;

    // Popup and context menus. `position` is {left, top, right, bottom}; `selectedItemCentre`
    // below 0 means no entry is lined up with the anchor.
    Q_INVOKABLE QSizeF popupMenuMaxSize(const QSizeF &overlay) const;
    Q_INVOKABLE QPointF placePopupMenu(const QVariant &position, const QSizeF &overlay, const QSizeF &menu,
                                       double selectedItemCentre, bool rightToLeft) const;

    // Drop-up menus. `anchorRect` and `anchorViewRect` may be undefined.
    Q_INVOKABLE QRectF dropupAnchor(const QSizeF &overlay, const QVariant &anchorRect,
                                    const QVariant &anchorViewRect) const;
    // {minWidth, maxWidth, maxHeight}
    Q_INVOKABLE QVariantMap dropupLimits(const QSizeF &overlay, const QRectF &anchor, double minWidth,
                                         double maxWidth) const;
    // {x, y, growsFromTop}
    Q_INVOKABLE QVariantMap placeDropup(const QSizeF &overlay, const QRectF &anchor, const QSizeF &menu) const;

    // The interface font at a pixel size that may be fractional (13.5), a weight (100..900) and
    // a letter spacing in pixels.
    Q_INVOKABLE QFont font(double pixelSize, int weight, double letterSpacing = 0) const;

    // The entry a focus move by `step` reaches; `focusable` is a list of flags.
    Q_INVOKABLE int nextFocusable(const QVariantList &focusable, int current, int step) const;
};
