#include "views/academy/academy_rail_rules.h"

#include "config/theme.h"
#include "l10n/app_localizations.h"
#include "views/common/menu_entry.h"

#include <QLineF>
#include <QVariantMap>

AcademyRailRules::TileSpacing AcademyRailRules::tileSpacing(int index, int count)
{
    const bool first = index == 0;
    const bool last = index == count - 1;
    if (last)
        return {count == 1 ? 14 : 4, 11};
    return {first ? 14 : 4, 4};
}

AcademyRailRules::TileColors AcademyRailRules::tileColors(const AppColors &c, bool selected, bool highlighted)
{
    if (selected)
        return {c.railItemActiveBg, c.railIconActive};
    if (highlighted)
        return {c.railItemHoverBg, c.railIconHover};
    return {c.railItemBg, c.railIcon};
}

QColor AcademyRailRules::tileFill(bool selected, bool highlighted, const QString &) const
{
    return tileColors(Theme::instance().palette(), selected, highlighted).fill;
}

QColor AcademyRailRules::tileForeground(bool selected, bool highlighted, const QString &) const
{
    return tileColors(Theme::instance().palette(), selected, highlighted).foreground;
}

QString AcademyRailRules::countBadgeText(int count)
{
    if (count <= 0)
        return {};
    return count > kBadgeCap ? QStringLiteral("99+") : QString::number(count);
}

bool AcademyRailRules::tileSelected(const QString &academyId, const QString &selectedAcademyId, bool dmMode,
                                    bool discoverOpen, bool profileOpen)
{
    return !academyId.isEmpty() && academyId == selectedAcademyId && !dmMode && !discoverOpen && !profileOpen;
}

bool AcademyRailRules::pressTravelled(QPointF origin, QPointF point)
{
    return QLineF(origin, point).length() > kPressCancelDistance;
}

QString AcademyRailRules::academyInitial(const QString &name)
{
    if (name.isEmpty())
        return QStringLiteral("?");
    // A surrogate pair is one character.
    const int length = name.at(0).isHighSurrogate() && name.size() > 1 ? 2 : 1;
    return name.left(length).toUpper();
}

QString AcademyRailRules::avatarLetter(const QString &displayName)
{
    return displayName.isEmpty() ? QStringLiteral("U") : academyInitial(displayName);
}

QList<AcademyRailRules::MenuEntry> AcademyRailRules::tileMenuEntries(int unreadCount)
{
    QList<MenuEntry> entries;
    if (unreadCount > 0) {
        entries.append({QStringLiteral("mark_read"), 0xE182, true});
        entries.append({QString(), 0, false});
    }
    entries.append({QStringLiteral("info"), 0xE2CE, false});
    entries.append({QStringLiteral("members"), 0xE68E, false});
    entries.append({QStringLiteral("invite"), 0xE4D0, true});
    return entries;
}

QString AcademyRailRules::menuLabel(const AppLocalizations &l10n, const QString &value)
{
    if (value == QLatin1String("mark_read"))
        return l10n.railMarkAsRead();
    if (value == QLatin1String("info"))
        return l10n.railAcademyInfo();
    if (value == QLatin1String("members"))
        return l10n.members();
    if (value == QLatin1String("invite"))
        return l10n.railInviteFriends();
    return {};
}

QVariantList AcademyRailRules::tileMenu(int unreadCount, bool sheet) const
{
    const AppLocalizations l10n = AppLocalizations::current();
    const QColor emphasis = Theme::instance().palette().primaryText();
    QList<AppMenuEntry> out;
    for (const MenuEntry &entry : tileMenuEntries(unreadCount)) {
        if (entry.value.isEmpty()) {
            if (!sheet)
                out.append(AppMenuEntry::divider());
            continue;
        }
        AppMenuEntry item = AppMenuEntry::item(entry.value, menuLabel(l10n, entry.value));
        const AppIconData icon = AppIconData::fromCodePoint(entry.glyph);
        item = entry.emphasized ? item.withIcon(icon, emphasis) : item.withIcon(icon);
        out.append(item);
    }
    return AppMenuEntry::toVariantList(out);
}
