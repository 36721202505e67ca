#include "utils/strict_id.h"

#include <limits>

std::optional<qint64> StrictId::positive(QStringView text)
{
    if (text.isEmpty() || text.size() > 19)
        return std::nullopt;
    // Read by hand: at most 19 digits fit an unsigned 64-bit value, so only the signed range
    // needs checking at the end.
    quint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value == 0 || value > quint64(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return qint64(value);
}
