#pragma once

#include "korvel_app_export.h"
#include "l10n/app_localizations.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// What a call record card says: title, subtitle, icon and tint, from the record in a direct
// message and whether the signed-in user placed the call.
class KORVEL_APP_EXPORT CallRecordCardText : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum class Icon { Phone, Video, MissedCall, MissedVideo };
    enum class Tone { Error, Neutral, Online };
    struct Card {
        QString title;
        QString subtitle;
        Icon icon = Icon::Phone;
        Tone tone = Tone::Online;
        bool isVideo = false;
        bool operator==(const Card &) const = default;
    };

    using QObject::QObject;

    static Card describe(const QString &content, bool isOwn, const AppLocalizations &l10n = AppLocalizations::current());
    // The call back goes to the conversation partner; without one of id 1 or more there is none.
    static bool hasCallBack(qint64 partnerId, bool actionGiven) { return actionGiven && partnerId >= 1; }

    // {title, subtitle, icon ("phone", "video", "missedCall", "missedVideo"), tone ("error",
    // "neutral", "online"), isVideo}; `language` only makes bindings re-read.
    Q_INVOKABLE QVariantMap card(const QString &content, bool isOwn, const QString &language = QString()) const;
    Q_INVOKABLE bool callBackAvailable(const QString &partnerId, bool actionGiven) const;
};
