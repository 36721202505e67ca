#pragma once

#include "korvel_app_export.h"
#include "l10n/app_localizations.h"

#include <QJsonArray>
#include <QList>
#include <QString>

// Which actions a message offers, in the hover bar, the context menu and the phone's action
// sheet. Rights here are hints for the views: the server refuses what they do not allow.
class KORVEL_APP_EXPORT MessageActionEntries {
public:
    static constexpr qint64 sendMessagesPermission = 0x40;
    static constexpr qint64 manageMessagesPermission = 0x80;

    struct Rights {
        bool reply = false;
        bool edit = false;
        bool remove = false;
        bool operator==(const Rights &) const = default;
    };
    // A channel's effective permissions for the reader: reply and edit own messages with the
    // send right; delete own messages, and others' with the manage right.
    static Rights channelRights(qint64 permissions, bool isOwn);
    // A direct conversation: reply and delete always, edit own messages.
    static Rights directRights(bool isOwn);

    struct Message {
        bool isOwn = false;
        Rights rights;
        QString content;
        QJsonArray attachments;
        int reactionCount = 0; // distinct reactions
        bool authorKnown = false;
    };
    struct Entry {
        // "quick_reactions", "divider", or the chosen value ("reply", "edit", "copy_text",
        // "copy_attachments", "select_text", "copy_link", "copy_id", "profile",
        // "view_reactions", "delete", "report").
        QString value;
        QString label;
        QString subtitle;
        bool destructive = false;
        bool operator==(const Entry &) const = default;
    };
    static QList<Entry> menuEntries(const Message &message, const AppLocalizations &l10n = AppLocalizations::current());
    static QList<Entry> sheetEntries(const Message &message, const AppLocalizations &l10n = AppLocalizations::current());

    // The glyph of an entry's icon; both lists use the same one for the same action.
    static uint iconFor(const QString &value, const QJsonArray &attachments);

    // The attachments' copy label: image or file for one, all files with the count for more.
    static QString copyAttachmentsLabel(const QJsonArray &attachments, const AppLocalizations &l10n);
    // The message's web link: origin + "/channels/" + channel id + "/messages/" + message id.
    static QString messageLink(const QString &origin, qint64 channelId, qint64 messageId);
};
