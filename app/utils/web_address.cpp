#include "utils/web_address.h"

#include <QStringList>

QString WebAddress::browserForm(const QString &text)
{
    const QString trimmed = text.trimmed();
    const qsizetype colon = trimmed.indexOf(u':');
    if (colon <= 0 || !trimmed.contains(u'\\'))
        return text;
    static const QStringList special{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ws"),
                                     QStringLiteral("wss")};
    if (!special.contains(trimmed.left(colon), Qt::CaseInsensitive))
        return text;
    QString out = trimmed;
    for (qsizetype i = colon + 1; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (c == u'?' || c == u'#')
            break;
        if (c == u'\\')
            out[i] = u'/';
    }
    return out;
}
