#include "services/loopback_request.h"

#include <QUrl>

namespace {

// application/x-www-form-urlencoded: "+" is a space, then percent-decoding.
QString formDecode(QByteArray part)
{
    part.replace('+', ' ');
    return QUrl::fromPercentEncoding(part);
}

QList<LoopbackRequest::Parameter> parseQuery(QByteArrayView query)
{
    QList<LoopbackRequest::Parameter> params;
    for (const QByteArray &part : query.toByteArray().split('&')) {
        if (part.isEmpty())
            continue;
        const qsizetype eq = part.indexOf('=');
        params.append({formDecode(eq < 0 ? part : part.left(eq)), formDecode(eq < 0 ? QByteArray() : part.mid(eq + 1))});
    }
    return params;
}

} // namespace

LoopbackRequest LoopbackRequest::parse(QByteArrayView head)
{
    LoopbackRequest request;
    const qsizetype lineEnd = head.indexOf(QByteArrayView("\r\n"));
    const QList<QByteArray> parts = head.first(lineEnd < 0 ? head.size() : lineEnd).toByteArray().split(' ');
    if (parts.size() != 3)
        return request;
    request.m_wellFormed = true;
    request.m_method = parts.at(0);
    const QByteArray &target = parts.at(1);
    const qsizetype mark = target.indexOf('?');
    request.m_path = mark < 0 ? target : target.left(mark);
    if (mark >= 0)
        request.m_query = parseQuery(QByteArrayView(target).sliced(mark + 1));
    return request;
}

QStringList LoopbackRequest::values(const QString &name) const
{
    QStringList found;
    for (const auto &[key, value] : m_query)
        if (key == name)
            found.append(value);
    return found;
}

std::optional<QString> LoopbackRequest::first(const QString &name) const
{
    for (const auto &[key, value] : m_query)
        if (key == name)
            return value;
    return std::nullopt;
}

bool LoopbackRequest::isCallbackFor(const QString &expectedState) const
{
    if (!m_wellFormed || expectedState.isEmpty() || m_method != "GET" || m_path != "/callback")
        return false;
    const QStringList states = values(QStringLiteral("state"));
    return states.size() == 1 && states.first() == expectedState;
}
