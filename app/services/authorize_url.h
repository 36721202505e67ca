#pragma once

#include "korvel_app_export.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <utility>
#include <vector>

// Authorize addresses of the browser sign-in. Query values are form-encoded by hand
// (QUrl::toPercentEncoding, a space as "+") because QUrlQuery leaves "+" and "&"-like
// characters as they are, and the parameter order is kept.
class KORVEL_APP_EXPORT AuthorizeUrl {
public:
    using Params = std::vector<std::pair<QString, QString>>;

    static inline const QString demraScope = QStringLiteral("openid profile offline_access");
    static inline const QString googleScope = QStringLiteral("openid profile email");

    // The Demra service's /o/authorize below its address (a path prefix of the address is kept).
    static QUrl buildDemra(const QUrl &signInService, const QString &clientId, const QString &codeChallenge,
                           const QUrl &redirectUri, const QString &state);

    // Google's /o/oauth2/v2/auth below its authorization server's address, asking for an
    // offline grant and the account picker. It carries no code challenge: the backend redeems
    // the code and would have to be given the verifier.
    static QUrl buildGoogleDesktopAuthUrl(const QUrl &googleSignIn, const QString &clientId, const QUrl &redirectUri,
                                          const QString &state);

    // application/x-www-form-urlencoded: "a=1&b=x+y", in the given order.
    static QByteArray formEncode(const Params &params);
    static QByteArray formEncodeValue(const QString &value);
};
