#include "config/app_theme_data.h"

#include "config/app_theme.h"
#include "config/color_math.h"

using CM = ColorMath;

namespace {
QVariantMap map(std::initializer_list<std::pair<const char *, QVariant>> items)
{
    QVariantMap m;
    for (const auto &[k, v] : items)
        m.insert(QString::fromLatin1(k), v);
    return m;
}

QVariant text(double size, int weight, const QColor &color, double letterSpacing = 0)
{
    return map({{"size", size}, {"weight", weight}, {"color", color}, {"letterSpacing", letterSpacing}});
}

AppTextStyle style(double size, int weight, std::optional<double> spacing, std::optional<double> height,
                   const QColor &color)
{
    AppTextStyle s;
    s.families = AppTheme::fontFamilies();
    s.size = size;
    s.weight = weight;
    s.letterSpacing = spacing;
    s.height = height;
    s.color = color;
    return s;
}

QPalette makeControlsPalette(const AppColors &c, const QColor &ep)
{
    QPalette p;
    p.setColor(QPalette::Window, c.background);
    p.setColor(QPalette::WindowText, c.textPrimary);
    p.setColor(QPalette::Base, c.inputBg);
    p.setColor(QPalette::AlternateBase, c.surfaceSunken);
    p.setColor(QPalette::Text, c.textPrimary);
    p.setColor(QPalette::PlaceholderText, c.textMuted);
    p.setColor(QPalette::Button, c.controlBg);
    p.setColor(QPalette::ButtonText, c.textPrimary);
    p.setColor(QPalette::BrightText, c.onError());
    p.setColor(QPalette::Highlight, c.primary);
    p.setColor(QPalette::HighlightedText, c.onPrimary());
    p.setColor(QPalette::ToolTipBase, c.tooltipBg());
    p.setColor(QPalette::ToolTipText, c.tooltipText());
    p.setColor(QPalette::Link, c.textLink);
    p.setColor(QPalette::LinkVisited, c.textLink);
    p.setColor(QPalette::Light, c.controlHoverBg);
    p.setColor(QPalette::Midlight, c.controlBg);
    p.setColor(QPalette::Mid, c.border);
    p.setColor(QPalette::Dark, c.backgroundTertiary);
    p.setColor(QPalette::Shadow, c.shadowTint());
    for (auto role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        p.setColor(QPalette::Disabled, role, c.surfaceDisabledFg());
    p.setColor(QPalette::Disabled, QPalette::Button, c.surfaceDisabledBg());
    p.setColor(QPalette::Inactive, QPalette::Highlight, CM::withAlpha(ep, 0.3));
    return p;
}
} // namespace

AppThemeData AppThemeData::build(ThemeType type, const AppColors &c)
{
    AppThemeData t;
    t.type = type;
    t.colors = &c;
    t.isLight = themeTypeIsLight(type);
    const QColor ep = c.tonalPrimarySeed();
    const bool light = t.isLight;
    t.effectivePrimary = ep;
    t.fontFamilies = AppTheme::fontFamilies();
    t.pageBackground = c.background;
    t.hoverColor = t.focusColor = c.hoverOverlay;
    t.splashColor = CM::withAlpha(ep, 0.12);
    t.highlightColor = CM::withAlpha(ep, 0.06);

    AppColorScheme &s = t.scheme;
    s.dark = !light;
    s.primary = c.primary;
    s.onPrimary = c.onPrimary();
    s.primaryContainer = c.primaryDark;
    s.onPrimaryContainer = CM::foregroundOn(c.primaryDark);
    s.secondary = c.accent;
    s.onSecondary = c.onSecondary();
    s.secondaryContainer = c.accentSurface();
    s.onSecondaryContainer = c.onAccentSurface();
    s.tertiary = c.pink;
    s.onTertiary = CM::foregroundOn(c.pink);
    s.error = c.error;
    s.onError = c.onError();
    s.surface = c.background;
    s.onSurface = c.textPrimary;
    s.onSurfaceVariant = c.textSecondary;
    s.surfaceTint = QColor(Qt::transparent);
    s.surfaceContainers = {c.railBg, c.sidebarBg, c.background, c.card, c.surface};

    using R = AppTextRole;
    auto set = [&](R role, AppTextStyle st) { t.textStyles[size_t(role)] = std::move(st); };
    set(R::displayLarge, style(32, 700, -0.6, 1.2, c.textPrimary));
    set(R::displayMedium, style(28, 700, -0.5, 1.25, c.textPrimary));
    set(R::displaySmall, style(24, 600, -0.35, 1.3, c.textPrimary));
    set(R::headlineLarge, style(22, 700, -0.3, 1.3, c.textPrimary));
    set(R::headlineMedium, style(20, 600, -0.2, 1.35, c.textPrimary));
    set(R::headlineSmall, style(18, 600, -0.15, 1.35, c.textPrimary));
    set(R::titleLarge, style(17.5, 700, -0.1, {}, c.textPrimary));
    set(R::titleMedium, style(15.5, 600, -0.05, {}, c.textPrimary));
    set(R::titleSmall, style(13.5, 600, 0.1, {}, c.textSecondary));
    set(R::bodyLarge, style(16, 400, {}, 1.45, c.textPrimary));
    set(R::bodyMedium, style(14.5, 400, {}, 1.45, c.textPrimary));
    set(R::bodySmall, style(13, 400, {}, 1.4, c.textSecondary));
    set(R::labelLarge, style(14, 600, 0.1, {}, c.textPrimary));
    set(R::labelMedium, style(12.5, 500, 0.2, {}, c.textSecondary));
    set(R::labelSmall, style(11, 600, 0.4, {}, c.textMuted));

    t.controlsPalette = makeControlsPalette(c, ep);

    return t;
}

const QVariantMap &AppThemeData::components() const
{
    if (!m_components)
        m_components = buildComponents(*colors, isLight, effectivePrimary);
    return *m_components;
}

QVariantMap AppThemeData::buildComponents(const AppColors &c, bool light, const QColor &ep)
{
    const double popupShadow = light ? 0.14 : 0.42;
    const double dialogShadow = light ? 0.16 : 0.46;
    const QColor selection = CM::withAlpha(ep, light ? 0.2 : 0.3);
    const QColor handles = CM::readableOn(ep, c.contrastSurface());
    const QColor transparent(Qt::transparent);
    const QVariantList tooltipShadow = [&] {
        QVariantList l;
        for (const AppShadow &sh : c.shadowLevel(2))
            l << QVariant::fromValue(sh);
        return l;
    }();
    QVariantMap m;
    m.insert(QStringLiteral("appBar"), map({{"background", c.headerBg}, {"foreground", c.textPrimary}, {"elevation", 0},
        {"scrolledUnderElevation", 1}, {"title", text(16, 600, c.textPrimary, -0.15)}}));
    m.insert(QStringLiteral("navigationBar"), map({{"background", c.dockBg}, {"indicator", c.activeBg},
        {"iconSelected", c.icon}, {"icon", c.iconMuted}, {"labelSelected", text(12, 600, c.activeText)},
        {"label", text(12, 500, c.textMuted)}}));
    m.insert(QStringLiteral("navigationRail"), map({{"background", c.railBg}, {"indicator", c.railItemActiveBg},
        {"iconSelected", c.railIconActive}, {"icon", c.railIcon}, {"labelSelected", text(12, 600, c.activeText)},
        {"label", text(12, 500, c.textMuted)}}));
    m.insert(QStringLiteral("bottomAppBar"), map({{"background", c.dockBg}}));
    m.insert(QStringLiteral("bottomNavigationBar"), map({{"background", c.dockBg}, {"selected", c.activeText}, {"unselected", c.iconMuted}}));
    m.insert(QStringLiteral("card"), map({{"background", c.card}, {"radius", 12}, {"elevation", 0}}));
    m.insert(QStringLiteral("filledButton"), map({{"background", c.primary}, {"foreground", c.onPrimary()},
        {"disabledBackground", c.surfaceDisabledBg()}, {"disabledForeground", c.surfaceDisabledFg()},
        {"overlay", CM::withAlpha(c.onPrimary(), 0.14)}, {"radius", 12}, {"paddingH", 24}, {"paddingV", 12},
        {"text", text(14, 600, c.onPrimary())}}));
    m.insert(QStringLiteral("textButton"), map({{"foreground", c.primaryText()}, {"disabledForeground", c.surfaceDisabledFg()},
        {"overlay", CM::withAlpha(ep, 0.10)}, {"radius", 12}, {"paddingH", 16}, {"paddingV", 12},
        {"text", text(14, 500, c.primaryText())}}));
    m.insert(QStringLiteral("outlinedButton"), map({{"background", c.controlBg}, {"foreground", c.textPrimary},
        {"disabledBackground", c.surfaceDisabledBg()}, {"disabledForeground", c.surfaceDisabledFg()},
        {"overlay", c.controlHoverBg}, {"radius", 12}, {"paddingH", 24}, {"paddingV", 12},
        {"text", text(14, 500, c.textPrimary)}}));
    m.insert(QStringLiteral("iconButton"), map({{"disabledForeground", c.surfaceDisabledFg()},
        {"pressedOverlay", c.controlActiveBg}, {"hoverOverlay", c.controlHoverBg}}));
    m.insert(QStringLiteral("segmentedButton"), map({{"background", c.controlBg}, {"selectedBackground", c.activeBg},
        {"disabledBackground", c.surfaceDisabledBg()}, {"foreground", c.textSecondary}, {"selectedForeground", c.activeText},
        {"disabledForeground", c.surfaceDisabledFg()}, {"overlay", c.controlHoverBg}, {"radius", 12}}));
    m.insert(QStringLiteral("floatingActionButton"), map({{"background", c.primary}, {"foreground", c.onPrimary()},
        {"elevation", 4}, {"hoverElevation", 6}, {"pressedElevation", 4}, {"radius", 16}}));
    m.insert(QStringLiteral("textField"), map({{"fill", c.inputBg}, {"iconColor", c.textMuted}, {"radius", 12}, {"padding", 12},
        {"label", text(13.5, 400, c.textSecondary)}, {"hint", text(13.5, 400, c.textMuted)},
        {"helper", text(12, 400, c.textMuted)}, {"error", text(12, 500, c.errorText())}, {"counter", text(11, 400, c.textMuted)}}));
    m.insert(QStringLiteral("textSelection"), map({{"cursor", c.primaryText()}, {"selection", selection}, {"handles", handles}}));
    m.insert(QStringLiteral("divider"), map({{"color", c.dividerColor()}, {"thickness", 1}}));
    m.insert(QStringLiteral("icons"), map({{"color", c.textSecondary}, {"size", 20}}));
    m.insert(QStringLiteral("slider"), map({{"activeTrack", c.primary}, {"thumb", c.primary}, {"inactiveTrack", c.neutralFill},
        {"disabledActive", c.surfaceDisabledFg()}, {"disabledInactive", c.surfaceDisabledBg()},
        {"overlay", CM::withAlpha(ep, 0.14)}, {"valueBubble", c.tooltipBg()}, {"trackHeight", 4}, {"thumbRadius", 7},
        {"overlayRadius", 16}, {"value", text(12, 600, c.tooltipText())}}));
    m.insert(QStringLiteral("tooltip"), map({{"background", c.tooltipBg()}, {"shadows", tooltipShadow}, {"radius", 12},
        {"paddingH", 12}, {"paddingV", 8}, {"offset", 14}, {"waitMs", 420}, {"showMs", 2200},
        {"text", text(12.5, 500, c.tooltipText())}}));
    m.insert(QStringLiteral("popupMenu"), map({{"background", c.surface}, {"shadow", CM::withAlpha(c.shadowTint(), popupShadow)},
        {"elevation", 6}, {"radius", 12}, {"padding", 8}, {"text", text(13.5, 400, c.textPrimary)}}));
    m.insert(QStringLiteral("dialog"), map({{"background", c.surface}, {"shadow", CM::withAlpha(c.shadowTint(), dialogShadow)},
        {"barrier", c.modalBarrierColor()}, {"elevation", 8}, {"radius", 16}, {"actionsPadding", 16},
        {"title", text(18, 700, c.textPrimary, -0.2)}, {"content", text(14, 400, c.textSecondary)}, {"contentLineHeight", 1.45}}));
    m.insert(QStringLiteral("drawer"), map({{"background", c.sidebarBg}, {"scrim", c.modalBarrierColor()}, {"elevation", 8}}));
    m.insert(QStringLiteral("bottomSheet"), map({{"background", c.surface}, {"barrier", c.modalBarrierColor()},
        {"shadow", CM::withAlpha(c.shadowTint(), dialogShadow)}, {"elevation", 8}, {"topRadius", 16},
        {"dragHandle", CM::withAlpha(c.textMuted, 0.35)}, {"dragHandleWidth", 36}, {"dragHandleHeight", 4}}));
    m.insert(QStringLiteral("snackBar"), map({{"background", c.surface}, {"action", c.primaryText()},
        {"disabledAction", c.surfaceDisabledFg()}, {"closeIcon", c.textMuted}, {"elevation", 6}, {"radius", 12},
        {"text", text(13.5, 500, c.textPrimary)}}));
    m.insert(QStringLiteral("banner"), map({{"background", c.surface}, {"divider", c.dividerColor()}, {"text", text(13.5, 400, c.textPrimary)}}));
    m.insert(QStringLiteral("listTile"), map({{"selectedContent", c.activeText}, {"icon", c.iconMuted}, {"background", transparent},
        {"selectedBackground", c.activeBg}, {"radius", 12}, {"paddingH", 16}, {"paddingV", 4},
        {"title", text(15.5, 600, c.textPrimary, -0.1)}, {"subtitle", text(13.5, 400, c.textSecondary)}}));
    m.insert(QStringLiteral("expansionTile"), map({{"iconExpanded", c.textSecondary}, {"icon", c.textMuted}, {"title", c.textPrimary}}));
    m.insert(QStringLiteral("scrollbar"), map({{"thumbActive", CM::withAlpha(c.textMuted, 0.56)},
        {"thumb", CM::withAlpha(CM::mix(c.border, c.textMuted, 0.25), light ? 0.58 : 0.52)}, {"thickness", 4},
        {"activeThickness", 7}, {"radius", 999}, {"crossMargin", 2}, {"mainMargin", 4}}));
    m.insert(QStringLiteral("switch"), map({{"thumbOn", c.onPrimary()}, {"thumbOff", light ? c.textSecondary : c.textPrimary},
        {"thumbDisabledOn", CM::withAlpha(c.onPrimary(), 0.5)}, {"thumbDisabledOff", c.surfaceDisabledFg()},
        {"trackOn", c.primary}, {"trackOff", c.backgroundFloating}, {"trackDisabledOn", CM::withAlpha(c.primary, 0.35)},
        {"trackDisabledOff", c.surfaceDisabledBg()}, {"overlayOn", CM::withAlpha(ep, 0.12)}, {"overlayOff", c.hoverOverlay}}));
    m.insert(QStringLiteral("checkbox"), map({{"fillOn", c.primary}, {"fillOff", c.neutralFill}, {"fillDisabled", c.surfaceDisabledBg()},
        {"check", c.onPrimary()}, {"checkDisabled", c.surfaceDisabledFg()}, {"overlay", c.hoverOverlay}, {"radius", 4}}));
    m.insert(QStringLiteral("radio"), map({{"fillOn", c.primary}, {"fillOff", c.textMuted}, {"fillDisabled", c.surfaceDisabledFg()},
        {"overlay", c.hoverOverlay}}));
    m.insert(QStringLiteral("progressIndicator"), map({{"color", c.primaryText()}, {"linearTrack", c.neutralFill}}));
    m.insert(QStringLiteral("badge"), map({{"background", c.mentionBadgeBg}, {"text", text(11, 600, c.mentionBadgeText)}}));
    m.insert(QStringLiteral("tabBar"), map({{"indicator", c.selectionPill}, {"overlay", c.hoverOverlay},
        {"label", text(14, 600, c.tabActiveText)}, {"unselectedLabel", text(14, 500, c.tabText)}}));
    m.insert(QStringLiteral("chip"), map({{"background", c.chipBg}, {"selectedBackground", c.chipSelectedBg},
        {"disabledBackground", c.surfaceDisabledBg()}, {"deleteIcon", c.textSecondary}, {"radius", 999}, {"paddingH", 12},
        {"paddingV", 8}, {"label", text(13, 500, c.textPrimary)}, {"selectedLabel", text(13, 600, c.chipSelectedText)}}));
    m.insert(QStringLiteral("searchBar"), map({{"background", c.inputBg}, {"overlay", c.inputHoverBg()}, {"radius", 12},
        {"text", text(13.5, 400, c.textPrimary)}, {"hint", text(13.5, 400, c.textMuted)}}));
    m.insert(QStringLiteral("searchView"), map({{"background", c.surface}, {"divider", c.dividerColor()}, {"elevation", 8},
        {"radius", 16}, {"header", text(14, 400, c.textPrimary)}, {"hint", text(14, 400, c.textMuted)}}));
    m.insert(QStringLiteral("datePicker"), map({{"background", c.surface}, {"headerBackground", c.cardNested},
        {"headerText", c.textPrimary}, {"dayText", c.textPrimary}, {"daySelectedText", c.onPrimary()},
        {"dayDisabledText", c.surfaceDisabledFg()}, {"daySelectedFill", c.primary}, {"todayText", c.primaryText()},
        {"todayFill", c.tintedSurface(ep, c.surface)}, {"overlay", c.hoverOverlay}, {"divider", c.dividerColor()},
        {"radius", 16}, {"weekday", text(12, 600, c.textMuted)}}));
    m.insert(QStringLiteral("timePicker"), map({{"background", c.surface}, {"dial", c.cardNested}, {"hand", c.primary},
        {"dialTextSelected", c.onPrimary()}, {"dialText", c.textPrimary}, {"fieldSelected", c.tintedSurface(ep, c.surface)},
        {"field", c.cardNested}, {"fieldTextSelected", c.onTintedSurface(ep, c.surface)}, {"fieldText", c.textPrimary},
        {"periodSelected", c.activeBg}, {"period", c.cardNested}, {"periodTextSelected", c.activeText},
        {"periodText", c.textSecondary}, {"entryModeIcon", c.textSecondary}, {"radius", 16}, {"fieldRadius", 12},
        {"help", text(11.5, 700, c.textMuted, 0.5)}}));
    m.insert(QStringLiteral("secondControlSet"), map({{"primary", ep}, {"primaryContrasting", c.onPrimary()},
        {"barBackground", c.headerBg}, {"background", c.background}, {"selectionHandles", handles}}));
    return m;
}
