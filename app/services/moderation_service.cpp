#include "services/moderation_service.h"

#include "services/api_client.h"
#include "services/media_preferences.h"
#include "utils/app_clock.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

QString moderationLocalNow()
{
    return AppClock::toLocal(AppClock::nowUtc()).toString(Qt::ISODateWithMs).left(23);
}

QString moderationTrimmedText(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toString().trimmed();
}

} // namespace

QJsonObject ReportRequest::toJson() const
{
    QJsonObject body{{QStringLiteral("target_type"), reportTargetTypeWireName(targetType)},
                     {QStringLiteral("target_id"), targetId},
                     {QStringLiteral("target_name"), targetName},
                     {QStringLiteral("target_avatar"), targetAvatar ? QJsonValue(*targetAvatar) : QJsonValue(QJsonValue::Null)},
                     {QStringLiteral("reason"), reason}};
    if (!targetContent.isEmpty())
        body.insert(QStringLiteral("target_content"), targetContent);
    if (channelId > 0)
        body.insert(QStringLiteral("channel_id"), channelId);
    if (!channelName.isEmpty())
        body.insert(QStringLiteral("channel_name"), channelName);
    if (academyId > 0)
        body.insert(QStringLiteral("academy_id"), academyId);
    if (!academyName.isEmpty())
        body.insert(QStringLiteral("academy_name"), academyName);
    if (!shopItemId.isEmpty())
        body.insert(QStringLiteral("shop_item_id"), shopItemId);
    if (!customReason.isEmpty())
        body.insert(QStringLiteral("custom_reason"), customReason);
    return body;
}

ModerationService &ModerationService::instance()
{
    static ModerationService *service = new ModerationService();
    return *service;
}

QString ModerationService::storageKey(qint64 userId)
{
    return QStringLiteral("korvel_moderation_blocked_users_") + QString::number(userId);
}

void ModerationService::addEntry(qint64 id, const std::optional<QJsonObject> &record)
{
    if (!m_blockedIds.contains(id))
        m_blockedIds.append(id);
    if (record)
        m_blockedUsers.insert(id, *record);
}

void ModerationService::readStored(qint64 userId)
{
    const std::optional<QString> text = MediaPreferences::current().value(storageKey(userId));
    if (!text || text->isEmpty())
        return;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text->toUtf8(), &error);
    if (!document.isArray()) {
        qDebug().noquote() << "[ModerationService] Error loading blocked users: " + error.errorString();
        return;
    }
    for (const QJsonValue &entry : document.array()) {
        if (entry.isObject()) {
            const QJsonValue idValue = entry.toObject().value(QStringLiteral("id"));
            const qint64 id = idValue.isDouble() ? idValue.toInteger() : 0;
            if (id >= 1)
                addEntry(id, entry.toObject());
        } else if (entry.isDouble() && entry.toInteger() >= 1) {
            addEntry(entry.toInteger(), std::nullopt);
        }
    }
}

void ModerationService::writeStored()
{
    if (!m_userId)
        return;
    QJsonArray array;
    for (const qint64 id : std::as_const(m_blockedIds))
        array.append(m_blockedUsers.value(id, QJsonObject{{QStringLiteral("id"), id}}));
    MediaPreferences::current().setValue(storageKey(*m_userId), QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)));
}

QCoro::Task<void> ModerationService::bindAccount(std::optional<qint64> userId)
{
    if (userId == m_userId && m_ready)
        co_return;
    ++m_generation;
    m_userId = userId;
    m_ready = false;
    m_blockedIds.clear();
    m_blockedUsers.clear();
    emit changed();
    if (!userId)
        co_return;
    readStored(*userId);
    if (m_userId != userId)
        co_return;
    m_ready = true;
    emit changed();
    co_await refreshBlocklist();
}

