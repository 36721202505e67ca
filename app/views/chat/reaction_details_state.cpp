#include "views/chat/reaction_details_state.h"

#include "l10n/app_localizations.h"
#include "models/custom_emoji.h"
#include "models/message.h"
#include "services/emoji_descriptor.h"
#include "services/twemoji_service.h"

#include <algorithm>

namespace {

User placeholderReactor(qint64 userId)
{
    User user;
    user.id = userId;
    user.username = QStringLiteral("user_") + QString::number(userId);
    user.displayName = AppLocalizations::current().someone();
    return user;
}

} // namespace

void ReactionDetailsState::setReactions(qint64 messageId, const QList<MessageReaction> &reactions)
{
    const bool idChanged = !m_hasMessage || messageId != m_messageId;
    m_hasMessage = true;
    m_messageId = messageId;
    m_sourceReactions = reactions;
    sync(idChanged);
}

void ReactionDetailsState::setMemberRecords(const QList<Member> &members)
{
    m_membersByUserId.clear();
    // A later record of the same person wins.
    for (const Member &member : members)
        m_membersByUserId.insert(member.userId, member);
    m_groups.reset();
    m_summaries.reset();
    emit changed();
}

void ReactionDetailsState::setCurrentUser(std::optional<qint64> id, std::optional<User> user)
{
    m_currentUserId = id;
    m_currentUser = std::move(user);
    m_summaries.reset();
    emit changed();
}

void ReactionDetailsState::setMessage(const QVariant &message)
{
    m_message = message;
    const Message record = message.value<Message>();
    emit messageChanged();
    setReactions(record.id, record.reactions);
}

void ReactionDetailsState::setMembers(const QVariantList &members)
{
    m_memberList = members;
    QList<Member> records;
    for (const QVariant &value : members)
        if (value.canConvert<Member>())
            records.append(value.value<Member>());
    setMemberRecords(records);
}

void ReactionDetailsState::setCurrentUserIdText(const QString &id)
{
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    setCurrentUser(ok && value > 0 ? std::optional<qint64>(value) : std::nullopt, m_currentUser);
}

void ReactionDetailsState::setCurrentUserValue(const QVariant &user)
{
    setCurrentUser(m_currentUserId, user.canConvert<User>() ? std::optional<User>(user.value<User>()) : std::nullopt);
}

bool ReactionDetailsState::hasKey(const QString &key) const
{
    for (const MessageReaction &reaction : m_reactions)
        if (reaction.reactionKey() == key)
            return true;
    return false;
}

void ReactionDetailsState::sync(bool resetSelection)
{
    m_reactions = m_sourceReactions;
    m_groups.reset();
    m_summaries.reset();
    if (resetSelection && !TwemojiService::isBlank(m_initialEmoji)) {
        const QString key = CustomEmoji::reactionKey(m_initialEmoji);
        m_selectedKey = hasKey(key) ? std::optional<QString>(key) : std::nullopt;
    } else if (m_selectedKey && !hasKey(*m_selectedKey)) {
        m_selectedKey.reset();
    }
    emit changed();
}

const QList<ReactionTabGroup> &ReactionDetailsState::groups() const
{
    if (!m_groups) {
        QList<ReactionTabGroup> groups;
        QHash<QString, qsizetype> at;
        // Blank emoji are not skipped: they form a group of their own.
        for (const MessageReaction &reaction : m_reactions) {
            const QString key = reaction.reactionKey();
            const auto found = at.constFind(key);
            if (found == at.constEnd()) {
                at.insert(key, groups.size());
                groups.append(ReactionTabGroup{key, reaction.emoji, {reaction}});
            } else {
                groups[*found].reactions.append(reaction);
            }
        }
        m_groups = std::move(groups);
    }
    return *m_groups;
}

User ReactionDetailsState::resolveUser(qint64 userId, const std::shared_ptr<const User> &recordUser,
                                       const std::optional<Member> &member) const
{
    if (m_currentUserId && *m_currentUserId == userId && m_currentUser)
        return *m_currentUser;
    if (recordUser && recordUser->id > 0)
        return *recordUser;
    if (member && member->user && member->user->id > 0)
        return *member->user;
    return placeholderReactor(userId);
}

const QList<ReactionUserSummary> &ReactionDetailsState::summaries() const
{
    if (!m_summaries) {
        QList<ReactionUserSummary> people;
        QHash<qint64, qsizetype> at;
        for (const MessageReaction &reaction : m_reactions) {
            auto found = at.constFind(reaction.userId);
            if (found == at.constEnd()) {
                const auto member = m_membersByUserId.contains(reaction.userId)
                                        ? std::optional<Member>(m_membersByUserId.value(reaction.userId))
                                        : std::nullopt;
                found = at.insert(reaction.userId, people.size());
                people.append(ReactionUserSummary{reaction.userId, resolveUser(reaction.userId, reaction.user, member), member, {}, {}});
            }
            ReactionUserSummary &person = people[*found];
            const QString key = reaction.reactionKey();
            if (!person.keys.contains(key)) {
                person.keys.append(key);
                person.emojis.append(reaction.emoji);
            }
        }
        m_summaries = std::move(people);
    }
    return *m_summaries;
}

