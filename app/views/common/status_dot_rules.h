#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AppColors;
class AppLocalizations;

// The presence statuses: normalising any text to one of the five, their colours and labels.
// Status pickers, member lists and profiles use these as well as the dot.
class StatusDotRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // "online", "idle", "dnd", "invisible" or "offline" (anything else).
    static QString normalize(const QString &status);
    // Invisible shows as offline.
    static QColor getColor(const AppColors &colors, const QString &status);
    static QString getLabel(const AppLocalizations &l10n, const QString &status);

    Q_INVOKABLE QString normalized(const QString &status) const { return normalize(status); }
    // In the current theme and language.
    Q_INVOKABLE QColor color(const QString &status) const;
    Q_INVOKABLE QString label(const QString &status) const;
};
