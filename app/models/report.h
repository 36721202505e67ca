#pragma once

#include "config/app_icon_data.h"
#include "l10n/message_table.h"

#include <QList>
#include <QMetaType>
#include <QString>

class AppLocalizations;

// What a report is about.
enum class ReportTargetType { user, academy, message, shopItem };

// Lower-cased and trimmed: "user", "academy", "shop_item" or "role"; anything else is message.
ReportTargetType reportTargetTypeFromString(const QString &text);
// The report's "target_type" on the wire.
QString reportTargetTypeWireName(ReportTargetType type);
// "ReportTargetType.<name>", for diagnostics only.
QString reportTargetTypeDebugName(ReportTargetType type);

// A key of the message table; read in the language in force when shown.
using ReportTextKey = QString (MessageTable::*)() const;

// One reason a user can pick when reporting.
struct ReportReasonItem {
    Q_GADGET
    Q_PROPERTY(QString code MEMBER code CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString subtitle READ subtitle CONSTANT)

public:
    QString code; // sent to the server
    AppIconData icon;
    ReportTextKey titleKey = nullptr;
    ReportTextKey subtitleKey = nullptr;

    // In the current language.
    QString title() const;
    QString subtitle() const;
    QString title(const AppLocalizations &localizations) const;
    QString subtitle(const AppLocalizations &localizations) const;

    // The fixed list for a target, built once; every call returns the same list.
    static const QList<ReportReasonItem> &reasonsFor(ReportTargetType target);
};

Q_DECLARE_METATYPE(ReportReasonItem)
