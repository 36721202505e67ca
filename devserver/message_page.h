#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QUrlQuery>
#include <algorithm>

// A page of messages kept newest first: those older than `before`, at most `limit` (50 by
// default, 100 at most). Channel and direct-message routes answer their pages with it.
inline QJsonArray devMessagePage(const QJsonArray &all, const QUrlQuery &query)
{
    bool ok = false;
    int limit = query.queryItemValue(QStringLiteral("limit")).toInt(&ok);
    if (!ok || limit <= 0)
        limit = 50;
    limit = std::min(limit, 100);
    const qint64 before = query.queryItemValue(QStringLiteral("before")).toLongLong();
    QJsonArray page;
    for (const QJsonValue &m : all) {
        if (before > 0 && m.toObject().value(QStringLiteral("id")).toInteger() >= before)
            continue;
        page.append(m);
        if (page.size() >= limit)
            break;
    }
    return page;
}
