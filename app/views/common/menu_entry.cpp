#include "views/common/menu_entry.h"

#include <QQmlComponent>

AppMenuEntry AppMenuEntry::item(const QVariant &value, const QString &label)
{
    AppMenuEntry e;
    e.value = value;
    e.label = label;
    return e;
}

AppMenuEntry AppMenuEntry::header(const QString &label)
{
    AppMenuEntry e;
    e.kind = Kind::Header;
    e.label = label;
    return e;
}

AppMenuEntry AppMenuEntry::divider()
{
    AppMenuEntry e;
    e.kind = Kind::Divider;
    return e;
}

AppMenuEntry AppMenuEntry::custom(QQmlComponent *component)
{
    AppMenuEntry e;
    e.kind = Kind::Custom;
    e.component = component;
    return e;
}

AppMenuEntry AppMenuEntry::withSubtitle(const QString &text) const
{
    AppMenuEntry e = *this;
    e.subtitle = text;
    return e;
}

AppMenuEntry AppMenuEntry::withIcon(const AppIconData &icon, std::optional<QColor> color) const
{
    AppMenuEntry e = *this;
    e.icon = icon;
    e.iconColor = color;
    return e;
}

AppMenuEntry AppMenuEntry::withLabelColor(const QColor &color) const
{
    AppMenuEntry e = *this;
    e.labelColor = color;
    return e;
}

AppMenuEntry AppMenuEntry::asSelected(bool on) const
{
    AppMenuEntry e = *this;
    e.selected = on;
    return e;
}

AppMenuEntry AppMenuEntry::asDestructive(bool on) const
{
    AppMenuEntry e = *this;
    e.destructive = on;
    return e;
}

AppMenuEntry AppMenuEntry::asEnabled(bool on) const
{
    AppMenuEntry e = *this;
    e.enabled = on;
    return e;
}

QVariantMap AppMenuEntry::toVariant() const
{
    QVariantMap m;
    switch (kind) {
    case Kind::Item:
        m.insert(QStringLiteral("kind"), QStringLiteral("item"));
        m.insert(QStringLiteral("value"), value);
        m.insert(QStringLiteral("label"), label);
        if (!subtitle.isEmpty())
            m.insert(QStringLiteral("subtitle"), subtitle);
        if (icon)
            m.insert(QStringLiteral("icon"), QVariant::fromValue(*icon));
        if (iconColor)
            m.insert(QStringLiteral("iconColor"), *iconColor);
        if (labelColor)
            m.insert(QStringLiteral("labelColor"), *labelColor);
        if (leading)
            m.insert(QStringLiteral("leading"), QVariant::fromValue<QObject *>(leading.data()));
        if (trailing)
            m.insert(QStringLiteral("trailing"), QVariant::fromValue<QObject *>(trailing.data()));
        m.insert(QStringLiteral("enabled"), enabled);
        m.insert(QStringLiteral("selected"), selected);
        m.insert(QStringLiteral("destructive"), destructive);
        break;
    case Kind::Header:
        m.insert(QStringLiteral("kind"), QStringLiteral("header"));
        m.insert(QStringLiteral("label"), label);
        if (icon)
            m.insert(QStringLiteral("icon"), QVariant::fromValue(*icon));
        if (labelColor)
            m.insert(QStringLiteral("color"), *labelColor);
        break;
    case Kind::Divider:
        m.insert(QStringLiteral("kind"), QStringLiteral("divider"));
        break;
    case Kind::Custom:
        m.insert(QStringLiteral("kind"), QStringLiteral("custom"));
        if (component)
            m.insert(QStringLiteral("component"), QVariant::fromValue<QObject *>(component.data()));
        break;
    }
    return m;
}

QVariantList AppMenuEntry::toVariantList(const QList<AppMenuEntry> &entries)
{
    QVariantList list;
    list.reserve(entries.size());
    for (const AppMenuEntry &e : entries)
        list.append(e.toVariant());
    return list;
}
