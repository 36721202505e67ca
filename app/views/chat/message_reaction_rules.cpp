#include "views/chat/message_reaction_rules.h"

#include "models/custom_emoji.h"
#include "services/emoji_descriptor.h"

#include <QHash>
#include <QSet>

QList<MessageReactionRules::Group> MessageReactionRules::groups(const QList<MessageReaction> &reactions)
{
    QList<Group> out;
    QHash<QString, qsizetype> groupAt;
    for (const MessageReaction &reaction : reactions) {
        const QString emoji = reaction.emoji.trimmed();
        if (emoji.isEmpty())
            continue;
        const QString key = CustomEmoji::reactionKey(emoji);
        auto found = groupAt.constFind(key);
        if (found == groupAt.constEnd()) {
            found = groupAt.insert(key, out.size());
            out.append(Group{key, reaction.emoji, {}});
        }
        QList<MessageReaction> &members = out[*found].reactions;
        const auto same = std::find_if(members.begin(), members.end(),
                                       [&](const MessageReaction &r) { return r.userId == reaction.userId; });
        if (same != members.end())
            *same = reaction;
        else
            members.append(reaction);
    }
    return out;
}

bool MessageReactionRules::hasReaction(const QList<MessageReaction> &reactions, std::optional<qint64> selfId,
                                       const QString &emoji)
{
    if (!selfId)
        return false;
    const QString key = CustomEmoji::reactionKey(emoji);
    return std::any_of(reactions.begin(), reactions.end(), [&](const MessageReaction &r) {
        return r.userId == *selfId && r.reactionKey() == key;
    });
}

User MessageReactionRules::resolveReactor(const MessageReaction &reaction, std::optional<qint64> selfId,
                                          const std::optional<User> &currentUser, const QList<Member> &members,
                                          const AppLocalizations &l10n)
{
    if (selfId && *selfId == reaction.userId && currentUser)
        return *currentUser;
    if (reaction.user && reaction.user->id > 0)
        return *reaction.user;
    for (const Member &member : members) {
        if (member.userId == reaction.userId && member.user)
            return *member.user;
    }
    User placeholder;
    placeholder.id = reaction.userId;
    placeholder.username = QStringLiteral("user_") + QString::number(reaction.userId);
    placeholder.displayName = l10n.someone();
    return placeholder;
}

QString MessageReactionRules::describe(const QStringList &names, qsizetype count, const QString &emoji,
                                       const AppLocalizations &l10n)
{
    const QString shortcode = EmojiDescriptor::shortcodeFor(emoji);
    const QString joined = names.join(QStringLiteral(", "));
    return count <= 3 ? l10n.userReacted(joined, shortcode) : l10n.userAndOthersReacted(joined, count - 3, shortcode);
}

QString MessageReactionRules::chipDescription(const Group &group, std::optional<qint64> selfId,
                                              const std::optional<User> &currentUser, const QList<Member> &members,
                                              const AppLocalizations &l10n)
{
    QStringList names;
    for (const MessageReaction &reaction : group.reactions.mid(0, 3)) {
        names.append(selfId && reaction.userId == *selfId
                         ? l10n.youLabel()
                         : resolveReactor(reaction, selfId, currentUser, members, l10n).effectiveName());
    }
    return describe(names, group.reactions.size(), group.emoji, l10n);
}

QString MessageReactionRules::formatReactionDescription(const QList<Member> &members, std::optional<qint64> selfId,
                                                        const QString &emoji, const QList<MessageReaction> &reactions,
                                                        const AppLocalizations &l10n)
{
    QStringList names;
    for (const MessageReaction &reaction : reactions.mid(0, 3)) {
        if (selfId && reaction.userId == *selfId) {
            names.append(l10n.youLabel());
            continue;
        }
        if (reaction.user) {
            names.append(reaction.user->effectiveName());
            continue;
        }
        const auto member = std::find_if(members.begin(), members.end(), [&](const Member &m) {
            return m.userId == reaction.userId && m.user;
        });
        names.append(member != members.end() ? member->effectiveName() : l10n.unknownUser());
    }
    return describe(names, reactions.size(), emoji, l10n);
}

QList<User> MessageReactionRules::reactors(const QList<MessageReaction> &reactions, std::optional<qint64> selfId,
                                           const std::optional<User> &currentUser, const QList<Member> &members,
                                           const AppLocalizations &l10n)
{
    QList<User> out;
    QSet<qint64> seen;
    for (const MessageReaction &reaction : reactions) {
        if (seen.contains(reaction.userId))
            continue;
        seen.insert(reaction.userId);
        out.append(resolveReactor(reaction, selfId, currentUser, members, l10n));
    }
    return out;
}
