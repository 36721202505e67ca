#include "recent_media_merge.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

namespace {

const QStringList &recentMergeLists()
{
    static const QStringList lists{QStringLiteral("recent_emojis"), QStringLiteral("recent_reactions"),
                                   QStringLiteral("recent_stickers"), QStringLiteral("recent_gifs")};
    return lists;
}

// Two uses of one thing count once: a sticker by its id, a custom emoji tag by its id
// whatever name it carries, anything else by its text.
QString recentMergeIdentity(const QJsonValue &item)
{
    if (item.isObject())
        return QStringLiteral("sticker:") + QString::number(item.toObject().value(QStringLiteral("id")).toInteger());
    static const QRegularExpression tag(QStringLiteral("^<a?:[^:<>]+:(\\d+)>$"));
    const QString text = item.toString().trimmed();
    if (const QRegularExpressionMatch m = tag.match(text); m.hasMatch())
        return QStringLiteral("custom:") + m.captured(1);
    return text;
}

QJsonArray recentMergeOne(const QJsonArray &sent, const QJsonArray &stored)
{
    QJsonArray merged;
    QSet<QString> seen;
    for (const QJsonArray &source : {sent, stored}) {
        for (const QJsonValue &item : source) {
            const QString identity = recentMergeIdentity(item);
            if (identity.isEmpty() || identity == QLatin1String("sticker:0") || seen.contains(identity))
                continue;
            seen.insert(identity);
            merged.append(item);
            if (merged.size() == RecentMediaMerge::kListLimit)
                return merged;
        }
    }
    return merged;
}

} // namespace

std::variant<QJsonObject, QString> RecentMediaMerge::resolve(const QJsonObject &patch, const QJsonObject &user)
{
    const QJsonValue flag = patch.value(QStringLiteral("merge_recent_media"));
    if (flag.isUndefined())
        return patch;
    QJsonObject out = patch;
    out.remove(QStringLiteral("merge_recent_media"));
    const QJsonValue owner = out.take(QStringLiteral("recent_media_user_id"));
    if (!flag.toBool())
        return out;
    if (owner.toInteger() != user.value(QStringLiteral("id")).toInteger())
        return QStringLiteral("recent_media_user_id does not match the signed-in user");
    for (const QString &list : recentMergeLists()) {
        const QJsonValue sent = out.value(list);
        if (sent.isUndefined())
            continue;
        if (!sent.isArray())
            return QStringLiteral("%1 must be a list").arg(list);
        out.insert(list, recentMergeOne(sent.toArray(), user.value(list).toArray()));
    }
    return out;
}
