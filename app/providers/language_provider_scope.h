#pragma once

#include "korvel_app_export.h"
#include "providers/language_provider.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// How views reach the language store: a QML singleton holding the store and a snapshot of its
// locale, whose change signal fires only when the locale differs by value.
class KORVEL_APP_EXPORT LanguageProviderScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(LanguageProvider *store READ store NOTIFY storeChanged)
    Q_PROPERTY(QString locale READ locale NOTIFY localeChanged)

public:
    static LanguageProviderScope &instance();
    static LanguageProviderScope *create(QQmlEngine *, QJSEngine *);

    // Moves the subscription to another store (nullptr: none); the store is not owned.
    void setStore(LanguageProvider *store);
    LanguageProvider *store() const { return m_store; }
    // The store for a view; asking with none installed raises an error in the calling script.
    Q_INVOKABLE LanguageProvider *of();
    QString locale() const { return m_locale; }

signals:
    void storeChanged();
    void localeChanged();

private:
    LanguageProviderScope() = default;
    void takeSnapshot();

    QPointer<LanguageProvider> m_store;
    QMetaObject::Connection m_subscription;
    QString m_locale;
};
