#include "sample_text_channel.h"

#include "sample_store.h"

void SampleTextChannel::install(SampleStore &store, const std::function<QJsonArray(const QJsonObject &author)> &messages) const
{
    const QString academyKey = QString::number(academyId);
    QJsonObject channels = store.object(QStringLiteral("channels"));
    QJsonArray groups = channels.value(academyKey).toArray();
    if (groups.isEmpty())
        return;
    qsizetype target = 0;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        if (groups[i].toObject().value(QStringLiteral("category")).isObject()) {
            target = i;
            break;
        }
    }
    QJsonObject group = groups[target].toObject();
    QJsonArray list = group.value(QStringLiteral("channels")).toArray();
    for (const QJsonValue &c : list)
        if (c.toObject().value(QStringLiteral("id")).toInteger() == channelId)
            return; // already there
    const QJsonObject category = group.value(QStringLiteral("category")).toObject();
    list.append(QJsonObject{
        {QStringLiteral("id"), channelId},
        {QStringLiteral("academy_id"), academyId},
        {QStringLiteral("category_id"), category.isEmpty() ? QJsonValue(QJsonValue::Null) : category.value(QStringLiteral("id"))},
        {QStringLiteral("group_id"), QJsonValue::Null},
        {QStringLiteral("name"), name},
        {QStringLiteral("type"), QStringLiteral("text")},
        {QStringLiteral("topic"), topic},
        {QStringLiteral("status"), QString()},
        {QStringLiteral("user_limit"), 0},
        {QStringLiteral("position"), list.size()},
        {QStringLiteral("is_private"), false},
        {QStringLiteral("slowmode_seconds"), 0},
        {QStringLiteral("created_at"), createdAt},
    });
    group.insert(QStringLiteral("channels"), list);
    groups[target] = group;
    channels.insert(academyKey, groups);
    store.put(QStringLiteral("channels"), channels);

    const QJsonArray members = store.listFor(QStringLiteral("members"), academyId);
    const QJsonObject author = members.isEmpty() ? QJsonObject() : members.first().toObject().value(QStringLiteral("user")).toObject();
    QJsonObject messagesByChannel = store.object(QStringLiteral("messages"));
    messagesByChannel.insert(QString::number(channelId), messages(author));
    store.put(QStringLiteral("messages"), messagesByChannel);
}
