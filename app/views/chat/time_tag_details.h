#pragma once

#include "korvel_app_export.h"
#include "l10n/app_localizations.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <optional>

class QQuickItem;

// The two time views a tapped time tag opens: a moment (Unix seconds) and a daily time of
// day. The texts are made once, when the view opens; the view only draws them.
class KORVEL_APP_EXPORT TimeTagDetails : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    struct Moment {
        QString local;
        QString relative;
        QString utc;
        QString tag;
        bool operator==(const Moment &) const = default;
    };
    struct Daily {
        QString time;
        QString type;
        QString next;
        QString tag;
        bool operator==(const Daily &) const = default;
    };

    using QObject::QObject;

    // None when the seconds name no representable moment.
    static std::optional<Moment> moment(qint64 seconds, const QString &style, const AppLocalizations &l10n = AppLocalizations::current());
    static Daily daily(const QString &timeText, const QString &style, const AppLocalizations &l10n = AppLocalizations::current());

    // Open the views over `context`'s window: a sheet where the window uses sheets, else a dialog.
    static void showTimestamp(QPointer<QObject> context, qint64 seconds, const QString &style);
    static void showDailyTime(QPointer<QObject> context, const QString &timeText, const QString &style);

    // The copy button: the tag on the clipboard, a selection cue and a toast.
    Q_INVOKABLE void copyTag(QQuickItem *context, const QString &tag) const;
};
