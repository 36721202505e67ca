#include "providers/member_provider.h"

#include "models/json_read.h"
#include "models/ws_event.h"
#include "providers/presence_provider.h"
#include "services/api_client.h"
#include "services/websocket_service.h"
#include "services/ws_resync.h"

#include <QCoroSignal>
#include <QDebug>
#include <QJSEngine>
#include <QJsonArray>
#include <QPointer>
#include <exception>

namespace {
using namespace Qt::StringLiterals;

QPointer<MemberProvider> &currentMemberProvider()
{
    static QPointer<MemberProvider> store;
    return store;
}

QString membersPath(qint64 academyId)
{
    return u"/api/v1/academies/%1/members"_s.arg(academyId);
}

qint64 memberNumber(const QJsonObject &data, QLatin1StringView key)
{
    return JsonRead::int64(data.value(key), 0);
}

std::optional<qint64> memberAcademyIdFromText(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok && id > 0 ? std::optional<qint64>(id) : std::nullopt;
}

// An update laid over the held member: the event's fields, except what it leaves out.
Member mergedMember(const Member &held, const Member &incoming, const QJsonObject &data)
{
    Member out = incoming;
    if (!out.user)
        out.user = held.user;
    if (!(data.contains("joined_at"_L1) && incoming.hasJoinedAt)) {
        out.joinedAt = held.joinedAt;
        out.hasJoinedAt = held.hasJoinedAt;
    }
    const bool hasRoles = data.contains("roles"_L1);
    if (!hasRoles)
        out.roles = held.roles;
    if (!data.contains("role_ids"_L1) && !hasRoles)
        out.roleIds = held.roleIds;
    if (!data.contains("effective_permissions"_L1))
        out.effectivePermissions = held.effectivePermissions;
    return out;
}
} // namespace

MemberProvider::MemberProvider(QObject *parent) : MemberProvider(Dependencies{}, parent) {}

MemberProvider::MemberProvider(Dependencies dependencies, QObject *parent) : QObject(parent), m_deps(dependencies)
{
    currentMemberProvider() = this;
}

MemberProvider::~MemberProvider() { dispose(); }

MemberProvider *MemberProvider::current() { return currentMemberProvider(); }

AppTimer &MemberProvider::timer() const
{
    return m_deps.timer ? *m_deps.timer : AppTimer::current();
}

void MemberProvider::init(WebSocketService *socket)
{
    QObject::disconnect(m_eventConnection);
    QObject::disconnect(m_resyncConnection);
    if (!socket || m_disposed)
        return;
    m_eventConnection = connect(socket, &WebSocketService::events, this, &MemberProvider::onWsEvent);
    m_resyncConnection = connect(socket, &WebSocketService::resyncNeeded, this, &MemberProvider::onResync);
}

void MemberProvider::notify()
{
    if (m_disposed)
        return;
    ++m_revision;
    emit changed();
}

void MemberProvider::clear()
{
    // Loads still out are dropped when they answer.
    for (auto it = m_requestNumbers.begin(); it != m_requestNumbers.end(); ++it)
        ++it.value();
    m_inFlight.clear();
    for (AppTimer::Id id : std::as_const(m_refreshTimers))
        timer().cancel(id);
    m_refreshTimers.clear();
    m_currentAcademyId.reset();
    for (MemberListModel *model : std::as_const(m_models))
        model->assign({});
    m_listAcademyIds.clear();
    m_indexByAcademy.clear();
    m_loadedAcademyIds.clear();
    m_loadingByAcademy.clear();
    notify();
}

void MemberProvider::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    for (AppTimer::Id id : std::as_const(m_refreshTimers))
        timer().cancel(id);
    m_refreshTimers.clear();
    for (auto it = m_requestNumbers.begin(); it != m_requestNumbers.end(); ++it)
        ++it.value();
    QObject::disconnect(m_eventConnection);
    QObject::disconnect(m_resyncConnection);
    if (currentMemberProvider() == this)
        currentMemberProvider() = nullptr;
}

