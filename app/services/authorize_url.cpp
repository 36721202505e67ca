#include "services/authorize_url.h"

QByteArray AuthorizeUrl::formEncodeValue(const QString &value)
{
    // Unreserved characters stay; everything else (also "+", "&", "=") is percent-encoded.
    return QUrl::toPercentEncoding(value).replace("%20", "+");
}

QByteArray AuthorizeUrl::formEncode(const Params &params)
{
    QByteArray out;
    for (const auto &[name, value] : params) {
        if (!out.isEmpty())
            out += '&';
        out += formEncodeValue(name) + '=' + formEncodeValue(value);
    }
    return out;
}

namespace {

// The endpoint below the service's address (a path prefix kept) with the encoded query.
QUrl endpointWithQuery(const QUrl &service, const QString &path, const QByteArray &query)
{
    QUrl url = service.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment);
    QString prefix = url.path();
    while (prefix.endsWith(QLatin1Char('/')))
        prefix.chop(1);
    url.setPath(prefix + path);
    // Already encoded: StrictMode keeps every escape as written.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

} // namespace

QUrl AuthorizeUrl::buildDemra(const QUrl &signInService, const QString &clientId, const QString &codeChallenge,
                              const QUrl &redirectUri, const QString &state)
{
    const QByteArray query = formEncode({
        {QStringLiteral("response_type"), QStringLiteral("code")},
        {QStringLiteral("client_id"), clientId},
        {QStringLiteral("redirect_uri"), redirectUri.toString(QUrl::FullyEncoded)},
        {QStringLiteral("scope"), demraScope},
        {QStringLiteral("code_challenge"), codeChallenge},
        {QStringLiteral("code_challenge_method"), QStringLiteral("S256")},
        {QStringLiteral("state"), state},
    });
    return endpointWithQuery(signInService, QStringLiteral("/o/authorize"), query);
}

QUrl AuthorizeUrl::buildGoogleDesktopAuthUrl(const QUrl &googleSignIn, const QString &clientId, const QUrl &redirectUri,
                                             const QString &state)
{
    const QByteArray query = formEncode({
        {QStringLiteral("client_id"), clientId},
        {QStringLiteral("redirect_uri"), redirectUri.toString(QUrl::FullyEncoded)},
        {QStringLiteral("response_type"), QStringLiteral("code")},
        {QStringLiteral("scope"), googleScope},
        {QStringLiteral("access_type"), QStringLiteral("offline")},
        {QStringLiteral("prompt"), QStringLiteral("select_account")},
        {QStringLiteral("state"), state},
    });
    return endpointWithQuery(googleSignIn, QStringLiteral("/o/oauth2/v2/auth"), query);
}
