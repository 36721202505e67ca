#include "access_rule.h"

#include "dev_context.h"
#include "dev_json.h"

namespace {
bool isPublic(const QString &path)
{
    return path == QLatin1String("/api/v1/health") || path.startsWith(QLatin1String("/api/v1/auth/"))
        || path == QLatin1String("/api/v1/app/version") || path.startsWith(QLatin1String("/api/v1/files/"))
        || !path.startsWith(QLatin1String("/api/v1/"));
}
} // namespace

QByteArray AccessRule::header(const QHttpServerRequest &request, const QByteArray &name)
{
    for (const auto &[key, value] : request.headers()) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString AccessRule::bearerToken(const QHttpServerRequest &request)
{
    const QByteArray value = header(request, QByteArrayLiteral("Authorization")).trimmed();
    if (!value.startsWith("Bearer ") && !value.startsWith("bearer "))
        return {};
    return QString::fromLatin1(value.mid(7).trimmed());
}

std::optional<QHttpServerResponse> AccessRule::check(const QHttpServerRequest &request, DevContext &context)
{
    const QString path = request.url().path();
    if (isPublic(path))
        return std::nullopt;
    const QString token = bearerToken(request);
    if (token.isEmpty()) {
        const bool read = request.method() == QHttpServerRequest::Method::Get;
        if (read && !context.options.requireAuth)
            return std::nullopt;
        return DevJson::error(QHttpServerResponder::StatusCode::Unauthorized, QStringLiteral("Authentication required"));
    }
    if (!context.tokens.live(TokenRegistry::Kind::BackendAccess, token, context.now()))
        return DevJson::error(QHttpServerResponder::StatusCode::Unauthorized, QStringLiteral("Invalid or expired token"));
    return std::nullopt;
}
