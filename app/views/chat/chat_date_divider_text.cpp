#include "views/chat/chat_date_divider_text.h"

#include "utils/app_clock.h"
#include "utils/date_names.h"

#include <QStringBuilder>

QString ChatDateDividerText::format(const QDateTime &instant, const AppLocalizations &l10n)
{
    if (!instant.isValid())
        return QString();
    const QDate day = AppClock::toLocal(instant).date();
    const QDate today = AppClock::toLocal(AppClock::nowUtc()).date();
    const qint64 days = day.daysTo(today);
    if (days == 0)
        return l10n.today();
    if (days == 1)
        return l10n.yesterday();
    const MessageTable::Language language = l10n.language();
    const QString month = DateNames::monthInDate(day.month(), language);
    const QString dayText = QString::number(day.day());
    const QString year = QString::number(day.year());
    const bool sameYear = day.year() == today.year();
    switch (language) {
    case MessageTable::Language::ru: {
        const QString text = dayText % u' ' % month;
        return sameYear ? text : text % u' ' % year % QStringLiteral(" г.");
    }
    case MessageTable::Language::uz: {
        const QString text = dayText % u'-' % month;
        return sameYear ? text : text % QStringLiteral(", ") % year;
    }
    case MessageTable::Language::en:
        break;
    }
    const QString text = month % u' ' % dayText;
    return sameYear ? text : text % QStringLiteral(", ") % year;
}

bool ChatDateDividerText::isSameLocalDay(const QDateTime &a, const QDateTime &b)
{
    return AppClock::toLocal(a).date() == AppClock::toLocal(b).date();
}

QString ChatDateDividerText::text(const QDateTime &instant, const QString &) const
{
    return format(instant);
}
