#include "providers/event_provider.h"

#include "views/chat/embeds/event_embed_card.h"

#include <QPointer>

namespace {
QPointer<EventProvider> &currentEventStore()
{
    static QPointer<EventProvider> store;
    return store;
}
} // namespace

EventProvider::EventProvider(QObject *parent) : QObject(parent)
{
    currentEventStore() = this;
}

EventProvider::~EventProvider() = default;

EventProvider *EventProvider::current()
{
    return currentEventStore();
}

std::optional<AcademyEvent> EventProvider::getEventById(qint64 eventId) const
{
    if (eventId <= 0 || m_deleted.contains(eventId))
        return std::nullopt;
    const auto it = m_events.constFind(eventId);
    return it == m_events.cend() ? std::nullopt : std::optional<AcademyEvent>(*it);
}

void EventProvider::storeEventJson(qint64 eventId, const QJsonObject &json)
{
    try {
        m_events.insert(eventId, AcademyEvent::fromJson(json));
    } catch (const std::exception &) {
        return;
    }
    EventEmbedCard::setCache(eventId, json);
    emit changed();
}

void EventProvider::eventChanged(qint64 eventId)
{
    m_events.remove(eventId);
    EventEmbedCard::invalidate(eventId);
    emit changed();
}

void EventProvider::removeEvent(qint64 eventId)
{
    // Marked first, so the cards already read it as deleted when they are told.
    m_deleted.insert(eventId);
    m_events.remove(eventId);
    EventEmbedCard::invalidate(eventId);
    emit changed();
}
