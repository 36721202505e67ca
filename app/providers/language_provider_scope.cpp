#include "providers/language_provider_scope.h"

#include <QJSEngine>
#include <QQmlEngine>

LanguageProviderScope &LanguageProviderScope::instance()
{
    static LanguageProviderScope *scope = new LanguageProviderScope();
    return *scope;
}

LanguageProviderScope *LanguageProviderScope::create(QQmlEngine *, QJSEngine *)
{
    LanguageProviderScope *scope = &instance();
    QJSEngine::setObjectOwnership(scope, QJSEngine::CppOwnership);
    return scope;
}

void LanguageProviderScope::setStore(LanguageProvider *store)
{
    if (m_store == store)
        return;
    QObject::disconnect(m_subscription);
    m_store = store;
    if (store)
        m_subscription = QObject::connect(store, &LanguageProvider::changed, this, &LanguageProviderScope::takeSnapshot);
    emit storeChanged();
    takeSnapshot();
}

LanguageProvider *LanguageProviderScope::of()
{
    if (!m_store) {
        if (QJSEngine *engine = qjsEngine(this))
            engine->throwError(QStringLiteral("LanguageProviderScope.of(): no language store is installed"));
    }
    return m_store;
}

void LanguageProviderScope::takeSnapshot()
{
    const QString fresh = m_store ? m_store->locale() : QString();
    if (fresh == m_locale)
        return;
    m_locale = fresh;
    emit localeChanged();
}
