#pragma once

#include "config/app_icon_data.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>

class QQmlComponent;

// One entry of a menu as C++ callers describe it: a selectable item, a section header, a divider
// or a custom view. Menus take entries as maps (toVariant), the form QML callers write directly:
//   {kind: "item", value, label, subtitle, icon, iconColor, labelColor, leading, trailing,
//    enabled, selected, destructive}, {kind: "header", label, icon, color}, {kind: "divider"},
//   {kind: "custom", component}
// A map without a kind is an item.
struct AppMenuEntry {
    enum class Kind { Item, Header, Divider, Custom };

    Kind kind = Kind::Item;
    QVariant value;
    QString label;
    QString subtitle;
    std::optional<AppIconData> icon;
    // Tints an item's icon tile.
    std::optional<QColor> iconColor;
    // An item's label colour (also makes it bold); a header's colour (default: section label).
    std::optional<QColor> labelColor;
    // Views built into the row: before the label in place of the icon tile, and after it.
    QPointer<QQmlComponent> leading;
    QPointer<QQmlComponent> trailing;
    // A custom entry's view.
    QPointer<QQmlComponent> component;
    bool enabled = true;
    bool selected = false;
    bool destructive = false;

    static AppMenuEntry item(const QVariant &value, const QString &label);
    static AppMenuEntry header(const QString &label);
    static AppMenuEntry divider();
    static AppMenuEntry custom(QQmlComponent *component);

    AppMenuEntry withSubtitle(const QString &text) const;
    AppMenuEntry withIcon(const AppIconData &icon, std::optional<QColor> color = std::nullopt) const;
    AppMenuEntry withLabelColor(const QColor &color) const;
    AppMenuEntry asSelected(bool on = true) const;
    AppMenuEntry asDestructive(bool on = true) const;
    AppMenuEntry asEnabled(bool on) const;

    QVariantMap toVariant() const;
    static QVariantList toVariantList(const QList<AppMenuEntry> &entries);
};