MemberListModel *MemberProvider::model(qint64 academyId)
{
    MemberListModel *&model = m_models[academyId];
    if (!model) {
        model = new MemberListModel(academyId, this);
        QJSEngine::setObjectOwnership(model, QJSEngine::CppOwnership);
    }
    return model;
}

// ---- Loading.

QCoro::Task<void> MemberProvider::fetchMembers(qint64 academyId)
{
    if (m_disposed)
        co_return;
    m_currentAcademyId = academyId;
    co_await loadMembers(academyId);
}

QCoro::Task<void> MemberProvider::loadMembers(qint64 academyId)
{
    if (m_disposed)
        co_return;
    QPointer<MemberProvider> self(this);
    if (const std::shared_ptr<MemberFetch> running = m_inFlight.value(academyId)) {
        while (self && !running->done)
            co_await qCoro(this, &MemberProvider::fetchSettled);
        co_return;
    }
    const auto flight = std::make_shared<MemberFetch>();
    m_inFlight.insert(academyId, flight);
    co_await executeFetchMembers(academyId);
    flight->done = true;
    if (!self)
        co_return;
    if (m_inFlight.value(academyId) == flight)
        m_inFlight.remove(academyId);
    emit fetchSettled();
}

QCoro::Task<void> MemberProvider::executeFetchMembers(qint64 academyId)
{
    if (m_disposed)
        co_return;
    const int requestNumber = ++m_requestNumbers[academyId];
    if (!hasList(academyId)) {
        m_loadingByAcademy.insert(academyId, true);
        // Told once the caller's current work is done, not from inside its call.
        QMetaObject::invokeMethod(this, &MemberProvider::notify, Qt::QueuedConnection);
    }
    QPointer<MemberProvider> self(this);
    const QString path = membersPath(academyId);
    const ApiResponse response = co_await ApiClient::get(path);
    if (!self || m_disposed || m_requestNumbers.value(academyId) != requestNumber)
        co_return;
    if (response.isSuccess())
        applyMembersAnswer(academyId, response.decodedBody());
    else
        qDebug() << "[MemberProvider] Members of an academy failed with status" << response.statusCode();
    m_loadedAcademyIds.insert(academyId);
    m_loadingByAcademy.insert(academyId, false);
    notify();
}

void MemberProvider::applyMembersAnswer(qint64 academyId, const std::optional<QJsonValue> &body)
{
    // Parsed aside and swapped in whole; elements that are no object are skipped.
    QList<Member> members;
    QHash<qint64, QString> statuses;
    if (body && body->isArray()) {
        const QJsonArray items = body->toArray();
        members.reserve(items.size());
        statuses.reserve(items.size());
        for (const QJsonValue &item : items) {
            if (!item.isObject())
                continue;
            members.append(Member::fromJson(item.toObject()));
            const Member &m = members.constLast();
            if (m.user && m.userId > 0 && !m.user->status.isEmpty())
                statuses.insert(m.userId, m.user->status);
        }
    }
    model(academyId)->assign(members);
    m_listAcademyIds.insert(academyId);
    rebuildIndex(academyId);
    if (PresenceProvider *presence = PresenceProvider::current())
        presence->applyAuthoritativeStatuses(statuses);
}

void MemberProvider::rebuildIndex(qint64 academyId)
{
    if (!hasList(academyId)) {
        m_indexByAcademy.remove(academyId);
        return;
    }
    const QList<Member> &members = m_models.value(academyId)->members();
    QHash<qint64, int> index;
    index.reserve(members.size());
    for (int row = 0; row < members.size(); ++row)
        index.insert(members[row].userId, row);
    m_indexByAcademy.insert(academyId, std::move(index));
}

QList<Member> MemberProvider::getMembers(qint64 academyId) const
{
    if (!hasList(academyId))
        return {};
    return m_models.value(academyId)->members();
}