const ReactionTabGroup *ReactionDetailsState::selectedGroup() const
{
    if (!m_selectedKey)
        return nullptr;
    for (const ReactionTabGroup &group : groups())
        if (group.key == *m_selectedKey)
            return &group;
    return nullptr;
}

QVariantList ReactionDetailsState::tabs() const
{
    QVariantList tabs;
    for (const ReactionTabGroup &group : groups())
        tabs.append(QVariantMap{{"key", group.key},
                                {"emoji", group.emoji},
                                {"count", int(group.reactions.size())},
                                {"shortcode", EmojiDescriptor::resolve(group.emoji).shortcode},
                                {"selected", m_selectedKey == group.key}});
    return tabs;
}

QVariantMap ReactionDetailsState::personRow(const User &user, const std::optional<Member> &member) const
{
    QString name = member ? TwemojiService::trimmed(member->nickname) : QString();
    if (name.isEmpty())
        name = user.effectiveName();
    QVariantMap row{{"userId", QString::number(user.id)},
                    {"name", name},
                    {"username", user.username},
                    {"avatarUrl", user.avatarUrl},
                    {"status", user.status},
                    {"isOwn", m_currentUserId && *m_currentUserId == user.id}};
    if (member && !member->roles.isEmpty() && member->roles.first().name != u"@everyone") {
        row.insert("roleName", member->roles.first().name);
        row.insert("roleColor", member->roles.first().color);
    }
    return row;
}

QVariantList ReactionDetailsState::allRows() const
{
    QVariantList rows;
    for (const ReactionUserSummary &person : summaries()) {
        QVariantMap row = personRow(person.user, person.member);
        QVariantList emojis;
        for (qsizetype i = 0; i < person.keys.size(); ++i)
            emojis.append(QVariantMap{{"key", person.keys[i]},
                                      {"emoji", person.emojis[i]},
                                      {"shortcode", EmojiDescriptor::resolve(person.emojis[i]).shortcode}});
        row.insert("emojis", emojis);
        rows.append(row);
    }
    return rows;
}

QVariantMap ReactionDetailsState::groupCard() const
{
    const ReactionTabGroup *group = selectedGroup();
    if (!group)
        return {};
    const ResolvedEmoji resolved = EmojiDescriptor::resolve(group->emoji);
    bool reacted = false;
    for (const MessageReaction &reaction : group->reactions)
        reacted = reacted || (m_currentUserId && reaction.userId == *m_currentUserId);
    const bool showName = resolved.displayName.toLower() != QString(resolved.slug).replace(u'_', u' ').toLower();
    return {{"emoji", group->emoji},
            {"shortcode", resolved.shortcode},
            {"displayName", resolved.displayName},
            {"showDisplayName", showName},
            {"isCustom", resolved.isCustom},
            {"customEmojiId", resolved.customEmojiId ? QString::number(*resolved.customEmojiId) : QString()},
            {"academyId", resolved.academyId ? QString::number(*resolved.academyId) : QString()},
            {"academyName", resolved.academyName.value_or(QString())},
            {"hasReacted", reacted}};
}

QVariantList ReactionDetailsState::groupRows() const
{
    QVariantList rows;
    const ReactionTabGroup *group = selectedGroup();
    if (!group)
        return rows;
    for (const MessageReaction &reaction : group->reactions) {
        const auto member = m_membersByUserId.contains(reaction.userId)
                                ? std::optional<Member>(m_membersByUserId.value(reaction.userId))
                                : std::nullopt;
        QVariantMap row = personRow(resolveUser(reaction.userId, reaction.user, member), member);
        row.insert("removable", m_canReact && m_currentUserId && reaction.userId == *m_currentUserId);
        rows.append(row);
    }
    return rows;
}

void ReactionDetailsState::selectKey(const QString &key)
{
    m_selectedKey = hasKey(key) ? std::optional<QString>(key) : std::nullopt;
    emit changed();
}

void ReactionDetailsState::selectAll()
{
    m_selectedKey.reset();
    emit changed();
}

void ReactionDetailsState::toggleReaction(const QString &emoji, bool add)
{
    if (!m_canReact || !m_currentUserId)
        return;
    emit toggleRequested(emoji, add);
    const qint64 me = *m_currentUserId;
    const QString key = CustomEmoji::reactionKey(emoji);
    auto mine = [&](const MessageReaction &r) { return r.userId == me && r.reactionKey() == key; };
    if (add) {
        if (std::none_of(m_reactions.cbegin(), m_reactions.cend(), mine)) {
            MessageReaction added;
            added.userId = me;
            if (m_currentUser)
                added.user = std::make_shared<const User>(*m_currentUser);
            added.emoji = emoji;
            m_reactions.append(added);
        }
    } else {
        m_reactions.removeIf(mine);
        if (m_selectedKey == key && !hasKey(key))
            m_selectedKey.reset();
    }
    m_groups.reset();
    m_summaries.reset();
    emit changed();
}

QVariant ReactionDetailsState::userFor(const QString &userId) const
{
    const qint64 id = userId.toLongLong();
    for (const MessageReaction &reaction : m_reactions)
        if (reaction.userId == id) {
            const auto member = m_membersByUserId.contains(id) ? std::optional<Member>(m_membersByUserId.value(id))
                                                               : std::nullopt;
            return QVariant::fromValue(resolveUser(id, reaction.user, member));
        }
    return {};
}
