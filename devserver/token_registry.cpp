#include "token_registry.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>

namespace {
QByteArray base64Url(const QByteArray &bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

bool isAccessKind(TokenRegistry::Kind kind)
{
    return kind == TokenRegistry::Kind::DemraAccess || kind == TokenRegistry::Kind::BackendAccess;
}

bool isSingleUse(TokenRegistry::Kind kind)
{
    return kind == TokenRegistry::Kind::DemraCode || kind == TokenRegistry::Kind::GoogleCode
        || kind == TokenRegistry::Kind::SocketTicket;
}
} // namespace

QString TokenRegistry::randomValue(int bytes)
{
    QByteArray raw(bytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(raw.data()), bytes / 4);
    return QString::fromLatin1(base64Url(raw));
}

QString TokenRegistry::newFamily()
{
    return randomValue(16);
}

QString TokenRegistry::s256(const QString &verifier)
{
    return QString::fromLatin1(base64Url(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)));
}

bool TokenRegistry::isValidVerifier(const QString &verifier)
{
    if (verifier.size() < 43 || verifier.size() > 128)
        return false;
    for (const QChar c : verifier) {
        const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-'
            || c == u'.' || c == u'_' || c == u'~';
        if (!ok)
            return false;
    }
    return true;
}

QString TokenRegistry::issue(const Grant &grant, const QDateTime &now)
{
    QString value;
    do {
        if (isAccessKind(grant.kind)) {
            const QJsonObject header{{QStringLiteral("alg"), QStringLiteral("none")}, {QStringLiteral("typ"), QStringLiteral("JWT")}};
            const QJsonObject payload{{QStringLiteral("sub"), QString::number(grant.userId)},
                                      {QStringLiteral("iat"), now.toSecsSinceEpoch()},
                                      {QStringLiteral("exp"), grant.expiresAt.toSecsSinceEpoch()}};
            value = QString::fromLatin1(base64Url(QJsonDocument(header).toJson(QJsonDocument::Compact)) + '.'
                                        + base64Url(QJsonDocument(payload).toJson(QJsonDocument::Compact)) + '.')
                + randomValue();
        } else {
            value = randomValue();
        }
    } while (m_grants.contains(value));
    m_grants.insert(value, grant);
    return value;
}

TokenRegistry::Grant *TokenRegistry::find(Kind kind, const QString &value)
{
    auto it = m_grants.find(value);
    if (value.isEmpty() || it == m_grants.end() || it->kind != kind)
        return nullptr;
    return &*it;
}

TokenRegistry::Grant *TokenRegistry::live(Kind kind, const QString &value, const QDateTime &now)
{
    Grant *grant = find(kind, value);
    if (!grant || grant->revoked || grant->expiresAt <= now || (isSingleUse(kind) && grant->used))
        return nullptr;
    if (grant->familyExpiresAt.isValid() && grant->familyExpiresAt <= now)
        return nullptr;
    return grant;
}

std::optional<TokenRegistry::Grant> TokenRegistry::consume(Kind kind, const QString &value, const QDateTime &now)
{
    Grant *grant = find(kind, value);
    if (!grant)
        return std::nullopt;
    const bool wasLive = live(kind, value, now) != nullptr;
    grant->used = true;
    if (!wasLive)
        return std::nullopt;
    return *grant;
}

void TokenRegistry::revokeFamily(const QString &family)
{
    if (family.isEmpty())
        return;
    for (Grant &grant : m_grants) {
        if (grant.family == family)
            grant.revoked = true;
    }
}

bool TokenRegistry::revokeSignInToken(const QString &value, const QString &clientId)
{
    if (Grant *refresh = find(Kind::DemraRefresh, value); refresh && refresh->clientId == clientId) {
        refresh->revoked = true;
        revokeFamily(refresh->family);
        return true;
    }
    if (Grant *access = find(Kind::DemraAccess, value); access && access->clientId == clientId) {
        access->revoked = true;
        return true;
    }
    return false;
}

void TokenRegistry::expireAll(std::initializer_list<Kind> kinds, const QDateTime &now)
{
    for (Grant &grant : m_grants) {
        if (std::find(kinds.begin(), kinds.end(), grant.kind) != kinds.end())
            grant.expiresAt = now.addSecs(-1);
    }
}

void TokenRegistry::expireSessions(const QDateTime &now)
{
    for (Grant &grant : m_grants) {
        if (grant.kind == Kind::BackendAccess)
            grant.familyExpiresAt = now.addSecs(-1);
    }
}
