#pragma once

#include "korvel_app_export.h"

#include <QByteArray>
#include <QString>

// The random values and digests of a browser sign-in with proof key (S256): the code verifier
// kept by the client, the challenge sent with the authorize request, and the state that ties a
// redirect to the flow that started it. Random bytes come from the system's secure source.
class KORVEL_APP_EXPORT Pkce {
public:
    static constexpr int verifierLength = 64;
    static constexpr int verifierRandomBytes = 64;
    static constexpr int stateRandomBytes = 16;

    // 64 characters of the base64url alphabet.
    static QString generateCodeVerifier();
    // base64url(SHA-256(UTF-8 of the verifier)) without padding: 43 characters.
    static QString generateCodeChallenge(const QString &verifier);
    // A fresh value for every flow: 22 characters of the base64url alphabet.
    static QString generateState();

    static QByteArray sha256(const QByteArray &bytes);
    // base64url with every "=" removed.
    static QString base64UrlNoPadding(const QByteArray &bytes);
    static QByteArray secureRandomBytes(int count);
};
