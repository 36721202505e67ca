#include "l10n/name_markers.h"

#include "l10n/message_args.h"

QList<NameMarkers::Segment> NameMarkers::split(const QString &text, int nameCount)
{
    QList<Segment> segments;
    QString plain;
    for (const QChar c : text) {
        if (!MessageArgs::isPrivateUse(c)) {
            plain += c;
            continue;
        }
        const int index = c.unicode() - 0xE000;
        if (index >= nameCount)
            continue;
        if (!plain.isEmpty())
            segments.append({plain, -1});
        plain.clear();
        segments.append({QString(), index});
    }
    if (!plain.isEmpty())
        segments.append({plain, -1});
    return segments;
}
