#include "views/academy/status_picker_helper.h"

#include "config/app_colors.h"
#include "config/theme.h"
#include "config/theme_type.h"
#include "l10n/app_localizations.h"
#include "providers/auth_provider.h"
#include "providers/theme_provider_scope.h"
#include "services/auto_presence_service.h"

#include <QPointer>
#include <array>

namespace {
const std::array<const char *, kThemeTypeCount> kPickerThemeNames = {
    "Midnight", "Obsidian", "Nord", "Dracula", "Ocean", "Emerald", "Amethyst", "Crimson", "Mocha",
    "Classic", "Frost", "Sepia Paper", "Solar", "Rose", "Sage", "Lavender", "Latte", "Carbon Mono"};

QCoro::Task<void> pickerToggle(QPointer<ThemeProvider> store, QPointer<AuthProvider> auth)
{
    const ThemeType next = co_await store->toggleBrightness(true);
    if (auth)
        auth->updateCurrentUserTheme(themeTypeName(next));
}
} // namespace

QStringList StatusPickerHelper::statusIds()
{
    return {QStringLiteral("online"), QStringLiteral("idle"), QStringLiteral("dnd"), QStringLiteral("invisible")};
}

QString StatusPickerHelper::themeDisplayName(const QString &themeName)
{
    const ThemeType type = themeTypeFromStoredName(themeName);
    return QString::fromLatin1(kPickerThemeNames[size_t(type)]);
}

QString StatusPickerHelper::themeSubtitle(const QString &themeName, bool followsSystem) const
{
    const QString name = themeDisplayName(themeName);
    return followsSystem ? name + QStringLiteral(" · ") + AppLocalizations::current().themeAutoSystem() : name;
}

QString StatusPickerHelper::pillText(const QString &themeName) const
{
    const AppLocalizations l10n = AppLocalizations::current();
    return themeTypeIsDark(themeTypeFromStoredName(themeName)) ? l10n.themeFilterLight() : l10n.themeFilterDark();
}

QString StatusPickerHelper::statusTitle(const QString &status) const
{
    const AppLocalizations l10n = AppLocalizations::current();
    if (status == QLatin1String("idle"))
        return l10n.statusIdleTitle();
    if (status == QLatin1String("dnd"))
        return l10n.statusDndTitle();
    if (status == QLatin1String("invisible"))
        return l10n.statusInvisibleTitle();
    return l10n.statusOnlineTitle();
}

QString StatusPickerHelper::statusDescription(const QString &status) const
{
    const AppLocalizations l10n = AppLocalizations::current();
    if (status == QLatin1String("idle"))
        return l10n.idleStatusDesc();
    if (status == QLatin1String("dnd"))
        return l10n.dndStatusDesc();
    if (status == QLatin1String("invisible"))
        return l10n.invisibleStatusDesc();
    return l10n.onlineStatusDesc();
}

StatusPickerHelper::TileColors StatusPickerHelper::tileColors(const AppColors &c, bool selected, bool hovered)
{
    if (selected)
        return {c.highlightBg, c.accentText()};
    return {hovered ? c.rowHoverBg : QColor(Qt::transparent), c.textPrimary};
}

QColor StatusPickerHelper::tileFill(bool selected, bool hovered, const QString &) const
{
    return tileColors(Theme::instance().palette(), selected, hovered).fill;
}

QColor StatusPickerHelper::tileTitle(bool selected, bool hovered, const QString &) const
{
    return tileColors(Theme::instance().palette(), selected, hovered).title;
}

void StatusPickerHelper::toggleBrightness(QObject *authProvider) const
{
    ThemeProvider *store = ThemeProviderScope::instance().store();
    if (!store)
        return;
    pickerToggle(store, qobject_cast<AuthProvider *>(authProvider));
}

void StatusPickerHelper::setManualStatus(const QString &status)
{
    if (!statusIds().contains(status))
        return;
    AutoPresenceService::instance().setManualStatus(status);
}
