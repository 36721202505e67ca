#include "utils/markup/markup_writers.h"

#include "utils/app_settings.h"
#include "utils/markup/in_app_link.h"

QString MarkupWriters::nameMention(const QString &name)
{
    return u'@' + name + u' ';
}

QString MarkupWriters::channelName(const QString &name)
{
    return u'#' + name + u' ';
}

QString MarkupWriters::channelTag(qint64 channelId)
{
    return QStringLiteral("<#") + QString::number(channelId) + u'>';
}

QString MarkupWriters::eventReferenceLink(const QString &title, qint64 eventId)
{
    QString label;
    label.reserve(title.size() + 8);
    for (qsizetype i = 0; i < title.size(); ++i) {
        const QChar c = title[i];
        if (c == u'\r' && i + 1 < title.size() && title[i + 1] == u'\n')
            continue; // one space for a CR LF pair
        if (c == u'\n' || c == u'\r')
            label += u' ';
        else if (c == u'\\' || c == u'[' || c == u']')
            label += u'\\' + QString(c);
        else
            label += c;
    }
    return QStringLiteral("[!") + label + QStringLiteral("](") + InAppLink::event(eventId) + QStringLiteral(") ");
}

QString MarkupWriters::messageLink(qint64 channelId, qint64 messageId)
{
    QString origin = AppSettings::publicWebOrigin().toString(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
    return origin + QStringLiteral("/channels/") + QString::number(channelId) + QStringLiteral("/messages/") + QString::number(messageId)
           + u' ';
}

QString MarkupWriters::timeOfDayTag(int hour, int minute, bool relative)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return {};
    return QStringLiteral("<t:%1:%2%3>")
        .arg(hour, 2, 10, QChar(u'0'))
        .arg(minute, 2, 10, QChar(u'0'))
        .arg(relative ? QStringLiteral(":R") : QString());
}
