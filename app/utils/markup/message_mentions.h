#pragma once

#include "korvel_app_export.h"
#include "utils/markup/message_format_context.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// Whether a message mentions its reader: the bubble's highlight and the message store's
// mention notices make the same test. A substring test on the lower-cased content, so
// "x@everyone" counts; a group counts only as a whole word.
class KORVEL_APP_EXPORT MessageMentions {
public:
    // Whether the lower-case text holds "@" + the lower-case slug or name of the group with a
    // boundary on both sides (start or end, a control or space character, or one of
    // . , ! ? ; : ( ) [ ] { } < > " ' `). Empty slugs and names never match.
    static bool mentionsGroup(const QString &lowerText, const MarkupGroup &group);

    // Called with the lower-cased content; true when one of the reader's groups is mentioned.
    using GroupRule = std::function<bool(const QString &lowerText)>;
    // "@everyone", "@here", "@" + one of the reader's lower-case handles, or the group rule.
    static bool mentionsReader(const QString &content, const QStringList &lowerHandles, const GroupRule &groupRule = {});
    // The same with the groups the reader is a member of.
    static bool mentionsReader(const QString &content, const QStringList &lowerHandles, const QList<MarkupGroup> &groups);

    // The reader's handles: academy nickname, user name, display name, effective name, lower
    // case, non-empty, each once.
    static QStringList lowerHandles(const QStringList &names);

    // The bubble's test, cached per message, content and reader (2,000 entries).
    struct Reader {
        qint64 userId = 0;
        QString username;
        QString displayName;
        QString nickname;
        QList<MarkupGroup> groups; // the message academy's groups
    };
    static bool isMentioned(qint64 messageId, const QString &content, const Reader &reader);
};
