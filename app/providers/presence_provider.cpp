#include "providers/presence_provider.h"

#include <QPointer>

namespace {
QPointer<PresenceProvider> &currentPresenceProvider()
{
    static QPointer<PresenceProvider> store;
    return store;
}
} // namespace

PresenceProvider::PresenceProvider(QObject *parent) : PresenceProvider(Dependencies{}, parent) {}

PresenceProvider::PresenceProvider(Dependencies dependencies, QObject *parent)
    : QObject(parent), m_deps(dependencies)
{
    currentPresenceProvider() = this;
}

PresenceProvider::~PresenceProvider() { dispose(); }

PresenceProvider *PresenceProvider::current() { return currentPresenceProvider(); }

void PresenceProvider::init(WebSocketService *) {}

void PresenceProvider::dispose()
{
    m_disposed = true;
    if (currentPresenceProvider() == this)
        currentPresenceProvider() = nullptr;
}

void PresenceProvider::clear()
{
    if (m_statuses.isEmpty())
        return;
    m_statuses.clear();
    if (!m_disposed)
        emit changed();
}

QString PresenceProvider::getStatus(qint64 userId, const QString &fallback) const
{
    const auto found = m_statuses.constFind(userId);
    if (found != m_statuses.constEnd())
        return *found;
    return fallback.isEmpty() ? QStringLiteral("offline") : fallback;
}

bool PresenceProvider::isOnline(qint64 userId, const QString &fallback) const
{
    const QString status = getStatus(userId, fallback);
    return status == QLatin1String("online") || status == QLatin1String("idle") || status == QLatin1String("dnd");
}

void PresenceProvider::setStatus(qint64 userId, const QString &status)
{
    if (m_statuses.value(userId) == status)
        return;
    m_statuses.insert(userId, status);
    if (!m_disposed)
        emit changed();
}

void PresenceProvider::seedStatuses(const QHash<qint64, QString> &statuses)
{
    bool added = false;
    for (auto it = statuses.cbegin(); it != statuses.cend(); ++it) {
        if (it.value().isEmpty() || m_statuses.contains(it.key()))
            continue;
        m_statuses.insert(it.key(), it.value());
        added = true;
    }
    if (added && !m_disposed)
        emit changed();
}

void PresenceProvider::applyAuthoritativeStatuses(const QHash<qint64, QString> &statuses)
{
    bool updated = false;
    for (auto it = statuses.cbegin(); it != statuses.cend(); ++it) {
        if (it.key() <= 0 || it.value().isEmpty() || m_statuses.value(it.key()) == it.value())
            continue;
        m_statuses.insert(it.key(), it.value());
        updated = true;
    }
    if (updated && !m_disposed)
        emit changed();
}

void PresenceProvider::setOnlineUsers(const QList<qint64> &, const std::optional<QHash<qint64, QString>> &) {}
