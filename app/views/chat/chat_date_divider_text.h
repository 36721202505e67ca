#pragma once

#include "korvel_app_export.h"
#include "l10n/app_localizations.h"

#include <QDateTime>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The divider's chip: "Today", "Yesterday", else the local date (the year only when it is not
// this year). Days are calendar days between local dates, so a night with a clock change
// still counts as one day.
class KORVEL_APP_EXPORT ChatDateDividerText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static QString format(const QDateTime &instant, const AppLocalizations &l10n = AppLocalizations::current());
    static bool isSameLocalDay(const QDateTime &a, const QDateTime &b);

    // `language` is only there so bindings re-read the text when it changes.
    Q_INVOKABLE QString text(const QDateTime &instant, const QString &language = QString()) const;
};
