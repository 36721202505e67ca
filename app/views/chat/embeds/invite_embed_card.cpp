#include "views/chat/embeds/invite_embed_card.h"

#include "config/app_haptics.h"
#include "l10n/app_localizations.h"
#include "providers/academy_provider.h"
#include "services/api_address.h"
#include "services/api_client.h"
#include "views/chat/embeds/embed_card_support.h"

#include <QRegularExpression>
#include <algorithm>
#include <limits>

using EmbedCardSupport::readInteger;
using EmbedCardSupport::readText;

InviteEmbedCard::InviteEmbedCard(QObject *parent)
    : QObject(parent), m_watch([this] { onNetworkReconnected(); })
{
}

InviteEmbedCard::~InviteEmbedCard()
{
    stopReconnectWatch();
}

EmbedPreviewCache<QJsonObject> &InviteEmbedCard::cache()
{
    static EmbedPreviewCache<QJsonObject> previews(kCacheCapacity);
    return previews;
}

std::optional<QJsonObject> InviteEmbedCard::getCached(const QString &key)
{
    return cache().get(key);
}

void InviteEmbedCard::setCache(const QString &key, const QJsonObject &invite)
{
    cache().set(key, invite);
}

void InviteEmbedCard::clearCache()
{
    cache().clear();
}

void InviteEmbedCard::setAcademyProvider(AcademyProvider *provider)
{
    m_academyOverride = provider;
    m_hasAcademyOverride = true;
}

AcademyProvider *InviteEmbedCard::academies() const
{
    return m_hasAcademyOverride ? m_academyOverride.data() : AcademyProvider::current();
}

// ---------------------------------------------------------------------------------------------
// Inputs

void InviteEmbedCard::setCode(const QString &code)
{
    setInputs(code, m_academyId);
}

void InviteEmbedCard::setAcademyId(std::optional<qint64> academyId)
{
    setInputs(m_code, academyId);
}

QString InviteEmbedCard::academyIdText() const
{
    return m_academyId ? QString::number(*m_academyId) : QString();
}

void InviteEmbedCard::setAcademyIdText(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    setAcademyId(ok ? std::optional<qint64>(id) : std::nullopt);
}

void InviteEmbedCard::setProminent(bool prominent)
{
    if (m_prominent == prominent)
        return;
    m_prominent = prominent;
    emit inputsChanged();
}

void InviteEmbedCard::setInputs(const QString &code, std::optional<qint64> academyId)
{
    if (m_started && code == m_code && academyId == m_academyId)
        return;
    m_code = code;
    m_academyId = academyId;
    emit inputsChanged();
    if (m_deferred)
        return;
    m_started = true;
    inputChanged();
}

void InviteEmbedCard::componentComplete()
{
    m_deferred = false;
    m_started = true;
    inputChanged();
}

void InviteEmbedCard::followAcademyStore()
{
    // The store notifies often; the card follows only its membership answer.
    disconnect(m_academyConnection);
    m_lastMember = member();
    if (AcademyProvider *store = academies()) {
        m_academyConnection = connect(store, &AcademyProvider::changed, this, [this] {
            const bool now = member();
            if (now == m_lastMember)
                return;
            m_lastMember = now;
            emit changed();
        });
    }
}

void InviteEmbedCard::inputChanged()
{
    stopReconnectWatch();
    m_invite.reset();
    m_error.reset();
    m_waitingForConnection = false;
    m_serverTrouble = false;
    m_joined = false;
    if (!applyCachedInvite()) {
        m_loading = true;
        loadInvite();
    }
    followAcademyStore();
    emit changed();
}

// ---------------------------------------------------------------------------------------------
// Derived values

QString InviteEmbedCard::cacheKey() const
{
    if (!m_code.isEmpty())
        return m_code;
    return QStringLiteral("academy_") + (m_academyId ? QString::number(*m_academyId) : QStringLiteral("null"));
}

std::optional<qint64> InviteEmbedCard::resolveAcademyId(const QJsonObject &invite, std::optional<qint64> fallback)
{
    if (const std::optional<qint64> id = readInteger(invite.value(QStringLiteral("academy_id"))))
        return id;
    if (const std::optional<qint64> id = readInteger(invite.value(QStringLiteral("academy")).toObject().value(QStringLiteral("id"))))
        return id;
    return fallback;
}

std::optional<qint64> InviteEmbedCard::resolvedAcademyId() const
{
    return resolveAcademyId(m_invite.value_or(QJsonObject()), m_academyId);
}

QString InviteEmbedCard::resolvedAcademyIdText() const
{
    const std::optional<qint64> id = resolvedAcademyId();
    return id && *id >= 1 ? QString::number(*id) : QString();
}

QJsonObject InviteEmbedCard::academyObject() const
{
    return m_invite ? m_invite->value(QStringLiteral("academy")).toObject() : QJsonObject();
}

bool InviteEmbedCard::member() const
{
    if (m_joined)
        return true;
    const std::optional<qint64> id = resolvedAcademyId();
    AcademyProvider *store = academies();
    return id && *id >= 1 && store && store->isMember(*id);
}

