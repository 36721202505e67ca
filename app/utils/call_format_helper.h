#pragma once

#include "l10n/app_localizations.h"

#include <QString>

// Reads the call record the server writes into a direct message when a call ends, is
// declined or missed ("[call:video|missed|0]"), and renders it as a line of text.
class CallFormatHelper {
public:
    struct ParsedCall {
        qint64 durationSec = 0;
        bool isVideo = false;
        QString status = QStringLiteral("ended");
        bool operator==(const ParsedCall &) const = default;
    };

    static bool isCallMessage(const QString &content);
    static ParsedCall parse(const QString &content);
    // "📞 Voice call (1m 5s)"; isOwn when the current user placed the call. Content that is
    // no call record comes back unchanged.
    static QString format(const QString &content, bool isOwn = false, const AppLocalizations &l10n = AppLocalizations::current());
    // "1m 5s", "59s"; minutes are not carried into hours.
    static QString formatDuration(qint64 seconds, const AppLocalizations &l10n = AppLocalizations::current());
};
