#pragma once

#include "l10n/message_table_object.h"

#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The message table for QML. Views read `L10n.t.cancel` or `L10n.t.memberCount(n)`: every
// such binding reads `t`, whose change signal fires when the language changes, so all texts
// re-evaluate in the new language.
class L10n : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY languageChanged)
    Q_PROPERTY(MessageTableObject *t READ t NOTIFY languageChanged)

public:
    static L10n *instance();
    static L10n *create(QQmlEngine *, QJSEngine *);

    // The canonical code of the current table's language.
    QString language() const;
    // Loads the table of the locale (AppLocalizations::load).
    void setLanguage(const QString &locale);
    MessageTableObject *t();

    Q_INVOKABLE QStringList supportedLanguages() const;

    // Called by AppLocalizations::load when the current language changed.
    static void notifyLoaded();

signals:
    void languageChanged();

private:
    explicit L10n(QObject *parent = nullptr);
    QHash<QString, MessageTableObject *> m_tables;
};
