#include "providers/academy_provider.h"

#include "l10n/app_localizations.h"
#include "models/json_read.h"
#include "models/ws_event.h"
#include "providers/academy_rules.h"
#include "providers/auth_provider.h"
#include "services/api_client.h"
#include "services/websocket_service.h"
#include "services/ws_resync.h"

#include <QCoroSignal>
#include <QDebug>
#include <QJsonArray>

namespace {
AcademyProvider *g_currentAcademyProvider = nullptr;

using L = QLatin1StringView;

QString academyPath(qint64 academyId, const char *rest = nullptr)
{
    QString path = QStringLiteral("/api/v1/academies/%1").arg(academyId);
    if (rest)
        path += QLatin1Char('/') + QLatin1StringView(rest);
    return path;
}

// A 2xx body that is not a JSON list reads as an empty list; elements that are not objects are skipped.
QList<QJsonObject> academyListObjects(const ApiResponse &response)
{
    QList<QJsonObject> out;
    for (const QJsonValue &v : response.jsonList()) {
        if (v.isObject())
            out.append(v.toObject());
    }
    return out;
}

std::optional<qint64> academyIdIn(const QJsonObject &data, std::initializer_list<QLatin1StringView> keys)
{
    return JsonRead::int64(JsonRead::first(data, keys));
}
} // namespace

AcademyProvider::AcademyProvider(QObject *parent) : AcademyProvider(Dependencies{}, parent) {}

AcademyProvider::AcademyProvider(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_deps(std::move(dependencies)), m_model(new AcademyListModel(this))
{
    g_currentAcademyProvider = this;
}

AcademyProvider::~AcademyProvider()
{
    dispose();
}

AcademyProvider *AcademyProvider::current()
{
    return g_currentAcademyProvider;
}

AppTimer &AcademyProvider::timer() const
{
    return m_deps.timer ? *m_deps.timer : AppTimer::current();
}

qint64 AcademyProvider::signedInUserId() const
{
    if (m_deps.currentUserId)
        return m_deps.currentUserId();
    const AuthProvider *auth = AuthProvider::current();
    return auth && auth->currentUser() ? auth->currentUser()->id : 0;
}

QString AcademyProvider::limitMessage() const
{
    return AppLocalizations::current().academyMembershipLimitReached();
}

void AcademyProvider::init(WebSocketService *socket)
{
    QObject::disconnect(m_eventConnection);
    QObject::disconnect(m_resyncConnection);
    m_socket = socket;
    if (!socket || m_disposed)
        return;
    m_eventConnection = connect(socket, &WebSocketService::events, this, &AcademyProvider::onWsEvent);
    m_resyncConnection = connect(socket, &WebSocketService::resyncNeeded, this, &AcademyProvider::onResync);
}

void AcademyProvider::notify()
{
    if (m_disposed)
        return;
    m_model->assign(m_academies, m_selectedAcademy ? m_selectedAcademy->id : 0);
    emit changed();
}

void AcademyProvider::syncJoinedIds()
{
    m_joinedIds.clear();
    for (const Academy &a : m_academies)
        m_joinedIds.insert(a.id);
}

void AcademyProvider::clear()
{
    if (m_categoriesRefreshTimer)
        timer().cancel(std::exchange(m_categoriesRefreshTimer, 0));
    ++m_fetchGeneration;
    ++m_discoverGeneration;
    ++m_clearEpoch;
    m_academies.clear();
    m_joinedIds.clear();
    m_categories.clear();
    m_discoverCache.clear();
    m_discoverOrder.clear();
    m_discoverInFlight.clear();
    m_selectedAcademy.reset();
    m_categoriesLoaded = false;
    m_isLoading = false;
    m_hasLoaded = false;
    m_loadedFromServer = false;
    m_categoriesInFlight.reset();
    m_storedTotalPublicAcademies = 0;
    m_error.reset();
    notify();
}

void AcademyProvider::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    if (g_currentAcademyProvider == this)
        g_currentAcademyProvider = nullptr;
    ++m_fetchGeneration;
    if (m_categoriesRefreshTimer)
        timer().cancel(std::exchange(m_categoriesRefreshTimer, 0));
    QObject::disconnect(m_eventConnection);
    QObject::disconnect(m_resyncConnection);
}

