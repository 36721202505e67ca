#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

// Every credential the devserver hands out: codes, sign-in service tokens, backend session
// tokens and socket tickets. Values are random and only meaningful through this registry.
class TokenRegistry {
public:
    enum class Kind { DemraCode, GoogleCode, DemraAccess, DemraRefresh, BackendAccess, SocketTicket };

    struct Grant {
        Kind kind = Kind::DemraAccess;
        qint64 userId = 0;
        QDateTime expiresAt;
        // Tokens of one sign-in (a refresh chain, or a backend session) share a family;
        // revoking the family ends all of them.
        QString family;
        QDateTime familyExpiresAt;
        bool revoked = false;
        bool used = false; // codes and tickets are single-use
        QString clientId;
        QString redirectUri;
        QString codeChallenge; // S256 challenge of a code, empty when none was given
    };

    // A new random value of the given kind. Access tokens have three dot-separated parts whose
    // middle one carries "sub" and "exp", like the tokens the client decodes for expiry.
    QString issue(const Grant &grant, const QDateTime &now);

    // The grant of a value when it exists and is of the kind, whatever its state.
    Grant *find(Kind kind, const QString &value);
    // The grant when it is of the kind, unexpired, unrevoked and (for single-use kinds) unused.
    Grant *live(Kind kind, const QString &value, const QDateTime &now);
    // Marks a single-use value used; the grant when it was live before.
    std::optional<Grant> consume(Kind kind, const QString &value, const QDateTime &now);

    void revokeFamily(const QString &family);
    // The sign-in service's revocation: a refresh token issued to the client ends with its
    // whole rotation chain and the chain's access tokens; an access token ends alone. Anything
    // else (a backend session token, a code, a ticket, an unknown value) is not the sign-in
    // service's to end and stays as it is. False when nothing was revoked.
    bool revokeSignInToken(const QString &value, const QString &clientId);
    // Test control: every grant of the kinds expires now.
    void expireAll(std::initializer_list<Kind> kinds, const QDateTime &now);
    // Test control: every backend session ends now (its tokens can no longer be refreshed).
    void expireSessions(const QDateTime &now);
    void clear() { m_grants.clear(); }

    static QString newFamily();
    static QString randomValue(int bytes = 32);
    // base64url without padding of the SHA-256 of the verifier's bytes.
    static QString s256(const QString &verifier);
    // RFC 7636: 43 to 128 characters of A-Z a-z 0-9 - . _ ~
    static bool isValidVerifier(const QString &verifier);

private:
    QHash<QString, Grant> m_grants;
};
