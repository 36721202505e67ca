#include "services/offline_cache_entry.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>

namespace {
// A JSON string literal of the text, quotes included.
QByteArray jsonString(const QString &text)
{
    const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return array.mid(1, array.size() - 2);
}

std::optional<qint64> wholeNumberOf(const QJsonValue &value)
{
    // toInteger gives its default for anything that is not an integer in range.
    const qint64 a = value.toInteger(0);
    const qint64 b = value.toInteger(1);
    if (a != b)
        return std::nullopt;
    return a;
}

int defaultPort(const QString &scheme)
{
    if (scheme == QLatin1String("https") || scheme == QLatin1String("wss"))
        return 443;
    if (scheme == QLatin1String("http") || scheme == QLatin1String("ws"))
        return 80;
    return -1;
}

QString decodedName(const QString &pair)
{
    QString name = pair.left(pair.indexOf(QLatin1Char('=')));
    name.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(name.toUtf8());
}
} // namespace

QByteArray OfflineCacheEntry::encode() const
{
    QByteArray out;
    out.reserve(body.size() + account.size() + path.size() + 64);
    out += "{\"account\":";
    out += jsonString(account);
    out += ",\"path\":";
    out += jsonString(path);
    out += ",\"saved\":";
    out += QByteArray::number(saved);
    out += ",\"body\":";
    out += jsonString(body);
    out += '}';
    return out;
}

OfflineCacheEntry OfflineCacheEntry::decode(const QByteArray &text, bool withBody)
{
    OfflineCacheEntry entry;
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (!document.isObject())
        return entry;
    const QJsonObject object = document.object();
    const QJsonValue account = object.value(QLatin1String("account"));
    const QJsonValue path = object.value(QLatin1String("path"));
    const QJsonValue body = object.value(QLatin1String("body"));
    const std::optional<qint64> saved = wholeNumberOf(object.value(QLatin1String("saved")));
    entry.account = account.toString();
    entry.path = path.toString();
    entry.saved = saved.value_or(0);
    if (withBody)
        entry.body = body.toString();
    entry.shape = saved && account.isString() && path.isString() && body.isString()
        ? Shape::Complete
        : Shape::Incomplete;
    return entry;
}

QString OfflineCacheEntry::keyText(const QString &account, const QUrl &address)
{
    QStringList pairs = address.query(QUrl::FullyEncoded).split(QLatin1Char('&'), Qt::SkipEmptyParts);
    // Stable, so repeated names keep the order they were sent in.
    std::stable_sort(pairs.begin(), pairs.end(), [](const QString &a, const QString &b) {
        return decodedName(a) < decodedName(b);
    });

    const QString scheme = address.scheme();
    QString host = address.host(QUrl::FullyEncoded);
    if (host.contains(QLatin1Char(':')))
        host = QLatin1Char('[') + host + QLatin1Char(']');
    QString text = account + QLatin1Char('|') + scheme + QLatin1String("://") + host;
    const int port = address.port();
    if (port != -1 && port != defaultPort(scheme))
        text += QLatin1Char(':') + QString::number(port);
    text += address.path(QUrl::FullyEncoded);
    if (!pairs.isEmpty())
        text += QLatin1Char('?') + pairs.join(QLatin1Char('&'));
    return text;
}

QString OfflineCacheEntry::keyFor(const QString &account, const QUrl &address)
{
    const QByteArray digest = QCryptographicHash::hash(keyText(account, address).toUtf8(), QCryptographicHash::Sha256);
    return keyPrefix + QString::fromLatin1(digest.toHex());
}