// ---- The joined list.

QCoro::Task<std::optional<ApiResponse>> AcademyProvider::fetchAcademies(FetchOptions options)
{
    if (m_disposed)
        co_return std::nullopt;
    QPointer<AcademyProvider> self(this);
    const int generation = ++m_fetchGeneration;
    if (!options.silent || (!m_hasLoaded && m_academies.isEmpty())) {
        m_isLoading = true;
        notify();
    }
    ApiGetOptions get;
    get.bypassOfflineGate = options.bypassOfflineGate;
    get.maxTransientRetries = options.maxTransientRetries;
    const QString path = QStringLiteral("/api/v1/users/@me/academies");
    const ApiResponse response = co_await ApiClient::get(path, get);
    if (!self || m_disposed || generation != m_fetchGeneration)
        co_return response; // a newer load or clear owns the state
    if (response.isSuccess()) {
        QList<Academy> parsed;
        for (const QJsonObject &membership : academyListObjects(response)) {
            const QJsonValue academy = membership.value(L("academy"));
            if (academy.isObject())
                parsed.append(Academy::fromJson(academy.toObject()));
        }
        m_academies = std::move(parsed);
        syncJoinedIds();
        m_selectedAcademy = AcademyRules::selectAfterLoad(m_academies, m_selectedAcademy);
        if (!response.fromCache())
            m_loadedFromServer = true;
        m_error.reset();
    } else {
        m_error = response.errorMessage();
        qDebug() << "[AcademyProvider] Joined academies failed with status" << response.statusCode();
        if (response.statusCode() == 401) {
            if (m_deps.sessionExpired)
                m_deps.sessionExpired();
            else if (AuthProvider *auth = AuthProvider::current())
                auth->handleSessionExpired();
        }
    }
    if (self && !m_disposed) {
        m_hasLoaded = true;
        m_isLoading = false;
        notify();
    }
    co_return response;
}

void AcademyProvider::selectAcademy(const std::optional<Academy> &academy)
{
    const bool same = academy.has_value() == m_selectedAcademy.has_value()
        && (!academy || (academy->id == m_selectedAcademy->id
                         && academy->toJson().toJsonValue() == m_selectedAcademy->toJson().toJsonValue()));
    if (same)
        return;
    m_selectedAcademy = academy;
    notify();
}

void AcademyProvider::selectAcademyById(const QString &academyId)
{
    bool ok = false;
    const qint64 id = academyId.toLongLong(&ok);
    if (!ok)
        return;
    if (const auto academy = getAcademyById(id))
        selectAcademy(academy);
}

std::optional<Academy> AcademyProvider::getAcademyById(qint64 academyId) const
{
    if (academyId < 1)
        return std::nullopt;
    if (m_selectedAcademy && m_selectedAcademy->id == academyId)
        return m_selectedAcademy;
    for (const Academy &a : m_academies) {
        if (a.id == academyId)
            return a;
    }
    return std::nullopt;
}

void AcademyProvider::subscribeSocketTo(qint64 academyId)
{
    if (m_socket)
        m_socket->subscribeToAcademies({academyId});
}

// ---- Writes.

