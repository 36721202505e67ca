#pragma once

#include "korvel_app_export.h"
#include "providers/theme_provider.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// How views reach the theme store: a QML singleton holding the store and a snapshot of its six
// values. Each value has its own change signal, emitted only when that value differs from the
// last snapshot, so a binding re-evaluates exactly when what it reads changed.
class KORVEL_APP_EXPORT ThemeProviderScope : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ThemeProvider *store READ store NOTIFY storeChanged)
    Q_PROPERTY(QString theme READ theme NOTIFY themeChanged)
    Q_PROPERTY(QString preferredDarkTheme READ preferredDarkTheme NOTIFY preferredDarkThemeChanged)
    Q_PROPERTY(QString preferredLightTheme READ preferredLightTheme NOTIFY preferredLightThemeChanged)
    Q_PROPERTY(bool followSystemTheme READ followSystemTheme NOTIFY followSystemThemeChanged)
    Q_PROPERTY(QString textScalePreset READ textScalePreset NOTIFY textScalePresetChanged)
    Q_PROPERTY(bool hasStoredChoice READ hasStoredChoice NOTIFY hasStoredChoiceChanged)

public:
    static ThemeProviderScope &instance();
    static ThemeProviderScope *create(QQmlEngine *, QJSEngine *);

    // Moves the subscription to another store (nullptr: none); the store is not owned.
    void setStore(ThemeProvider *store);
    ThemeProvider *store() const { return m_store; }
    // The store for a view; a view asking with no store installed is a programming error, raised
    // in the calling script.
    Q_INVOKABLE ThemeProvider *of();

    QString theme() const { return m_theme; }
    QString preferredDarkTheme() const { return m_dark; }
    QString preferredLightTheme() const { return m_light; }
    bool followSystemTheme() const { return m_follow; }
    QString textScalePreset() const { return m_preset; }
    bool hasStoredChoice() const { return m_stored; }

signals:
    void storeChanged();
    void themeChanged();
    void preferredDarkThemeChanged();
    void preferredLightThemeChanged();
    void followSystemThemeChanged();
    void textScalePresetChanged();
    void hasStoredChoiceChanged();

private:
    ThemeProviderScope() = default;
    void takeSnapshot();

    QPointer<ThemeProvider> m_store;
    QMetaObject::Connection m_subscription;
    QString m_theme, m_dark, m_light, m_preset;
    bool m_follow = false;
    bool m_stored = false;
};
