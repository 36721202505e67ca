#pragma once

#include "providers/message_page_merge.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <ctime>

// Messages for the chat list tests, and a local zone five hours east of UTC for the day rules
// (local midnight of 2 June 2026 is 2026-06-01 19:00 UTC).
namespace ChatMessages {

inline Timestamp utc(int day, int hour, int minute, int second = 0)
{
    return Timestamp::fromDateTime(QDateTime(QDate(2026, 6, day), QTime(hour, minute, second), Qt::UTC));
}

inline MessagePtr make(qint64 id, qint64 authorId, Timestamp createdAt, QString content = QStringLiteral("hi"))
{
    Message m;
    m.id = id;
    m.channelId = 7;
    m.userId = authorId;
    m.content = std::move(content);
    m.createdAt = createdAt;
    return std::make_shared<const Message>(m);
}

inline MessagePtr with(MessagePtr base, const std::function<void(Message &)> &change)
{
    Message m = *base;
    change(m);
    return std::make_shared<const Message>(m);
}

inline QJsonObject attachment(const QString &contentType)
{
    return {{QStringLiteral("url"), QStringLiteral("https://files.test/a")}, {QStringLiteral("content_type"), contentType}};
}

// Sets TZ for one test and puts the old value back.
class EastZone {
public:
    EastZone() : m_saved(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", "<+05>-5");
        tzset();
    }
    ~EastZone()
    {
        m_had ? qputenv("TZ", m_saved) : qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray m_saved;
    bool m_had;
};

} // namespace ChatMessages