QCoro::Task<std::optional<Academy>> AcademyProvider::createAcademy(CreateInput input)
{
    if (m_disposed)
        co_return std::nullopt;
    if (AcademyRules::membershipLimitReached(m_academies.size())) {
        m_error = limitMessage();
        notify();
        co_return std::nullopt;
    }
    QPointer<AcademyProvider> self(this);
    const int epoch = m_clearEpoch;
    QJsonObject body{{QStringLiteral("name"), input.name},
                     {QStringLiteral("description"), input.description},
                     {QStringLiteral("is_public"), input.isPublic}};
    const QString category = input.category.trimmed();
    if (!category.isEmpty())
        body.insert(QStringLiteral("category"), category);
    const QString path = QStringLiteral("/api/v1/academies");
    const std::optional<QJsonValue> payload(body);
    const std::optional<QString> noToken;
    const ApiResponse response = co_await ApiClient::post(path, payload, noToken);
    if (!self || m_disposed || epoch != m_clearEpoch)
        co_return std::nullopt;
    if (!response.isSuccess()) {
        m_error = response.errorMessage();
        notify();
        co_return std::nullopt;
    }
    const Academy created = Academy::fromJson(response.json());
    if (created.id < 1) {
        // A success without an academy would put a record with id 0 in the list.
        m_error = AppLocalizations::current().actionFailedTryAgain();
        notify();
        co_return std::nullopt;
    }
    replaceJoined(created);
    subscribeSocketTo(created.id);
    notify();
    if (input.isPublic)
        scheduleCategoriesRefresh();
    co_return created;
}

