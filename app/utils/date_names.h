#pragma once

#include "l10n/message_table.h"

#include <QString>

// Month and weekday names of the three languages. Months run 1 (January) to 12, weekdays
// 1 (Monday) to 7; indices out of range are clamped.
class DateNames {
public:
    using Language = MessageTable::Language;

    // Stand-alone names: "Yanvar", "Январь", "January"; "Yan", "Янв", "Jan".
    static QString fullMonth(int month, Language language);
    static QString shortMonth(int month, Language language);
    // Forms used inside dates: Uzbek "yanvar" / "yan", Russian "января" / "янв.", English
    // "January" / "Jan".
    static QString monthInDate(int month, Language language);
    static QString shortMonthInDate(int month, Language language);

    static QString fullWeekday(int weekday, Language language);
    static QString shortWeekday(int weekday, Language language);

    // A day, hour or minute inside a date: zero-padded to two digits ("07").
    static QString twoDigits(qint64 value) { return QString::number(value).rightJustified(2, u'0'); }
};
