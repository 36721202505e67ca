#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>
#include <optional>

// application/x-www-form-urlencoded bodies: "+" is a space, then percent escapes are decoded.
namespace FormBody {
// Nullopt when a name appears twice (an OAuth request must not repeat a parameter).
inline std::optional<QHash<QString, QString>> parse(const QByteArray &body)
{
    QHash<QString, QString> fields;
    for (const QByteArray &pair : body.split('&')) {
        if (pair.isEmpty())
            continue;
        const qsizetype eq = pair.indexOf('=');
        QByteArray name = eq < 0 ? pair : pair.left(eq);
        QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
        name.replace('+', ' ');
        value.replace('+', ' ');
        const QString key = QUrl::fromPercentEncoding(name);
        if (fields.contains(key))
            return std::nullopt;
        fields.insert(key, QUrl::fromPercentEncoding(value));
    }
    return fields;
}

inline QByteArray encode(const QString &value)
{
    return QUrl::toPercentEncoding(value);
}
} // namespace FormBody
