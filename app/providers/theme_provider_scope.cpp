#include "providers/theme_provider_scope.h"

#include <QJSEngine>
#include <QQmlEngine>

namespace {

template<typename T, typename Signal>
void updateScopeValue(ThemeProviderScope *scope, T &held, const T &fresh, Signal signal)
{
    if (held == fresh)
        return;
    held = fresh;
    emit (scope->*signal)();
}

} // namespace

ThemeProviderScope &ThemeProviderScope::instance()
{
    static ThemeProviderScope *scope = new ThemeProviderScope();
    return *scope;
}

ThemeProviderScope *ThemeProviderScope::create(QQmlEngine *, QJSEngine *)
{
    ThemeProviderScope *scope = &instance();
    QJSEngine::setObjectOwnership(scope, QJSEngine::CppOwnership);
    return scope;
}

void ThemeProviderScope::setStore(ThemeProvider *store)
{
    if (m_store == store)
        return;
    QObject::disconnect(m_subscription);
    m_store = store;
    if (store)
        m_subscription = QObject::connect(store, &ThemeProvider::changed, this, &ThemeProviderScope::takeSnapshot);
    emit storeChanged();
    takeSnapshot();
}

ThemeProvider *ThemeProviderScope::of()
{
    if (!m_store) {
        if (QJSEngine *engine = qjsEngine(this))
            engine->throwError(QStringLiteral("ThemeProviderScope.of(): no theme store is installed"));
    }
    return m_store;
}

void ThemeProviderScope::takeSnapshot()
{
    ThemeProvider *store = m_store;
    updateScopeValue(this, m_theme, store ? store->themeName() : QString(), &ThemeProviderScope::themeChanged);
    updateScopeValue(this, m_dark, store ? store->preferredDarkThemeName() : QString(),
                     &ThemeProviderScope::preferredDarkThemeChanged);
    updateScopeValue(this, m_light, store ? store->preferredLightThemeName() : QString(),
                     &ThemeProviderScope::preferredLightThemeChanged);
    updateScopeValue(this, m_follow, store ? store->followSystemTheme() : false, &ThemeProviderScope::followSystemThemeChanged);
    updateScopeValue(this, m_preset, store ? store->textScalePresetText() : QString(), &ThemeProviderScope::textScalePresetChanged);
    updateScopeValue(this, m_stored, store ? store->hasStoredChoice() : false, &ThemeProviderScope::hasStoredChoiceChanged);
}
