#include "l10n/l10n.h"

#include <QJSEngine>

namespace {
L10n *&existing()
{
    static L10n *object = nullptr;
    return object;
}
} // namespace

L10n::L10n(QObject *parent) : QObject(parent) {}

L10n *L10n::instance()
{
    if (!existing())
        existing() = new L10n();
    return existing();
}

L10n *L10n::create(QQmlEngine *, QJSEngine *)
{
    L10n *object = instance();
    // Shared by every engine and by C++; no engine may delete it.
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    return object;
}

QString L10n::language() const
{
    return AppLocalizations::current().localeName();
}

void L10n::setLanguage(const QString &locale)
{
    AppLocalizations::load(locale);
}

MessageTableObject *L10n::t()
{
    const AppLocalizations table = AppLocalizations::current();
    MessageTableObject *&object = m_tables[table.localeName()];
    if (!object)
        object = new MessageTableObject(table, this);
    return object;
}

QStringList L10n::supportedLanguages() const
{
    return AppLocalizations::supportedLocales();
}

void L10n::notifyLoaded()
{
    if (L10n *object = existing())
        emit object->languageChanged();
}