QCoro::Task<void> ModerationService::refreshBlocklist()
{
    if (!m_userId)
        co_return;
    const qint64 account = *m_userId;
    const quint64 generation = ++m_generation;
    const QString path = QStringLiteral("/api/v1/friends");
    const ApiResponse response = co_await ApiClient::get(path);
    if (!response.isSuccess() || m_userId != account || m_generation != generation)
        co_return;
    QList<qint64> ids;
    QHash<qint64, QJsonObject> users;
    for (const QJsonValue &value : response.jsonList()) {
        if (!value.isObject())
            continue;
        const QJsonObject friendship = value.toObject();
        if (friendship.value(QStringLiteral("status")).toString() != QLatin1String("blocked")
            || friendship.value(QStringLiteral("user_id")).toInteger() != account)
            continue;
        const QJsonValue friendId = friendship.value(QStringLiteral("friend_id"));
        if (!friendId.isDouble() || friendId.toInteger() < 1)
            continue;
        const qint64 id = friendId.toInteger();
        if (!ids.contains(id))
            ids.append(id);
        const QJsonValue record = friendship.value(QStringLiteral("friend"));
        users.insert(id, record.isObject() ? record.toObject() : QJsonObject{{QStringLiteral("id"), id}});
    }
    m_blockedIds = ids;
    m_blockedUsers = users;
    writeStored();
    if (m_userId == account && m_generation == generation)
        emit changed();
}

QCoro::Task<bool> ModerationService::blockUser(qint64 userId, std::optional<QString> avatarUrl,
                                               std::optional<QString> displayName, std::optional<QString> username)
{
    if (userId < 1 || !m_userId || userId == *m_userId)
        co_return false;
    const qint64 account = *m_userId;
    const quint64 generation = ++m_generation;
    const QString path = QStringLiteral("/api/v1/users/%1/block").arg(userId);
    const ApiResponse response = co_await ApiClient::post(path);
    // A 2xx is what the server did: it is applied unless another account took over meanwhile.
    if (!response.isSuccess() || m_userId != account)
        co_return false;
    Q_UNUSED(generation)
    const QString name = username.value_or(QString());
    const QString display = displayName && !displayName->isEmpty() ? *displayName : name;
    addEntry(userId, QJsonObject{{QStringLiteral("id"), userId},
                                 {QStringLiteral("username"), name},
                                 {QStringLiteral("display_name"), display},
                                 {QStringLiteral("avatar_url"), avatarUrl.value_or(QString())},
                                 {QStringLiteral("blocked_at"), moderationLocalNow()}});
    writeStored();
    emit changed();
    co_return true;
}

QCoro::Task<bool> ModerationService::unblockUser(qint64 userId)
{
    if (!m_userId || !m_blockedIds.contains(userId))
        co_return false;
    const qint64 account = *m_userId;
    ++m_generation;
    const QString path = QStringLiteral("/api/v1/users/%1/block").arg(userId);
    const ApiResponse response = co_await ApiClient::del(path);
    if (!response.isSuccess() || m_userId != account)
        co_return false;
    m_blockedIds.removeAll(userId);
    m_blockedUsers.remove(userId);
    writeStored();
    emit changed();
    co_return true;
}

QList<QJsonObject> ModerationService::getBlockedUsersList() const
{
    QList<QJsonObject> list;
    for (const qint64 id : m_blockedIds) {
        const QJsonObject record = m_blockedUsers.value(id);
        const QString username = moderationTrimmedText(record, "username");
        const QString display = moderationTrimmedText(record, "display_name");
        const QString blockedAt = record.value(QStringLiteral("blocked_at")).toString();
        list.append(QJsonObject{{QStringLiteral("id"), id},
                                {QStringLiteral("username"), username},
                                {QStringLiteral("display_name"), display.isEmpty() ? username : display},
                                {QStringLiteral("avatar_url"), record.value(QStringLiteral("avatar_url")).toString()},
                                {QStringLiteral("blocked_at"), blockedAt.isEmpty() ? moderationLocalNow() : blockedAt}});
    }
    return list;
}

QCoro::Task<ReportSubmissionResult> ModerationService::submitReport(ReportRequest report)
{
    const QString path = QStringLiteral("/api/v1/reports");
    const std::optional<QJsonValue> body = QJsonValue(report.toJson());
    const ApiResponse response = co_await ApiClient::post(path, body);
    ReportSubmissionResult result;
    // Any 2xx means the server took the report.
    if (response.isSuccess()) {
        result.success = true;
        co_return result;
    }
    if (response.statusCode() == 429) {
        result.rateLimited = true;
        co_return result;
    }
    if (response.statusCode() == 0) {
        result.error = response.errorMessage();
        qDebug().noquote() << "[ModerationService] Error submitting report: " + response.error().value_or(QString());
        co_return result;
    }
    const QJsonValue error = response.json().value(QStringLiteral("error"));
    if (!error.isUndefined() && !error.isNull())
        result.error = error.isString() ? error.toString() : QString::fromUtf8(QJsonDocument(QJsonArray{error}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    co_return result;
}
