#include "utils/markup/message_mentions.h"

#include "utils/markup/mention_format_cache.h"

namespace {

bool isMentionBoundary(QChar c)
{
    if (c.unicode() <= 32)
        return true;
    switch (c.unicode()) {
    case u'.': case u',': case u'!': case u'?': case u';': case u':': case u'(': case u')': case u'[': case u']':
    case u'{': case u'}': case u'<': case u'>': case u'"': case u'\'': case u'`':
        return true;
    default:
        return false;
    }
}

bool containsBounded(const QString &lowerText, const QString &needle)
{
    for (qsizetype at = lowerText.indexOf(needle); at >= 0; at = lowerText.indexOf(needle, at + 1)) {
        const qsizetype end = at + needle.size();
        const bool before = at == 0 || isMentionBoundary(lowerText[at - 1]);
        const bool after = end == lowerText.size() || isMentionBoundary(lowerText[end]);
        if (before && after)
            return true;
    }
    return false;
}

} // namespace

bool MessageMentions::mentionsGroup(const QString &lowerText, const MarkupGroup &group)
{
    for (const QString &name : {group.slug, group.name}) {
        if (!name.isEmpty() && containsBounded(lowerText, u'@' + name.toLower()))
            return true;
    }
    return false;
}

bool MessageMentions::mentionsReader(const QString &content, const QStringList &lowerHandles, const GroupRule &groupRule)
{
    const QString text = content.toLower();
    if (text.contains(QLatin1StringView("@everyone")) || text.contains(QLatin1StringView("@here")))
        return true;
    if (groupRule && groupRule(text))
        return true;
    for (const QString &handle : lowerHandles) {
        if (!handle.isEmpty() && text.contains(u'@' + handle))
            return true;
    }
    return false;
}

bool MessageMentions::mentionsReader(const QString &content, const QStringList &lowerHandles, const QList<MarkupGroup> &groups)
{
    return mentionsReader(content, lowerHandles, [&groups](const QString &lowerText) {
        for (const MarkupGroup &group : groups)
            if (group.isMember && mentionsGroup(lowerText, group))
                return true;
        return false;
    });
}

QStringList MessageMentions::lowerHandles(const QStringList &names)
{
    QStringList out;
    for (const QString &name : names) {
        const QString lower = name.toLower();
        if (!lower.isEmpty() && !out.contains(lower))
            out.append(lower);
    }
    return out;
}

bool MessageMentions::isMentioned(qint64 messageId, const QString &content, const Reader &reader)
{
    quint64 groupKey = 17u;
    for (const MarkupGroup &group : reader.groups) {
        if (!group.isMember)
            continue;
        groupKey = groupKey * 31u + quint64(group.id);
        groupKey = groupKey * 31u + MentionFormatCache::hashText(group.slug);
        groupKey = groupKey * 31u + MentionFormatCache::hashText(group.name);
    }
    const QString effective = reader.displayName.isEmpty() ? reader.username : reader.displayName;
    const QString key = QString::number(messageId) + u'_' + QString::number(MentionFormatCache::hashText(content)) + u'_'
                        + QString::number(reader.userId) + u'_' + reader.username + u'_' + reader.displayName + u'_'
                        + reader.nickname + u'_' + QString::number(groupKey);
    if (const bool *hit = MentionFormatCache::mentioned().find(key))
        return *hit;
    const bool result = mentionsReader(content, lowerHandles({reader.nickname, reader.username, reader.displayName, effective}),
                                       reader.groups);
    MentionFormatCache::mentioned().putBounded(key, result, MentionFormatCache::kMentionedBound);
    return result;
}
