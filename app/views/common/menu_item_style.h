#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

class AppColors;

// What a menu row's colours depend on.
struct MenuItemState {
    bool enabled = true;
    bool destructive = false;
    bool selected = false;
    // Hovered or focused; a disabled item never counts as highlighted.
    bool highlighted = false;
    std::optional<QColor> iconColor;
    std::optional<QColor> labelColor;
};

// The colours of one menu row in one state. A transparent fill means none.
struct MenuItemColors {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QColor fill MEMBER fill)
    Q_PROPERTY(QColor background MEMBER background)
    Q_PROPERTY(QColor tile MEMBER tile)
    Q_PROPERTY(QColor icon MEMBER icon)
    Q_PROPERTY(QColor label MEMBER label)
    Q_PROPERTY(int labelWeight MEMBER labelWeight)
    Q_PROPERTY(QColor subtitle MEMBER subtitle)
    Q_PROPERTY(QColor check MEMBER check)
    Q_PROPERTY(QColor pressAccent MEMBER pressAccent)
public:
    QColor fill;
    // The fill over the menu surface: what the tile and icon are computed against.
    QColor background;
    QColor tile;
    QColor icon;
    QColor label;
    int labelWeight = 500;
    QColor subtitle;
    QColor check;
    // The press highlight and ripple are this colour at 6 % and 12 %.
    QColor pressAccent;

    bool operator==(const MenuItemColors &) const = default;
};

MenuItemColors menuItemColors(const AppColors &palette, const MenuItemState &state);
