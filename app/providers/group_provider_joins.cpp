#include "providers/group_provider.h"

#include "services/api_address.h"
#include "services/api_client.h"
#include "views/chat/embeds/embed_card_support.h"
#include "views/chat/embeds/group_embed_card.h"

#include <QPointer>

namespace {
QPointer<GroupProvider> &currentGroupStore()
{
    static QPointer<GroupProvider> store;
    return store;
}
} // namespace

GroupProvider::GroupProvider(QObject *parent) : QObject(parent)
{
    currentGroupStore() = this;
}

GroupProvider::~GroupProvider() = default;

GroupProvider *GroupProvider::current()
{
    return currentGroupStore();
}

std::optional<AcademyGroup> GroupProvider::getGroupRecord(qint64 groupId) const
{
    if (groupId < 1 || m_deleted.contains(groupId))
        return std::nullopt;
    const auto it = m_records.constFind(groupId);
    return it == m_records.cend() ? std::nullopt : std::optional<AcademyGroup>(*it);
}

void GroupProvider::markGroupDeleted(qint64 groupId)
{
    m_deleted.insert(groupId);
    m_records.remove(groupId);
    GroupEmbedCard::invalidate(groupId);
    emit changed();
}

void GroupProvider::groupChanged(qint64 groupId)
{
    GroupEmbedCard::invalidate(groupId);
    emit changed();
}

void GroupProvider::storeJoined(const AcademyGroup &group)
{
    AcademyGroup joined = group;
    joined.isMember = true;
    m_records.insert(joined.id, joined);
}

QCoro::Task<bool> GroupProvider::acceptGroupInvite(QString code)
{
    QPointer<GroupProvider> self(this);
    m_lastError.clear();
    const QString trimmed = code.trimmed();
    if (!EmbedCardSupport::isValidCode(trimmed)) {
        m_lastError = QString();
        emit changed();
        co_return false;
    }
    const QString path = QStringLiteral("/api/v1/group-invites/") + ApiAddress::pathSegment(trimmed) + QStringLiteral("/accept");
    const ApiResponse response = co_await ApiClient::post(path);
    if (!self)
        co_return false;
    if (!response.isSuccess()) {
        m_lastError = response.errorMessage();
        emit changed();
        co_return false;
    }
    const QJsonObject json = response.json();
    const QJsonObject groupJson = json.value(QStringLiteral("group")).isObject() ? json.value(QStringLiteral("group")).toObject() : json;
    const AcademyGroup group = AcademyGroup::fromJson(groupJson);
    if (group.id >= 1) {
        storeJoined(group);
        GroupEmbedCard::invalidate(group.id);
    }
    emit changed();
    co_return true;
}

QCoro::Task<bool> GroupProvider::joinGroup(qint64 groupId, QString inviteCode)
{
    QPointer<GroupProvider> self(this);
    m_lastError.clear();
    QString path = QStringLiteral("/api/v1/groups/") + QString::number(groupId) + QStringLiteral("/join");
    const QString trimmed = inviteCode.trimmed();
    if (!trimmed.isEmpty())
        path += QStringLiteral("?") + ApiAddress::encodeQuery({{QStringLiteral("invite"), trimmed}});
    const ApiResponse response = co_await ApiClient::post(path);
    if (!self)
        co_return false;
    if (!response.isSuccess()) {
        m_lastError = response.errorMessage();
        emit changed();
        co_return false;
    }
    const QJsonObject json = response.json();
    const QJsonObject groupJson = json.value(QStringLiteral("group")).isObject() ? json.value(QStringLiteral("group")).toObject() : json;
    AcademyGroup group = AcademyGroup::fromJson(groupJson);
    if (group.id < 1) {
        if (const std::optional<AcademyGroup> known = getGroupRecord(groupId))
            group = known->copyWith(true, known->memberCount + 1);
    }
    if (group.id >= 1)
        storeJoined(group);
    GroupEmbedCard::invalidate(groupId);
    emit changed();
    co_return true;
}