int MemberProvider::rowOfUser(qint64 academyId, qint64 userId) const
{
    const auto index = m_indexByAcademy.constFind(academyId);
    if (index == m_indexByAcademy.cend())
        return -1;
    return index->value(userId, -1);
}

std::optional<Member> MemberProvider::getMember(qint64 academyId, qint64 userId) const
{
    const int row = rowOfUser(academyId, userId);
    if (row < 0)
        return std::nullopt;
    return m_models.value(academyId)->members().at(row);
}

QHash<qint64, Member> MemberProvider::getMemberMap(qint64 academyId) const
{
    QHash<qint64, Member> out;
    const auto index = m_indexByAcademy.constFind(academyId);
    if (index == m_indexByAcademy.cend())
        return out;
    const QList<Member> &members = m_models.value(academyId)->members();
    out.reserve(index->size());
    for (auto it = index->cbegin(); it != index->cend(); ++it)
        out.insert(it.key(), members.at(it.value()));
    return out;
}

bool MemberProvider::removeUser(qint64 academyId, qint64 userId)
{
    if (!hasList(academyId))
        return false;
    MemberListModel *list = m_models.value(academyId);
    bool removed = false;
    for (int row = list->count() - 1; row >= 0; --row) {
        if (list->members().at(row).userId == userId) {
            list->removeAt(row);
            removed = true;
        }
    }
    rebuildIndex(academyId);
    return removed;
}

// ---- Moderation.

QCoro::Task<bool> MemberProvider::banMember(qint64 academyId, qint64 userId)
{
    return moderate(u"PATCH"_s, academyId, userId);
}

QCoro::Task<bool> MemberProvider::kickMember(qint64 academyId, qint64 userId)
{
    return moderate(u"DELETE"_s, academyId, userId);
}

QCoro::Task<bool> MemberProvider::moderate(QString method, qint64 academyId, qint64 userId)
{
    if (m_disposed)
        co_return false;
    QPointer<MemberProvider> self(this);
    const QString path = membersPath(academyId) + u'/' + QString::number(userId);
    const bool ban = method == "PATCH"_L1;
    ApiResponse response;
    if (ban) {
        QJsonObject body{{u"is_banned"_s, true}};
        response = co_await ApiClient::patch(path, body);
    } else {
        response = co_await ApiClient::del(path);
    }
    if (!self || m_disposed)
        co_return false;
    if (!response.isSuccess()) {
        m_moderationError = response.errorMessage();
        co_return false;
    }
    m_moderationError.reset();
    removeUser(academyId, userId);
    notify();
    co_return true;
}

// ---- Socket.

void MemberProvider::onWsEvent(const WsEvent &event)
{
    if (m_disposed)
        return;
    const QString &t = event.t;
    if (t == "READY"_L1) {
        handleReady(event.d && JsonRead::boolean(event.d->value("was_seamless_handoff"_L1), false));
        return;
    }
    if (!event.d)
        return;
    const QJsonObject &d = *event.d;
    if (t == "MEMBER_JOIN"_L1 || t == "ROLE_UPDATE"_L1 || t == "ROLE_DELETE"_L1) {
        const qint64 academyId = memberNumber(d, "academy_id"_L1);
        if (academyId > 0 && hasList(academyId))
            scheduleSilentRefresh(academyId);
    } else if (t == "MEMBER_LEAVE"_L1) {
        const qint64 academyId = memberNumber(d, "academy_id"_L1);
        const qint64 userId = memberNumber(d, "user_id"_L1);
        if (academyId > 0 && userId > 0 && removeUser(academyId, userId))
            notify();
    } else if (t == "MEMBER_UPDATE"_L1) {
        try {
            handleMemberUpdate(d);
        } catch (const std::exception &e) {
            qDebug() << "[MemberProvider] Error parsing memberUpdate: " << e.what();
        }
    } else if (t == "USER_UPDATE"_L1) {
        try {
            handleUserUpdate(d);
        } catch (const std::exception &e) {
            qDebug() << "[MemberProvider] Error parsing userUpdate: " << e.what();
        }
    }
}

