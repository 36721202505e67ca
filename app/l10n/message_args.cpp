#include "l10n/message_args.h"

#include <algorithm>

QString MessageArgs::ruPlural(qint64 n, const QString &one, const QString &few, const QString &many)
{
    // n % 10 keeps the sign in C++, so work on the magnitude; the lowest value has none, but
    // its remainders are those of its neighbour's magnitude.
    const quint64 a = n < 0 ? quint64(0) - quint64(n) : quint64(n);
    const quint64 r10 = a % 10;
    const quint64 r100 = a % 100;
    if (r10 == 1 && r100 != 11)
        return one;
    if (r10 >= 2 && r10 <= 4 && (r100 < 12 || r100 > 14))
        return few;
    return many;
}

QString MessageArgs::text(const QString &value)
{
    if (std::none_of(value.cbegin(), value.cend(), isPrivateUse))
        return value;
    QString cleaned = value;
    cleaned.removeIf(isPrivateUse);
    return cleaned;
}

QString MessageArgs::marker(const QString &value)
{
    if (value.size() == 1 && isPrivateUse(value.front()))
        return value;
    return text(value);
}

QString MessageArgs::any(const QVariant &value)
{
    return text(value.toString());
}