QString InviteEmbedCard::name() const
{
    const QString text = readText(academyObject().value(QStringLiteral("name")));
    return text.isEmpty() ? QStringLiteral("Korvel") : text;
}

QString InviteEmbedCard::initialsOf(const QString &name)
{
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(whitespace);
    QString out;
    for (int i = 0; i < words.size() && i < 2; ++i)
        out += EmbedCardSupport::firstGraphemeUpper(words.at(i));
    return out.toUpper();
}

QString InviteEmbedCard::initials() const
{
    return initialsOf(name());
}

QString InviteEmbedCard::iconUrl() const
{
    return readText(academyObject().value(QStringLiteral("icon_url")));
}

QString InviteEmbedCard::bannerUrl() const
{
    return readText(academyObject().value(QStringLiteral("banner_url")));
}

QString InviteEmbedCard::description() const
{
    return readText(academyObject().value(QStringLiteral("description"))).trimmed();
}

bool InviteEmbedCard::verified() const
{
    return academyObject().value(QStringLiteral("is_verified")).toBool(false);
}

int InviteEmbedCard::memberCount() const
{
    const std::optional<qint64> count = readInteger(academyObject().value(QStringLiteral("member_count")));
    return count ? int(std::clamp<qint64>(*count, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())) : 1;
}

QString InviteEmbedCard::errorText() const
{
    return m_error.value_or(AppLocalizations::current().invalidInviteDesc());
}

QString InviteEmbedCard::face() const
{
    if (m_loading)
        return QStringLiteral("skeleton");
    if (!m_error && m_invite)
        return QStringLiteral("preview");
    if (m_waitingForConnection)
        return QStringLiteral("waiting");
    return QStringLiteral("invalid");
}

QString InviteEmbedCard::faceKey() const
{
    const QString f = face();
    if (f == QLatin1String("skeleton"))
        return QStringLiteral("invite_skeleton");
    if (f == QLatin1String("preview")) {
        const std::optional<qint64> id = resolvedAcademyId();
        return QStringLiteral("invite_loaded_") + (id ? QString::number(*id) : QStringLiteral("null"));
    }
    if (f == QLatin1String("waiting"))
        return QStringLiteral("invite_connection_waiting");
    return QStringLiteral("invite_error");
}

// ---------------------------------------------------------------------------------------------
// Loading

bool InviteEmbedCard::applyCachedInvite()
{
    const std::optional<QJsonObject> cached = getCached(cacheKey());
    if (!cached)
        return false;
    takeInvite(*cached);
    return true;
}

void InviteEmbedCard::takeInvite(const QJsonObject &invite)
{
    m_invite = invite;
    m_loading = false;
    m_error.reset();
    m_waitingForConnection = false;
    m_serverTrouble = false;
    checkIfMember(invite);
}

void InviteEmbedCard::checkIfMember(const QJsonObject &data)
{
    const std::optional<qint64> id = resolveAcademyId(data, m_academyId);
    AcademyProvider *store = academies();
    if (id && *id >= 1 && store && store->isMember(*id))
        m_joined = true;
}

void InviteEmbedCard::loadInvite(bool forceLive)
{
    const bool hasCode = !m_code.isEmpty();
    const bool hasId = m_academyId && *m_academyId >= 1;
    // A code from someone else's text that is not a plain code, or nothing to load at all:
    // the invalid face at once, and no request.
    if ((hasCode && !EmbedCardSupport::isValidCode(m_code)) || (!hasCode && !hasId)) {
        stopReconnectWatch();
        m_loading = false;
        m_waitingForConnection = false;
        m_serverTrouble = false;
        m_error.reset();
        return;
    }
    EmbedCardSupport::detach(loadInviteTask(forceLive));
}

QCoro::Task<void> InviteEmbedCard::loadInviteTask(bool forceLive)
{
    QPointer<InviteEmbedCard> self(this);
    const QString key = cacheKey();
    if (!forceLive) {
        if (const std::optional<QJsonObject> cached = getCached(key)) {
            takeInvite(*cached);
            emit changed();
            co_return;
        }
    }
    ApiGetOptions options;
    options.bypassOfflineGate = forceLive || m_prominent;
    options.maxTransientRetries = m_prominent ? 3 : 2;
    const bool byCode = !m_code.isEmpty();
    const std::optional<qint64> academyId = m_academyId;
    const QString path = byCode ? QStringLiteral("/api/v1/invites/") + ApiAddress::pathSegment(m_code)
                                : QStringLiteral("/api/v1/academies/") + QString::number(*academyId);
    const ApiResponse response = co_await ApiClient::get(path, options);
    if (!EmbedCardSupport::isCurrent(self, key, self ? self->cacheKey() : QString()))
        co_return;

    const QJsonObject json = response.json();
    if (response.isSuccess() && !json.isEmpty()) {
        stopReconnectWatch();
        const QJsonObject invite = byCode ? json
                                          : QJsonObject{{QStringLiteral("academy"), json},
                                                        {QStringLiteral("academy_id"), *academyId}};
        setCache(key, invite);
        AcademyProvider *store = academies();
        if (m_prominent && store && !(store->hasLoaded() && store->loadedFromServer())) {
            AcademyProvider::FetchOptions quiet;
            quiet.silent = true;
            quiet.bypassOfflineGate = true;
            EmbedCardSupport::detach([](QPointer<AcademyProvider> s, AcademyProvider::FetchOptions o) -> QCoro::Task<void> {
                if (s)
                    co_await s->fetchAcademies(o);
            }(store, quiet));
        }
        takeInvite(invite);
    } else if (response.isConnectivityOrTransientError()) {
        if (m_prominent)
            EmbedCardSupport::detach([]() -> QCoro::Task<void> {
                co_await EmbedReconnectWatch::service().checkReachability(true);
            }());
        m_waitingForConnection = true;
        m_serverTrouble = response.statusCode() >= 500;
        m_loading = false;
        startReconnectWatch();
    } else {
        stopReconnectWatch();
        m_waitingForConnection = false;
        m_serverTrouble = false;
        const QString message = response.errorMessage();
        m_error = message.isEmpty() ? AppLocalizations::current().invalidInviteDesc() : message;
        m_loading = false;
    }
    emit changed();
}

