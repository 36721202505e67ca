#pragma once

#include "korvel_app_export.h"
#include "l10n/app_localizations.h"

#include <QList>
#include <QString>
#include <QVariantList>

// The link rows below a message body that stand in for its preview cards until the cards are
// drawn: one row per card of EmbedLinks::buildEmbedCards, in the cards' order, each with a
// label and the link a tap hands to the link dispatcher.
class KORVEL_APP_EXPORT MessageEmbedRows {
public:
    struct Row {
        QString kind; // "academyInvite", "academy", "event", "group", "voiceInvite", "forumPost"
        QString label;
        QString target;
        bool operator==(const Row &) const = default;
    };

    static QList<Row> build(const QString &content, const AppLocalizations &l10n = AppLocalizations::current());
    // {kind, label, target} maps for the view.
    static QVariantList variants(const QList<Row> &rows);
    // The same maps, each with what its card is made from: "code", "academyId", "groupId",
    // "inviteCode", "eventId", "isFeedback", "sessionId", "invite" (the voice invite tag),
    // "channelId", "postId", "replyId"; ids as text.
    static QVariantList cardVariants(const QString &content, const AppLocalizations &l10n = AppLocalizations::current());
};
