#pragma once

#include "korvel_app_export.h"
#include "l10n/app_localizations.h"
#include "models/member.h"
#include "models/message_reaction.h"
#include "models/user.h"

#include <QList>
#include <QString>
#include <optional>

// The reactions row of a message: one group per reaction identity (a custom emoji by its id,
// else the trimmed text) holding each user once, in the order they first appear.
class KORVEL_APP_EXPORT MessageReactionRules {
public:
    struct Group {
        QString key;
        QString emoji;                   // the group's first reaction's text
        QList<MessageReaction> reactions; // one per user; a later record replaces in place
    };
    static QList<Group> groups(const QList<MessageReaction> &reactions);

    // False without a signed-in user.
    static bool hasReaction(const QList<MessageReaction> &reactions, std::optional<qint64> selfId, const QString &emoji);

    // The signed-in user, the reaction's own user record, a member's user, else a placeholder
    // named "Someone".
    static User resolveReactor(const MessageReaction &reaction, std::optional<qint64> selfId,
                               const std::optional<User> &currentUser, const QList<Member> &members,
                               const AppLocalizations &l10n = AppLocalizations::current());

    // The chip's sentence: its first three users ("You" for the reader) and how many more.
    static QString chipDescription(const Group &group, std::optional<qint64> selfId, const std::optional<User> &currentUser,
                                   const QList<Member> &members, const AppLocalizations &l10n = AppLocalizations::current());
    // The sentence other views show for a list of records (not reduced to distinct users);
    // someone found nowhere is "Unknown".
    static QString formatReactionDescription(const QList<Member> &members, std::optional<qint64> selfId,
                                             const QString &emoji, const QList<MessageReaction> &reactions,
                                             const AppLocalizations &l10n = AppLocalizations::current());

    // Each reacting user once, in order of first reaction.
    static QList<User> reactors(const QList<MessageReaction> &reactions, std::optional<qint64> selfId,
                                const std::optional<User> &currentUser, const QList<Member> &members,
                                const AppLocalizations &l10n = AppLocalizations::current());

private:
    static QString describe(const QStringList &names, qsizetype count, const QString &emoji, const AppLocalizations &l10n);
};
