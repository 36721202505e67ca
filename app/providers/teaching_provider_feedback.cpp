#include "providers/teaching_provider.h"

#include "services/api_client.h"

#include <QPointer>

namespace {
QPointer<TeachingProvider> &currentTeachingStore()
{
    static QPointer<TeachingProvider> store;
    return store;
}
} // namespace

TeachingProvider::TeachingProvider(QObject *parent) : QObject(parent)
{
    currentTeachingStore() = this;
}

TeachingProvider::~TeachingProvider() = default;

TeachingProvider *TeachingProvider::current()
{
    return currentTeachingStore();
}

std::optional<EventFeedbackBoard> TeachingProvider::getEventFeedback(qint64 eventId) const
{
    const auto it = m_boards.constFind(eventId);
    return it == m_boards.cend() ? std::nullopt : std::optional<EventFeedbackBoard>(*it);
}

QCoro::Task<void> TeachingProvider::fetchEventFeedback(qint64 eventId, bool quiet, std::optional<qint64> sessionId)
{
    const bool withSession = sessionId && *sessionId >= 1;
    const QString flight = QString::number(eventId) + u':' + (withSession ? QString::number(*sessionId) : QString());
    if (eventId <= 0 || m_boardFlights.contains(flight))
        co_return;
    QPointer<TeachingProvider> self(this);
    m_boardFlights.insert(flight);
    // A newer request for the same event wins over an older one.
    const quint64 generation = ++m_boardGeneration[eventId];
    ApiGetOptions options;
    if (withSession)
        options.queryParams.append({QStringLiteral("session_id"), QString::number(*sessionId)});
    const QString path = QStringLiteral("/api/v1/events/") + QString::number(eventId) + QStringLiteral("/feedback");
    const ApiResponse response = co_await ApiClient::get(path, options);
    if (!self)
        co_return;
    m_boardFlights.remove(flight);
    if (m_boardGeneration.value(eventId) != generation)
        co_return;
    if (response.isSuccess()) {
        m_boards.insert(eventId, EventFeedbackBoard::fromJson(response.json()));
        emit changed();
    } else if (!quiet) {
        m_lastError = response.errorMessage();
        emit changed();
    }
}
