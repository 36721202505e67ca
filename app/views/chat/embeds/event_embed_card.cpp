#include "views/chat/embeds/event_embed_card.h"

#include "config/app_haptics.h"
#include "l10n/app_localizations.h"
#include "providers/academy_provider.h"
#include "providers/auth_provider.h"
#include "providers/event_provider.h"
#include "providers/group_provider.h"
#include "providers/member_provider.h"
#include "providers/teaching_provider.h"
#include "services/api_client.h"
#include "utils/app_clock.h"
#include "utils/app_date_time.h"
#include "views/chat/embeds/embed_card_support.h"
#include "views/chat/embeds/event_embed_rules.h"

#include <QVariantMap>

using EventEmbedRules::Tint;

namespace {
QString eventTintName(Tint tint)
{
    switch (tint) {
    case Tint::None: return QStringLiteral("none");
    case Tint::Accent: return QStringLiteral("accent");
    case Tint::Live: return QStringLiteral("live");
    case Tint::Success: return QStringLiteral("success");
    case Tint::Warning: return QStringLiteral("warning");
    case Tint::Error: return QStringLiteral("error");
    case Tint::Tertiary: return QStringLiteral("tertiary");
    }
    return {};
}

std::optional<AcademyEvent> readEventJson(const QJsonObject &json)
{
    try {
        return AcademyEvent::fromJson(json);
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

QVariantMap eventChip(const char *kind, const QString &label, Tint tint = Tint::None)
{
    return {{QStringLiteral("kind"), QString::fromLatin1(kind)}, {QStringLiteral("label"), label}, {QStringLiteral("tint"), eventTintName(tint)}};
}
} // namespace

EventEmbedCard::EventEmbedCard(QObject *parent)
    : QObject(parent), m_watch([this] { onNetworkReconnected(); })
{
    QPointer<EventEmbedCard> self(this);
    m_listener = std::make_shared<std::function<void()>>([self] {
        if (self)
            self->onCacheInvalidated();
    });
}

EventEmbedCard::~EventEmbedCard()
{
    unregisterListener();
    m_watch.stop();
}

// ---------------------------------------------------------------------------------------------
// Process-wide cache and the cards that show each event

EmbedPreviewCache<QJsonObject> &EventEmbedCard::cache()
{
    static EmbedPreviewCache<QJsonObject> previews(kCacheCapacity);
    return previews;
}

QHash<qint64, QList<EventEmbedCard::Listener>> &EventEmbedCard::listeners()
{
    static QHash<qint64, QList<Listener>> byEvent;
    return byEvent;
}

int EventEmbedCard::listenerCount(qint64 eventId)
{
    return int(listeners().value(eventId).size());
}

void EventEmbedCard::setCache(qint64 eventId, const QJsonObject &json)
{
    cache().set(QString::number(eventId), json);
}

std::optional<QJsonObject> EventEmbedCard::getCached(qint64 eventId)
{
    return cache().get(QString::number(eventId));
}

void EventEmbedCard::invalidate(qint64 eventId)
{
    cache().remove(QString::number(eventId));
    // Over a copy: a callback may unregister or register while the others run.
    const QList<Listener> callbacks = listeners().value(eventId);
    for (const Listener &callback : callbacks)
        (*callback)();
}

void EventEmbedCard::clearCache()
{
    cache().clear();
    const QHash<qint64, QList<Listener>> all = listeners();
    for (const QList<Listener> &callbacks : all)
        for (const Listener &callback : callbacks)
            (*callback)();
}

void EventEmbedCard::registerListener()
{
    unregisterListener();
    listeners()[m_eventId].append(m_listener);
    m_registeredId = m_eventId;
}

void EventEmbedCard::unregisterListener()
{
    auto it = listeners().find(m_registeredId);
    if (it == listeners().end())
        return;
    it->removeAll(m_listener);
    if (it->isEmpty())
        listeners().erase(it);
}

// ---------------------------------------------------------------------------------------------
// Stores

void EventEmbedCard::setEventProvider(EventProvider *provider)
{
    m_eventOverride = provider;
    m_hasEventOverride = true;
    followStores();
}

void EventEmbedCard::setTeachingProvider(TeachingProvider *provider)
{
    m_teachingOverride = provider;
    m_hasTeachingOverride = true;
    followStores();
}

void EventEmbedCard::setViewerId(std::optional<qint64> viewerId)
{
    m_viewerOverride = viewerId;
}

EventProvider *EventEmbedCard::events() const
{
    return m_hasEventOverride ? m_eventOverride.data() : EventProvider::current();
}

TeachingProvider *EventEmbedCard::teaching() const
{
    return m_hasTeachingOverride ? m_teachingOverride.data() : TeachingProvider::current();
}

std::optional<qint64> EventEmbedCard::viewerId() const
{
    if (m_viewerOverride)
        return *m_viewerOverride;
    AuthProvider *auth = AuthProvider::current();
    if (auth && auth->currentUser())
        return auth->currentUser()->id;
    return std::nullopt;
}

void EventEmbedCard::followStores()
{
    for (const QMetaObject::Connection &c : std::as_const(m_storeConnections))
        disconnect(c);
    m_storeConnections.clear();
    EventProvider *eventStore = events();
    if (!eventStore)
        return; // without an event store the card follows nothing
    m_storeConnections.append(connect(eventStore, &EventProvider::changed, this, &EventEmbedCard::onStoreChanged));
    if (GroupProvider *groupStore = GroupProvider::current())
        m_storeConnections.append(connect(groupStore, &GroupProvider::changed, this, &EventEmbedCard::onStoreChanged));
    if (TeachingProvider *teachingStore = m_isFeedback ? teaching() : nullptr)
        m_storeConnections.append(connect(teachingStore, &TeachingProvider::changed, this, &EventEmbedCard::onStoreChanged));
}

void EventEmbedCard::onStoreChanged()
{
    const size_t signature = computeSignature();
    if (signature == m_signature)
        return;
    m_signature = signature;
    emit changed();
}

size_t EventEmbedCard::computeSignature() const
{
    EventProvider *store = events();
    if (store && store->isEventDeleted(m_eventId))
        return size_t(-1);
    const std::optional<AcademyEvent> e = resolvedEvent();
    if (!e)
        return 0;
    size_t seed = qHashMulti(0, e->id, e->title, e->description, e->bannerUrl, e->status, e->startsAt, e->endsAt, e->durationMinutes,
                             e->isRecurring, e->completedOccurrences, e->missedOccurrences, e->plannedOccurrences, e->hostStreak);
    seed = qHashMulti(seed, e->isPaid, e->price, e->attendeeCount, e->maxAttendees, e->isEnrolled, e->channelId, e->channelName,
                      e->groupId, e->teacherId);
    if (e->group)
        seed = qHashMulti(seed, e->group->name, e->group->color, e->group->iconUrl, e->group->educationEnabled);
    if (e->teacher)
        seed = qHashMulti(seed, e->teacher->effectiveName(), e->teacher->avatarUrl);
    seed = qHashMulti(seed, m_isFeedback, m_sessionId.value_or(-1));
    if (const std::optional<EventFeedbackBoard> b = board()) {
        seed = qHashMulti(seed, b->ratingCount, b->averageRating, b->myFeedbackId.value_or(-1), b->myFeedbackRating, b->sessions.size());
        if (const std::optional<EventSessionRun> t = EventEmbedRules::targetSession(*b, m_sessionId))
            seed = qHashMulti(seed, t->id, t->myFeedbackId.value_or(-1), t->myReviewed, t->myRating, t->ratingCount);
    }
    return seed == 0 || seed == size_t(-1) ? 1 : seed;
}

// ---------------------------------------------------------------------------------------------
// Inputs

void EventEmbedCard::setEventIdText(const QString &text)
{
    Inputs in{text.toLongLong(), m_isFeedback, m_sessionId, m_initialEvent, m_interactive};
    setInputs(in);
}

void EventEmbedCard::setInteractive(bool interactive)
{
    if (m_interactive == interactive)
        return;
    m_interactive = interactive; // only the look changes
    emit inputsChanged();
    emit changed();
}

void EventEmbedCard::setIsFeedback(bool feedback)
{
    setInputs({m_eventId, feedback, m_sessionId, m_initialEvent, m_interactive});
}

void EventEmbedCard::setSessionIdText(const QString &text)
{
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    setInputs({m_eventId, m_isFeedback, ok ? std::optional<qint64>(id) : std::nullopt, m_initialEvent, m_interactive});
}

void EventEmbedCard::setInitialEventJson(const QJsonObject &json)
{
    m_initialEventJson = json;
    setInputs({m_eventId, m_isFeedback, m_sessionId, readEventJson(json), m_interactive});
}

void EventEmbedCard::setInputs(const Inputs &in)
{
    const bool idChanged = in.eventId != m_eventId;
    const bool sameEvent = (!in.initialEvent && !m_initialEvent)
                           || (in.initialEvent && m_initialEvent && in.initialEvent->id == m_initialEvent->id
                               && in.initialEvent->title == m_initialEvent->title && in.initialEvent->status == m_initialEvent->status);
    const bool same = !idChanged && sameEvent && in.isFeedback == m_isFeedback && in.sessionId == m_sessionId;
    m_eventId = in.eventId;
    m_isFeedback = in.isFeedback;
    m_sessionId = in.sessionId;
    m_initialEvent = in.initialEvent;
    m_interactive = in.interactive;
    if (m_started && same)
        return;
    emit inputsChanged();
    if (m_deferred)
        return;
    inputChanged(idChanged || !m_started);
}

void EventEmbedCard::componentComplete()
{
    m_deferred = false;
    inputChanged(true);
}

void EventEmbedCard::inputChanged(bool eventIdChanged)
{
    if (eventIdChanged)
        registerListener();
    m_started = true;
    followStores();
    m_watch.stop();
    m_event.reset();
    m_error.reset();
    m_waitingForConnection = false;
    if (!applyCachedEvent()) {
        m_loading = true;
        loadEvent();
    }
    ensureFeedbackBoardLoaded();
    m_signature = computeSignature();
    emit changed();
}

// ---------------------------------------------------------------------------------------------
// Loading

bool EventEmbedCard::applyCachedEvent()
{
    std::optional<AcademyEvent> taken;
    EventProvider *store = events();
    if (m_initialEvent && m_initialEvent->id == m_eventId) {
        taken = m_initialEvent;
    } else if (store && (taken = store->getEventById(m_eventId))) {
    } else {
        const std::optional<QJsonObject> cached = getCached(m_eventId);
        if (!cached)
            return false;
        taken = readEventJson(*cached);
        if (!taken) {
            invalidate(m_eventId);
            return false;
        }
    }
    m_event = taken;
    m_loading = false;
    m_error.reset();
    m_waitingForConnection = false;
    return true;
}

void EventEmbedCard::loadEvent(bool forceRetry)
{
    if (m_eventId <= 0) {
        m_loading = false;
        m_error = AppLocalizations::current().eventEmbedNotFound();
        return;
    }
    EmbedCardSupport::detach(loadEventTask(forceRetry));
}

QCoro::Task<void> EventEmbedCard::loadEventTask(bool forceRetry)
{
    QPointer<EventEmbedCard> self(this);
    const qint64 id = m_eventId;
    if (!forceRetry) {
        if (const std::optional<QJsonObject> cached = getCached(id)) {
            if (const std::optional<AcademyEvent> event = readEventJson(*cached)) {
                m_event = event;
                m_loading = false;
                m_error.reset();
                m_waitingForConnection = false;
                emit changed();
                co_return;
            }
        }
    }
    ApiGetOptions options;
    options.bypassOfflineGate = forceRetry;
    options.maxTransientRetries = forceRetry ? 3 : 2;
    const QString path = QStringLiteral("/api/v1/events/") + QString::number(id);
    const ApiResponse response = co_await ApiClient::get(path, options);
    if (!EmbedCardSupport::isCurrent(self, id, self ? self->m_eventId : id))
        co_return;

    const QJsonObject json = response.json();
    const std::optional<AcademyEvent> event = response.isSuccess() && !json.isEmpty() ? readEventJson(json) : std::nullopt;
    const AppLocalizations &l10n = AppLocalizations::current();
    if (event) {
        m_watch.stop();
        setCache(id, json);
        m_event = event;
        m_loading = false;
        m_error.reset();
        m_waitingForConnection = false;
    } else if (response.isConnectivityOrTransientError() || (response.isSuccess() && !json.isEmpty())) {
        // No answer, a transient status, or an answer that could not be taken in.
        m_waitingForConnection = true;
        m_error = l10n.deepLinkWaitingForConnectionDesc();
        m_loading = false;
        m_watch.start();
    } else {
        m_watch.stop();
        m_waitingForConnection = false;
        const QString message = response.errorMessage();
        m_error = message.isEmpty() ? l10n.eventEmbedNotFound() : message;
        m_loading = false;
    }
    m_signature = computeSignature();
    emit changed();
}

void EventEmbedCard::onNetworkReconnected()
{
    if (!m_waitingForConnection || m_loading)
        return;
    m_loading = true;
    m_error.reset();
    m_waitingForConnection = false;
    emit changed();
    loadEvent(true);
}

void EventEmbedCard::retry()
{
    AppHaptics::selection();
    ApiClient::resetConnectionPool();
    m_loading = true;
    m_error.reset();
    m_waitingForConnection = false;
    emit changed();
    loadEvent(true);
}

void EventEmbedCard::onCacheInvalidated()
{
    EventProvider *store = events();
    if (m_loading || (store && store->isEventDeleted(m_eventId))) {
        m_signature = computeSignature();
        emit changed();
        return;
    }
    if (store) {
        if (std::optional<AcademyEvent> stored = store->getEventById(m_eventId)) {
            m_event = stored;
            m_signature = computeSignature();
            emit changed();
            return;
        }
    }
    m_loading = true;
    emit changed();
    loadEvent(true);
}

void EventEmbedCard::ensureFeedbackBoardLoaded()
{
    TeachingProvider *store = teaching();
    if (!m_isFeedback || !store)
        return;
    const std::optional<EventFeedbackBoard> existing = store->getEventFeedback(m_eventId);
    if (existing && EventEmbedRules::boardCovers(*existing, m_sessionId))
        return;
    const qint64 id = m_eventId;
    const std::optional<qint64> session = m_sessionId;
    EmbedCardSupport::detach([](QPointer<TeachingProvider> s, qint64 eventId, std::optional<qint64> sessionId) -> QCoro::Task<void> {
        if (s)
            co_await s->fetchEventFeedback(eventId, true, sessionId);
    }(store, id, session));
}

// ---------------------------------------------------------------------------------------------
// Derived values

std::optional<AcademyEvent> EventEmbedCard::resolvedEvent() const
{
    EventProvider *store = events();
    if (!store)
        return m_event;
    if (store->isEventDeleted(m_eventId))
        return std::nullopt;
    if (std::optional<AcademyEvent> stored = store->getEventById(m_eventId))
        return stored;
    return m_event;
}

std::optional<EventFeedbackBoard> EventEmbedCard::board() const
{
    TeachingProvider *store = teaching();
    if (!m_isFeedback || !store)
        return std::nullopt;
    return store->getEventFeedback(m_eventId);
}

bool EventEmbedCard::isHost() const
{
    const std::optional<AcademyEvent> e = resolvedEvent();
    const std::optional<qint64> viewer = viewerId();
    return e && viewer && *viewer >= 1 && *viewer == e->teacherId;
}

bool EventEmbedCard::isReviewed() const
{
    return EventEmbedRules::reviewed(m_isFeedback, isHost(), board(), m_sessionId);
}

bool EventEmbedCard::canManage() const
{
    const std::optional<AcademyEvent> e = resolvedEvent();
    if (!e)
        return false;
    const std::optional<qint64> viewer = viewerId();
    std::optional<qint64> owner;
    if (AcademyProvider *academies = AcademyProvider::current())
        if (const std::optional<Academy> academy = academies->getAcademyById(e->academyId))
            owner = academy->ownerId;
    std::optional<quint64> permissions;
    if (MemberProvider *members = MemberProvider::current(); members && viewer)
        if (const std::optional<Member> member = members->getMember(e->academyId, *viewer))
            permissions = member->hasPermission(qint64(0x8 | 0x80000)) ? EventEmbedRules::kManageEventBits : 0;
    return EventEmbedRules::canManage(viewer, *e, owner, permissions);
}

QString EventEmbedCard::face() const
{
    const std::optional<AcademyEvent> e = resolvedEvent();
    if (m_loading && !e)
        return QStringLiteral("skeleton");
    if (!e)
        return m_waitingForConnection ? QStringLiteral("waiting") : QStringLiteral("notFound");
    return QStringLiteral("event");
}

QString EventEmbedCard::faceKey() const
{
    const QString f = face();
    if (f == QLatin1String("skeleton"))
        return QStringLiteral("event_embed_skeleton");
    if (f == QLatin1String("waiting"))
        return QStringLiteral("event_embed_network_error");
    if (f == QLatin1String("notFound"))
        return QStringLiteral("event_embed_error");
    const AcademyEvent e = *resolvedEvent();
    return QStringLiteral("event_embed_") + QString::number(e.id) + u'_' + e.status + (m_interactive ? QString() : QStringLiteral("_preview"));
}

QString EventEmbedCard::errorText() const
{
    return m_error.value_or(AppLocalizations::current().eventEmbedNotFound());
}

QString EventEmbedCard::title() const
{
    const std::optional<AcademyEvent> e = resolvedEvent();
    return e ? e->title : QString();
}

QString EventEmbedCard::description() const
{
    const std::optional<AcademyEvent> e = resolvedEvent();
    return e ? e->description.trimmed() : QString();
}

QString EventEmbedCard::bannerUrl() const
{
    const std::optional<AcademyEvent> e = resolvedEvent();
    return e ? e->bannerUrl : QString();
}

QString EventEmbedCard::statusLabel() const
{
    const std::optional<AcademyEvent> e = resolvedEvent();
    return e ? EventEmbedRules::status(*e, m_isFeedback, isHost(), isReviewed(), AppClock::nowUtc()).label : QString();
}

QString EventEmbedCard::statusTint() const
{
    const std::optional<AcademyEvent> e = resolvedEvent();
    return e ? eventTintName(EventEmbedRules::status(*e, m_isFeedback, isHost(), isReviewed(), AppClock::nowUtc()).tint) : QString();
}

bool EventEmbedCard::live() const
{
    const std::optional<AcademyEvent> e = resolvedEvent();
    return e && e->status == QLatin1String("live");
}

QVariantList EventEmbedCard::chips() const
{
    const std::optional<AcademyEvent> found = resolvedEvent();
    if (!found)
        return {};
    const AcademyEvent &e = *found;
    const AppLocalizations &l10n = AppLocalizations::current();
    QVariantList out;
    const std::optional<EventFeedbackBoard> b = board();
    const bool reviewedNow = isReviewed();
    if (m_isFeedback && b) {
        if (const std::optional<EventSessionRun> t = EventEmbedRules::targetSession(*b, m_sessionId); t && t->sessionNumber >= 1) {
            const QDateTime when = t->startedAt.isValid() ? t->startedAt : t->scheduledStartAt;
            out.append(eventChip("session", l10n.eventFeedbackForSessionBanner(t->sessionNumber, when.isValid() ? AppDateTime::formatDate(when) : QString()),
                            Tint::Warning));
        }
    }
    if (m_isFeedback) {
        const EventEmbedRules::Ratings r = EventEmbedRules::ratings(e, b, m_sessionId, reviewedNow);
        if (r.count >= 1)
            out.append(eventChip("rating", EventEmbedRules::ratingText(r), Tint::Warning));
    }
    if (e.hasChannel)
        out.append(eventChip("channel", e.channelName));
    if (e.startsAt.isValid())
        out.append(eventChip("date", AppDateTime::formatDate(e.effectiveStartsAt())));
    out.append(eventChip("duration", l10n.durationMinutesShort(e.durationMinutes)));
    out.append(e.isPaid ? eventChip("price", QString::number(e.price), Tint::Success) : eventChip("free", l10n.freeEvent()));
    std::optional<AcademyGroup> group;
    if (GroupProvider *groups = GroupProvider::current())
        group = groups->getGroupRecord(e.groupId);
    if (!group)
        group = e.group;
    if (group)
        out.append(eventChip("group", group->name));
    if (EventEmbedRules::showsRecurrence(e)) {
        out.append(eventChip("recurrence", EventEmbedRules::heldText(e, l10n)));
        if (const std::optional<EventEmbedRules::Chip> extra = EventEmbedRules::streakOrMissed(e, l10n))
            out.append(eventChip("streak", extra->label, extra->tint));
    }
    if (const std::optional<EventEmbedRules::Chip> a = EventEmbedRules::attendance(e))
        out.append(eventChip("attendance", a->label, a->tint));
    return out;
}

QString EventEmbedCard::teacherName() const
{
    const std::optional<AcademyEvent> e = resolvedEvent();
    return e && e->teacher ? e->teacher->effectiveName() : QString();
}

QString EventEmbedCard::teacherAvatarUrl() const
{
    const std::optional<AcademyEvent> e = resolvedEvent();
    return e && e->teacher ? e->teacher->avatarUrl : QString();
}

namespace {
EventEmbedRules::Button eventButtonOf(const EventEmbedCard &card)
{
    const std::optional<AcademyEvent> e = card.resolvedEvent();
    if (!e)
        return {};
    const bool reviewed = card.isReviewed();
    const EventEmbedRules::Ratings r = EventEmbedRules::ratings(*e, card.board(), std::nullopt, reviewed);
    return EventEmbedRules::button(*e, card.isFeedback(), card.isHost(), reviewed, r);
}
} // namespace

QString EventEmbedCard::buttonLabel() const
{
    const std::optional<AcademyEvent> e = resolvedEvent();
    if (!e)
        return {};
    const bool reviewedNow = isReviewed();
    const EventEmbedRules::Ratings r = EventEmbedRules::ratings(*e, board(), m_sessionId, reviewedNow);
    return EventEmbedRules::button(*e, m_isFeedback, isHost(), reviewedNow, r).label;
}

QString EventEmbedCard::buttonTint() const
{
    return eventTintName(eventButtonOf(*this).tint);
}

QString EventEmbedCard::buttonIcon() const
{
    return eventButtonOf(*this).icon;
}

// ---------------------------------------------------------------------------------------------
// Actions

void EventEmbedCard::openDetails()
{
    const std::optional<AcademyEvent> e = resolvedEvent();
    if (!m_interactive || !e || !events())
        return;
    const bool host = isHost();
    emit detailsRequested(QString::number(e->id), canManage(), m_isFeedback, sessionIdText(),
                          m_isFeedback && !host && !isReviewed(), e->channelId >= 1);
}