void MemberProvider::onResync(const WsResync &resync)
{
    // Events may have been missed: what is shown loads again, quietly.
    if (!m_disposed)
        handleReady(resync.seamlessHandoff);
}

void MemberProvider::handleReady(bool seamless)
{
    if (seamless && !m_listAcademyIds.isEmpty())
        return;
    for (qint64 academyId : std::as_const(m_listAcademyIds)) {
        if (!m_currentAcademyId || *m_currentAcademyId == academyId)
            scheduleSilentRefresh(academyId);
        else
            m_loadedAcademyIds.remove(academyId); // its list stays until it loads again
    }
}

void MemberProvider::handleMemberUpdate(const QJsonObject &d)
{
    const std::optional<QString> action = JsonRead::string(d.value("action"_L1));
    const bool roleAction = action && (*action == "assign"_L1 || *action == "remove"_L1);
    if (!roleAction && d.contains("id"_L1)) {
        const Member incoming = Member::fromJson(d);
        const qint64 academyId = incoming.academyId;
        if (!hasList(academyId))
            return;
        MemberListModel *list = m_models.value(academyId);
        int found = -1;
        for (int row = 0; row < list->count(); ++row) {
            const Member &m = list->members().at(row);
            if ((incoming.id > 0 && m.id == incoming.id) || (m.userId == incoming.userId && m.academyId == academyId)) {
                found = row;
                break;
            }
        }
        if (found < 0 && !incoming.isBanned)
            list->append(incoming);
        else if (found >= 0 && incoming.isBanned)
            list->removeAt(found);
        else if (found >= 0)
            list->replaceAt(found, mergedMember(list->members().at(found), incoming, d));
        rebuildIndex(academyId);
        notify();
        return;
    }
    const qint64 academyId = memberNumber(d, "academy_id"_L1);
    if (academyId > 0 && hasList(academyId))
        scheduleSilentRefresh(academyId);
}

void MemberProvider::handleUserUpdate(const QJsonObject &d)
{
    qint64 userId = memberNumber(d, "id"_L1);
    if (userId == 0)
        userId = memberNumber(d, "user_id"_L1);
    if (userId <= 0)
        return;
    bool any = false;
    for (qint64 academyId : std::as_const(m_listAcademyIds)) {
        MemberListModel *list = m_models.value(academyId);
        for (int row = 0; row < list->count(); ++row) {
            const Member &m = list->members().at(row);
            if (m.userId != userId)
                continue;
            const User user = m.user ? m.user->mergeJson(d) : User::fromJson(d);
            list->replaceAt(row, m.copyWith({.user = user}));
            any = true;
        }
    }
    // Rows keep their places, so the indexes stay right.
    if (any)
        notify();
}

void MemberProvider::scheduleSilentRefresh(qint64 academyId)
{
    if (m_disposed)
        return;
    if (const AppTimer::Id previous = m_refreshTimers.take(academyId))
        timer().cancel(previous);
    QPointer<MemberProvider> self(this);
    m_refreshTimers.insert(academyId, timer().schedule(silentRefreshDelayMs, [self, academyId] {
        if (!self)
            return;
        self->m_refreshTimers.remove(academyId);
        // A quiet reload is no look at the academy: the current one stays the one the user opened.
        if (!self->m_disposed && self->hasList(academyId))
            self->loadMembers(academyId);
    }));
}

// ---- For views.

MemberListModel *MemberProvider::membersOf(const QString &academyId)
{
    const std::optional<qint64> id = memberAcademyIdFromText(academyId);
    return id ? model(*id) : nullptr;
}

void MemberProvider::fetch(const QString &academyId)
{
    if (const std::optional<qint64> id = memberAcademyIdFromText(academyId))
        fetchMembers(*id);
}

bool MemberProvider::loadingOf(const QString &academyId) const
{
    const std::optional<qint64> id = memberAcademyIdFromText(academyId);
    return id && isLoading(*id);
}
