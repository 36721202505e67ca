#include "services/api_routes.h"

#include "services/api_response.h"

#include <QRegularExpression>
#include <QStringList>
#include <array>

bool ApiRoutes::isSafeMethod(const QByteArray &method)
{
    return method == "GET" || method == "HEAD" || method == "OPTIONS";
}

bool ApiRoutes::isRecoveryRequest(const QString &path)
{
    return path == QLatin1String("/api/v1/ws-ticket") || path.startsWith(QLatin1String("/api/v1/auth/"));
}

namespace {

const QRegularExpression &eventDetailPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^/api/v1/events/\\d+$"));
    return pattern;
}

} // namespace

bool ApiRoutes::isCacheableRead(const QString &path)
{
    static const QStringList exact = {
        QStringLiteral("/api/v1/users/@me/academies"), QStringLiteral("/api/v1/friends"), QStringLiteral("/api/v1/dms"),
        QStringLiteral("/api/v1/academies/categories"), QStringLiteral("/api/v1/academies/discover"),
    };
    static const std::array<QRegularExpression, 4> patterns = {
        QRegularExpression(QStringLiteral("^/api/v1/dms/\\d+/messages$")),
        QRegularExpression(QStringLiteral("^/api/v1/channels/\\d+/messages$")),
        QRegularExpression(QStringLiteral("^/api/v1/academies/\\d+/(channels|members|events)$")),
        eventDetailPattern(),
    };
    if (exact.contains(path))
        return true;
    for (const QRegularExpression &pattern : patterns) {
        if (pattern.match(path).hasMatch())
            return true;
    }
    return false;
}

bool ApiRoutes::isJsonMediaType(const QString &contentType)
{
    const QString type = contentType.section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    if (type == QLatin1String("application/json"))
        return true;
    const qsizetype slash = type.indexOf(QLatin1Char('/'));
    return slash > 0 && type.endsWith(QLatin1String("+json")) && type.size() - slash > 6;
}

bool ApiRoutes::isCacheableAnswer(const QString &path, const ApiResponse &response)
{
    if (!isCacheableRead(path))
        return false;
    if (const std::optional<QString> type = response.header(QStringLiteral("content-type")); type && !type->trimmed().isEmpty()) {
        if (!isJsonMediaType(*type))
            return false;
    }
    const std::optional<QJsonValue> &body = response.decodedBody();
    if (!body)
        return false;
    return eventDetailPattern().match(path).hasMatch() ? body->isObject() : body->isArray();
}

bool ApiRoutes::canTransientRetry(const QByteArray &method, const QString &path)
{
    return isSafeMethod(method) || (method == "POST" && path == QLatin1String("/api/v1/ws-ticket"));
}

int ApiRoutes::transientDelayMs(int maxTransientRetries, int failedAttempt)
{
    static constexpr std::array<int, 3> shortWaits = {180, 400, 400};
    static constexpr std::array<int, 3> longWaits = {250, 600, 1100};
    const auto &waits = maxTransientRetries >= 3 ? longWaits : shortWaits;
    return waits[std::clamp(failedAttempt, 0, 2)];
}

std::optional<ApiRoutes::PathRule> ApiRoutes::invalidationAfterWrite(const QString &writtenPath)
{
    const auto startsWith = [&](const char *prefix) { return writtenPath.startsWith(QLatin1String(prefix)); };
    // Message writes leave the cached pages as they are.
    if (startsWith("/api/v1/messages/") || (startsWith("/api/v1/dms/") && writtenPath.endsWith(QLatin1String("/messages"))))
        return std::nullopt;

    if (writtenPath == QLatin1String("/api/v1/dms") || startsWith("/api/v1/dms/"))
        return PathRule([](const QString &path) { return path == QLatin1String("/api/v1/dms"); });
    if (startsWith("/api/v1/friends/"))
        return PathRule([](const QString &path) { return path == QLatin1String("/api/v1/friends"); });
    if (writtenPath == QLatin1String("/api/v1/academies") || startsWith("/api/v1/academies/") || startsWith("/api/v1/channels/")
        || startsWith("/api/v1/categories/") || startsWith("/api/v1/invites/")) {
        return PathRule([](const QString &path) {
            return path.contains(QLatin1String("/academies")) || path.contains(QLatin1String("/channels/"));
        });
    }
    if (startsWith("/api/v1/events/"))
        return PathRule([](const QString &path) { return path.contains(QLatin1String("/events")); });
    return std::nullopt;
}