void AcademyProvider::replaceJoined(const Academy &academy)
{
    bool replaced = false;
    for (Academy &a : m_academies) {
        if (a.id == academy.id) {
            a = academy;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        m_academies.append(academy);
    syncJoinedIds();
}

QCoro::Task<bool> AcademyProvider::joinAcademy(qint64 academyId)
{
    if (m_disposed)
        co_return false;
    if (AcademyRules::membershipLimitReached(m_academies.size(), isMember(academyId))) {
        m_error = limitMessage();
        notify();
        co_return false;
    }
    QPointer<AcademyProvider> self(this);
    const QString path = academyPath(academyId, "members");
    const std::optional<QJsonValue> noBody;
    const std::optional<QString> noToken;
    const ApiResponse response = co_await ApiClient::post(path, noBody, noToken);
    if (!self || m_disposed)
        co_return false;
    if (response.isSuccess()) {
        co_await fetchAcademies();
    } else if (AcademyRules::isAlreadyMemberAnswer(response.statusCode(), response.body())) {
        co_await fetchAcademies();
        if (!self || m_disposed || !isMember(academyId))
            co_return false;
    } else {
        co_return false;
    }
    if (!self || m_disposed)
        co_return false;
    subscribeSocketTo(academyId);
    co_return true;
}

QCoro::Task<bool> AcademyProvider::leaveAcademy(qint64 academyId)
{
    if (m_disposed)
        co_return false;
    QPointer<AcademyProvider> self(this);
    const int epoch = m_clearEpoch;
    const QString path = academyPath(academyId, "members/@me");
    const std::optional<QJsonValue> noBody;
    const ApiQueryParams noQuery;
    const ApiResponse response = co_await ApiClient::del(path, noBody, noQuery);
    if (!self || m_disposed || epoch != m_clearEpoch || !response.isSuccess())
        co_return false;
    dropAcademy(academyId);
    co_return true;
}

void AcademyProvider::dropAcademy(qint64 academyId)
{
    m_academies.removeIf([academyId](const Academy &a) { return a.id == academyId; });
    syncJoinedIds();
    if (m_selectedAcademy && m_selectedAcademy->id == academyId)
        m_selectedAcademy = m_academies.isEmpty() ? std::nullopt : std::optional<Academy>(m_academies.first());
    notify();
}

// ---- Discovery.

QCoro::Task<AcademyDiscoverResult> AcademyProvider::discoverAcademies(std::optional<QString> category,
                                                                      std::optional<QString> query, QString sort)
{
    const QString key = AcademyRules::discoverCacheKey(category, sort, query);
    std::shared_ptr<AcademySharedFlight> flight = m_discoverInFlight.value(key);
    if (!flight) {
        flight = std::make_shared<AcademySharedFlight>();
        m_discoverInFlight.insert(key, flight);
        runDiscover(key, category, query, sort, flight);
    }
    if (!flight->done)
        co_await qCoro(flight.get(), &AcademySharedFlight::settled);
    // A copy: other callers of the same flight read it too.
    AcademyDiscoverResult result = flight->discover;
    co_return result;
}

QCoro::Task<void> AcademyProvider::runDiscover(QString key, std::optional<QString> category, std::optional<QString> query,
                                               QString sort, std::shared_ptr<AcademySharedFlight> flight)
{
    QPointer<AcademyProvider> self(this);
    const int generation = m_discoverGeneration;
    ApiGetOptions get;
    get.queryParams = AcademyRules::discoverQuery(category, query, sort);
    const QString path = QStringLiteral("/api/v1/academies/discover");
    const ApiResponse response = co_await ApiClient::get(path, get);
    AcademyDiscoverResult result;
    if (response.isSuccess()) {
        result.ok = true;
        for (const QJsonObject &o : academyListObjects(response))
            result.academies.append(Academy::fromJson(o));
        if (self && !m_disposed && generation == m_discoverGeneration) {
            m_discoverOrder.removeAll(key);
            m_discoverOrder.append(key);
            m_discoverCache.insert(key, result.academies);
            while (m_discoverOrder.size() > AcademyRules::kDiscoverCacheSize)
                m_discoverCache.remove(m_discoverOrder.takeFirst());
        }
    } else {
        result.error = response.errorMessage();
        if (result.error.isEmpty())
            result.error = QStringLiteral("Request failed");
    }
    if (self && m_discoverInFlight.value(key) == flight)
        m_discoverInFlight.remove(key);
    flight->discover = std::move(result);
    flight->finish();
}

std::optional<QList<Academy>> AcademyProvider::getCachedDiscover(const std::optional<QString> &category, const QString &sort,
                                                                 const std::optional<QString> &query) const
{
    const auto it = m_discoverCache.constFind(AcademyRules::discoverCacheKey(category, sort, query));
    if (it == m_discoverCache.cend())
        return std::nullopt;
    return it.value();
}

// ---- Categories.

QCoro::Task<QList<AcademyCategory>> AcademyProvider::fetchCategories()
{
    if (m_disposed) {
        QList<AcademyCategory> held = m_categories;
        co_return held;
    }
    std::shared_ptr<AcademySharedFlight> flight = m_categoriesInFlight;
    if (!flight) {
        flight = std::make_shared<AcademySharedFlight>();
        m_categoriesInFlight = flight;
        runCategories(flight);
    }
    if (!flight->done)
        co_await qCoro(flight.get(), &AcademySharedFlight::settled);
    QList<AcademyCategory> result = flight->categories;
    co_return result;
}

QCoro::Task<void> AcademyProvider::runCategories(std::shared_ptr<AcademySharedFlight> flight)
{
    QPointer<AcademyProvider> self(this);
    const int epoch = m_clearEpoch;
    const QString path = QStringLiteral("/api/v1/academies/categories");
    const ApiGetOptions get;
    const ApiResponse response = co_await ApiClient::get(path, get);
    const bool current = self && !m_disposed && epoch == m_clearEpoch;
    if (current && response.isSuccess()) {
        QList<AcademyCategory> parsed;
        for (const QJsonObject &o : academyListObjects(response))
            parsed.append(AcademyCategory::fromJson(o));
        m_categories = AcademyCategory::normalizeOrder(parsed);
        m_storedTotalPublicAcademies =
            AcademyRules::totalFromHeader(response.header(QStringLiteral("x-total-public-academies")), m_categories);
        m_categoriesLoaded = true;
        notify();
    }
    if (self) {
        flight->categories = m_categories;
        if (m_categoriesInFlight == flight)
            m_categoriesInFlight.reset();
    }
    flight->finish();
}

void AcademyProvider::scheduleCategoriesRefresh()
{
    if (m_disposed)
        return;
    if (m_categoriesRefreshTimer)
        timer().cancel(m_categoriesRefreshTimer);
    QPointer<AcademyProvider> self(this);
    m_categoriesRefreshTimer = timer().schedule(categoriesRefreshDelayMs, [self] {
        if (!self || self->m_disposed)
            return;
        self->m_categoriesRefreshTimer = 0;
        self->fetchCategories();
    });
}

qint64 AcademyProvider::totalPublicAcademies() const
{
    return m_storedTotalPublicAcademies > 0 ? m_storedTotalPublicAcademies : AcademyRules::sumOfCounts(m_categories);
}

// ---- Socket events.

void AcademyProvider::onResync(const WsResync &)
{
    // Events may have been missed: discovery results may be stale and the joined list too.
    if (m_disposed)
        return;
    ++m_discoverGeneration;
    m_discoverCache.clear();
    m_discoverOrder.clear();
    fetchAcademies(FetchOptions{.silent = true});
}

void AcademyProvider::invalidateDiscovery(const WsEvent &event)
{
    ++m_discoverGeneration;
    m_discoverCache.clear();
    m_discoverOrder.clear();
    if (!m_disposed)
        emit discoverEvent(event);
}

void AcademyProvider::mergeInto(qint64 academyId, const QJsonObject &data)
{
    for (const Academy &a : std::as_const(m_academies)) {
        if (a.id != academyId)
            continue;
        QJsonObject json = a.toJson().toJsonObject();
        for (auto it = data.constBegin(); it != data.constEnd(); ++it)
            json.insert(it.key(), it.value());
        json.insert(QStringLiteral("id"), academyId);
        const Academy merged = Academy::fromJson(json);
        replaceJoined(merged);
        if (m_selectedAcademy && m_selectedAcademy->id == academyId)
            m_selectedAcademy = merged;
        notify();
        return;
    }
}

void AcademyProvider::onWsEvent(const WsEvent &event)
{
    if (m_disposed)
        return;
    const QString &t = event.t;
    const QJsonObject data = event.d.value_or(QJsonObject());
    if (t == L("READY")) {
        if (!(JsonRead::boolean(data.value(L("was_seamless_handoff")), false) && !m_academies.isEmpty()))
            fetchAcademies(FetchOptions{.silent = true});
    } else if (t == L("MEMBER_JOIN")) {
        handleMembership(event, true);
    } else if (t == L("MEMBER_LEAVE")) {
        handleMembership(event, false);
    } else if (t == L("ACADEMY_UPDATE")) {
        invalidateDiscovery(event);
        const std::optional<qint64> id = academyIdIn(data, {L("id"), L("academy_id")});
        if (event.d && id && isMember(*id))
            mergeInto(*id, data);
    } else if (t == L("ACADEMY_ONBOARDING_UPDATE")) {
        handleOnboarding(data);
    } else if (t == L("ACADEMY_TEACHING_UPDATE")) {
        handleTeaching(data);
    } else if (t == L("ACADEMY_DELETE")) {
        invalidateDiscovery(event);
        scheduleCategoriesRefresh();
        if (const std::optional<qint64> id = academyIdIn(data, {L("academy_id"), L("id")}))
            dropAcademy(*id);
    } else if (t == L("DISCOVER_UPDATE")) {
        handleDiscoverUpdate(event);
    } else if (t == L("VOICE_STATE_UPDATE")) {
        emit discoverEvent(event);
    } else if (t == L("ACADEMY_FINANCE_UPDATE") || t == L("academy_finance_update")) {
        handleFinance(data);
    }
}

void AcademyProvider::handleMembership(const WsEvent &event, bool joined)
{
    const qint64 me = signedInUserId();
    if (me <= 0 || !event.d)
        return;
    if (JsonRead::int64(event.d->value(L("user_id")), 0) != me)
        return;
    const std::optional<qint64> academyId = JsonRead::int64(event.d->value(L("academy_id")));
    if (joined) {
        if (!academyId || !isMember(*academyId))
            fetchAcademies(FetchOptions{.silent = true});
    } else if (academyId && isMember(*academyId)) {
        dropAcademy(*academyId);
    }
}

void AcademyProvider::handleOnboarding(const QJsonObject &data)
{
    const std::optional<qint64> id = academyIdIn(data, {L("academy_id")});
    const std::optional<Academy> academy = id && isMember(*id) ? getAcademyById(*id) : std::nullopt;
    if (!academy)
        return;
    Academy::Changes changes;
    changes.onboardingEnabled = JsonRead::boolean(data.value(L("enabled")));
    changes.newMemberBadgeEnabled = JsonRead::boolean(data.value(L("new_member_badge_enabled")));
    if (const auto days = JsonRead::int64(data.value(L("new_member_days"))))
        changes.newMemberDays = std::clamp<qint64>(*days, 1, 30);
    const Academy updated = academy->copyWith(changes);
    replaceJoined(updated);
    if (m_selectedAcademy && m_selectedAcademy->id == updated.id)
        m_selectedAcademy = updated;
    notify();
}

void AcademyProvider::handleTeaching(const QJsonObject &data)
{
    const std::optional<qint64> id = academyIdIn(data, {L("academy_id")});
    const std::optional<Academy> academy = id && isMember(*id) ? getAcademyById(*id) : std::nullopt;
    if (!academy)
        return;
    const QJsonObject config = JsonRead::object(data.value(L("config")));
    const auto flagOf = [&](QLatin1StringView key) {
        const std::optional<bool> direct = JsonRead::boolean(data.value(key));
        return direct ? direct : JsonRead::boolean(config.value(key));
    };
    Academy::Changes changes;
    changes.gradebookEnabled = flagOf(L("gradebook_enabled"));
    changes.feedbackEnabled = flagOf(L("feedback_enabled"));
    const Academy updated = academy->copyWith(changes);
    replaceJoined(updated);
    if (m_selectedAcademy && m_selectedAcademy->id == updated.id)
        m_selectedAcademy = updated;
    notify();
}

void AcademyProvider::handleFinance(const QJsonObject &data)
{
    const std::optional<qint64> id = academyIdIn(data, {L("academy_id")});
    const std::optional<Academy> academy = id && isMember(*id) ? getAcademyById(*id) : std::nullopt;
    if (!academy)
        return;
    Academy::Changes changes;
    changes.emeralds = JsonRead::int64(JsonRead::first(data, {L("emeralds"), L("active_emeralds"), L("balance")}));
    changes.pendingEmeralds = JsonRead::int64(
        JsonRead::first(data, {L("pending_emeralds"), L("pending"), L("pending_balance"), L("escrow_emeralds")}));
    const Academy updated = academy->copyWith(changes);
    replaceJoined(updated);
    if (m_selectedAcademy && m_selectedAcademy->id == updated.id)
        m_selectedAcademy = updated;
    notify();
    qDebug().noquote() << "[AcademyProvider] Real-time finance updated for academy " + updated.idText()
                              + QStringLiteral(": emeralds=%1, pending=%2").arg(updated.emeralds).arg(updated.pendingEmeralds);
}

void AcademyProvider::handleDiscoverUpdate(const WsEvent &event)
{
    invalidateDiscovery(event);
    const QJsonObject data = event.d.value_or(QJsonObject());
    const QString action = JsonRead::string(data.value(L("action")), QString());
    if (action == L("categories_changed") || action == L("academy_upsert") || action == L("academy_remove"))
        scheduleCategoriesRefresh();
    if (action == L("academy_upsert")) {
        const QJsonValue academy = data.value(L("academy"));
        if (!academy.isObject())
            return;
        const std::optional<qint64> id = JsonRead::int64(academy.toObject().value(L("id")));
        if (id && isMember(*id))
            mergeInto(*id, academy.toObject());
    }
}
