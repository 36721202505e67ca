#include "services/api_address.h"

#include "utils/app_settings.h"

#include <QStringList>
#include <algorithm>

namespace {

bool containsKey(const ApiQueryParams &params, const QString &key)
{
    return std::any_of(params.cbegin(), params.cend(), [&](const auto &pair) { return pair.first == key; });
}

QString formDecode(QString text)
{
    text.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(text.toUtf8());
}

QString formEncode(const QString &text)
{
    QByteArray encoded = QUrl::toPercentEncoding(text);
    encoded.replace("%20", "+");
    return QString::fromLatin1(encoded);
}

} // namespace

QUrl ApiAddress::build(const QUrl &backend, const QString &path, const ApiQueryParams &queryParams)
{
    // Explicit parameters first and in their order (a repeated key keeps its first place and
    // takes the later value), then those of the path that are not given explicitly.
    ApiQueryParams params;
    for (const auto &given : queryParams) {
        auto it = std::find_if(params.begin(), params.end(), [&](const auto &pair) { return pair.first == given.first; });
        if (it == params.end())
            params.append(given);
        else
            it->second = given.second;
    }
    const qsizetype mark = path.indexOf(QLatin1Char('?'));
    if (mark >= 0) {
        for (const auto &pair : parseQuery(path.mid(mark + 1))) {
            if (!containsKey(params, pair.first))
                params.append(pair);
        }
    }

    QString basePath = backend.path(QUrl::FullyEncoded);
    if (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);

    QUrl address;
    address.setScheme(backend.scheme());
    address.setHost(backend.host());
    address.setPort(backend.port());
    address.setPath(basePath + requestPath(path), QUrl::TolerantMode);
    if (!params.isEmpty())
        address.setQuery(encodeQuery(params), QUrl::StrictMode);
    return address;
}

QUrl ApiAddress::build(const QString &path, const ApiQueryParams &queryParams)
{
    return build(AppSettings::backendUrl(), path, queryParams);
}

QString ApiAddress::requestPath(const QString &path)
{
    QString result = path.left(path.indexOf(QLatin1Char('?')));
    if (!result.startsWith(QLatin1Char('/')))
        result.prepend(QLatin1Char('/'));
    return result;
}

QString ApiAddress::encodeQuery(const ApiQueryParams &params)
{
    QStringList pairs;
    pairs.reserve(params.size());
    for (const auto &[key, value] : params)
        pairs.append(formEncode(key) + QLatin1Char('=') + formEncode(value));
    return pairs.join(QLatin1Char('&'));
}

ApiQueryParams ApiAddress::parseQuery(const QString &query)
{
    ApiQueryParams params;
    for (const QString &pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        const QString key = formDecode(eq < 0 ? pair : pair.left(eq));
        const QString value = eq < 0 ? QString() : formDecode(pair.mid(eq + 1));
        if (!containsKey(params, key))
            params.append({key, value});
    }
    return params;
}

QString ApiAddress::pathSegment(const QString &value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
