#include "utils/date_names.h"

#include <algorithm>

namespace {
using Language = MessageTable::Language;

struct Names {
    const char16_t *uz;
    const char16_t *ru;
    const char16_t *en;
    const char16_t *pick(Language l) const { return l == Language::uz ? uz : l == Language::ru ? ru : en; }
};

const Names kFullMonths[12] = {
    {u"Yanvar", u"Январь", u"January"}, {u"Fevral", u"Февраль", u"February"}, {u"Mart", u"Март", u"March"},
    {u"Aprel", u"Апрель", u"April"},    {u"May", u"Май", u"May"},            {u"Iyun", u"Июнь", u"June"},
    {u"Iyul", u"Июль", u"July"},        {u"Avgust", u"Август", u"August"},   {u"Sentabr", u"Сентябрь", u"September"},
    {u"Oktabr", u"Октябрь", u"October"}, {u"Noyabr", u"Ноябрь", u"November"}, {u"Dekabr", u"Декабрь", u"December"}};
const Names kShortMonths[12] = {
    {u"Yan", u"Янв", u"Jan"}, {u"Fev", u"Фев", u"Feb"}, {u"Mar", u"Мар", u"Mar"},   {u"Apr", u"Апр", u"Apr"},
    {u"May", u"Май", u"May"}, {u"Iyun", u"Июн", u"Jun"}, {u"Iyul", u"Июл", u"Jul"}, {u"Avg", u"Авг", u"Aug"},
    {u"Sen", u"Сен", u"Sep"}, {u"Okt", u"Окт", u"Oct"}, {u"Noy", u"Ноя", u"Nov"},   {u"Dek", u"Дек", u"Dec"}};
const Names kMonthsInDate[12] = {
    {u"yanvar", u"января", u"January"},  {u"fevral", u"февраля", u"February"}, {u"mart", u"марта", u"March"},
    {u"aprel", u"апреля", u"April"},     {u"may", u"мая", u"May"},             {u"iyun", u"июня", u"June"},
    {u"iyul", u"июля", u"July"},         {u"avgust", u"августа", u"August"},   {u"sentabr", u"сентября", u"September"},
    {u"oktabr", u"октября", u"October"}, {u"noyabr", u"ноября", u"November"}, {u"dekabr", u"декабря", u"December"}};
const Names kShortMonthsInDate[12] = {
    {u"yan", u"янв.", u"Jan"}, {u"fev", u"февр.", u"Feb"}, {u"mar", u"мар.", u"Mar"},  {u"apr", u"апр.", u"Apr"},
    {u"may", u"мая", u"May"},  {u"iyun", u"июня", u"Jun"}, {u"iyul", u"июля", u"Jul"}, {u"avg", u"авг.", u"Aug"},
    {u"sen", u"сент.", u"Sep"}, {u"okt", u"окт.", u"Oct"}, {u"noy", u"нояб.", u"Nov"}, {u"dek", u"дек.", u"Dec"}};
const Names kFullWeekdays[7] = {
    {u"Dushanba", u"Понедельник", u"Monday"}, {u"Seshanba", u"Вторник", u"Tuesday"},
    {u"Chorshanba", u"Среда", u"Wednesday"}, {u"Payshanba", u"Четверг", u"Thursday"},
    {u"Juma", u"Пятница", u"Friday"},         {u"Shanba", u"Суббота", u"Saturday"},
    {u"Yakshanba", u"Воскресенье", u"Sunday"}};
const Names kShortWeekdays[7] = {{u"Dush", u"Пн", u"Mon"}, {u"Sesh", u"Вт", u"Tue"}, {u"Chor", u"Ср", u"Wed"},
                                 {u"Pay", u"Чт", u"Thu"},  {u"Jum", u"Пт", u"Fri"},  {u"Shan", u"Сб", u"Sat"},
                                 {u"Yak", u"Вс", u"Sun"}};

QString month(const Names (&table)[12], int m, Language l)
{
    return QString::fromUtf16(table[std::clamp(m, 1, 12) - 1].pick(l));
}

QString weekday(const Names (&table)[7], int d, Language l)
{
    return QString::fromUtf16(table[std::clamp(d, 1, 7) - 1].pick(l));
}
} // namespace

QString DateNames::fullMonth(int m, Language l) { return month(kFullMonths, m, l); }
QString DateNames::shortMonth(int m, Language l) { return month(kShortMonths, m, l); }
QString DateNames::monthInDate(int m, Language l) { return month(kMonthsInDate, m, l); }
QString DateNames::shortMonthInDate(int m, Language l) { return month(kShortMonthsInDate, m, l); }
QString DateNames::fullWeekday(int d, Language l) { return weekday(kFullWeekdays, d, l); }
QString DateNames::shortWeekday(int d, Language l) { return weekday(kShortWeekdays, d, l); }