void InviteEmbedCard::startReconnectWatch()
{
    m_watch.start();
    if (!m_prominent || m_autoRetryCount >= kMaxAutoRetries)
        return;
    AppTimer &timer = AppTimer::current();
    if (m_retryTimer)
        timer.cancel(m_retryTimer);
    QPointer<InviteEmbedCard> self(this);
    m_retryTimer = timer.schedule(kRetryDelayMs, [self] {
        if (!self)
            return;
        self->m_retryTimer = 0;
        if (self->m_waitingForConnection && !self->m_loading) {
            ++self->m_autoRetryCount;
            self->retryLoad(false);
        }
    });
}

void InviteEmbedCard::stopReconnectWatch()
{
    if (m_retryTimer) {
        AppTimer::current().cancel(m_retryTimer);
        m_retryTimer = 0;
    }
    m_watch.stop();
}

void InviteEmbedCard::onNetworkReconnected()
{
    if (m_waitingForConnection && !m_loading)
        retryLoad(false);
}

void InviteEmbedCard::retryLoad(bool manual)
{
    if (manual) {
        m_autoRetryCount = 0;
        AppHaptics::selection();
        ApiClient::resetConnectionPool();
        EmbedReconnectWatch::service().onExternalLinkWakeup();
    } else {
        ApiClient::resetConnectionPool();
    }
    m_loading = true;
    m_error.reset();
    m_waitingForConnection = false;
    m_serverTrouble = false;
    emit changed();
    loadInvite(true);
}

// ---------------------------------------------------------------------------------------------
// Actions

QString InviteEmbedCard::academyNameForMessages() const
{
    const QString text = readText(academyObject().value(QStringLiteral("name")));
    return text.isEmpty() ? AppLocalizations::current().theAcademy() : text;
}

void InviteEmbedCard::join()
{
    if (m_joining)
        return;
    if (m_joined) {
        open();
        return;
    }
    const bool hasCode = !m_code.isEmpty();
    if ((hasCode && !EmbedCardSupport::isValidCode(m_code)) || (!hasCode && !(m_academyId && *m_academyId >= 1)))
        return;
    EmbedCardSupport::detach(joinTask());
}

QCoro::Task<void> InviteEmbedCard::joinTask()
{
    QPointer<InviteEmbedCard> self(this);
    const QString name = academyNameForMessages();
    m_joining = true;
    emit changed();
    const QString path = !m_code.isEmpty()
        ? QStringLiteral("/api/v1/invites/") + ApiAddress::pathSegment(m_code) + QStringLiteral("/accept")
        : QStringLiteral("/api/v1/academies/") + QString::number(*m_academyId) + QStringLiteral("/members");
    const ApiResponse response = co_await ApiClient::post(path);
    if (!self)
        co_return;
    m_joining = false;
    const AppLocalizations &l10n = AppLocalizations::current();
    if (response.isSuccess() || response.statusCode() == 409) {
        m_joined = true;
        emit changed();
        emit toastRequested(QStringLiteral("success"), l10n.joinedAcademy(name));
        if (QPointer<AcademyProvider> store = academies()) {
            co_await store->fetchAcademies();
            if (!self)
                co_return;
        }
        emit joined();
        const std::optional<qint64> id = resolvedAcademyId();
        if (id && *id >= 1)
            emit openAcademyRequested(QString::number(*id));
    } else {
        emit changed();
        const QString message = response.errorMessage();
        emit toastRequested(QStringLiteral("error"), message.isEmpty() ? l10n.failedToJoinAcademy(name) : message);
    }
}

void InviteEmbedCard::open()
{
    const std::optional<qint64> id = resolvedAcademyId();
    if (!id || *id < 1)
        return;
    emit opening();
    emit openAcademyRequested(QString::number(*id));
}

void InviteEmbedCard::showInfo()
{
    const std::optional<qint64> id = resolvedAcademyId();
    if (!id || *id < 1)
        return;
    AppHaptics::selection();
    emit infoRequested(QString::number(*id), academyObject());
}
